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
/// towards grey by _Strength, 0 to 1) and "UI/GreyTint" (luminance × _TintColor).
class ShaderLibrary {
public:
    static const ShaderSource* Find(std::string_view name);
    /// Adds or replaces a shader. One that does not compile is logged when first drawn and draws
    /// as "Default".
    static void Register(ShaderSource source);
    /// Grows with every `Register`, so that compiled programs know to be remade.
    static std::uint64_t Revision();
    /// The vertex stage every shader shares.
    static std::string_view VertexSource();
};

}  // namespace engine
