#pragma once

#include "engine/render/material.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A property a shader reads, with the value it takes when a material does not set it.
struct ShaderProperty {
    std::string name;
    Material::Value fallback;
};

/// A fragment shader in GLSL ES 3.00 and its properties. Every shader shares one vertex stage,
/// which hands it `vUv` and `vColor`; `_MainTex` is the item's texture. It writes `fragColor`.
struct ShaderSource {
    std::string name;
    std::string fragment;
    std::vector<ShaderProperty> properties;
};

/// The shaders materials can name. Built in: "Default" (texture × vertex colour × _Color) and
/// the greys for disabled UI: "UI/Grey" (luminance, alpha kept), "UI/GreyStrength" (blends
/// towards grey by _Strength, 0 to 1) and "UI/GreyTint" (luminance × _TintColor); and
/// "UI/ScanLine", which adds the texture _MaskImage, placed by _MaskImage_ST, over the image as a
/// moving highlight. With _UseAuto 1 it moves the mask by itself, one sweep across every
/// 2 / |_ScanlineSpeed| seconds of _Time; with 0 whoever sets the offset moves it.
class ShaderLibrary {
public:
    static const ShaderSource* Find(std::string_view name);
    /// Adds or replaces a shader. One that does not compile is logged when first drawn and draws
    /// as "Default".
    static void Register(ShaderSource source);
    /// Grows with every `Register`, so that compiled programs know to be remade.
    static std::uint64_t Revision();
    /// A value every shader reads under that name when its material does not set it, such as
    /// "_Time" (seconds of game time, which the UI sets each frame). Setting it again allocates nothing.
    static void SetGlobal(std::string_view name, Material::Value value);
    /// The global of that name, or nullptr.
    static const Material::Value* FindGlobal(std::string_view name);
    /// The vertex stage every shader shares.
    static std::string_view VertexSource();
};

}  // namespace engine
