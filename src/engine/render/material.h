#pragma once

#include "base/vector.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// How a material's colour meets what is already on the screen.
enum class BlendMode {
    Alpha,          ///< source over destination by the source's alpha
    Premultiplied,  ///< the same for colours already multiplied by their alpha
    Additive,       ///< adds the colour scaled by alpha: glows, flashes
    Multiply,       ///< darkens: destination × source
    Screen,         ///< lightens: 1 − (1 − destination) × (1 − source)
    Opaque,         ///< replaces the destination
};

using Vector4 = base::Vector4;

/// A shader and the values of its properties ("_Color", "_Strength", ...), with a blend mode.
/// Properties the shader does not declare are kept but not used; declared ones that the material
/// does not set take the shader's defaults.
class Material : public Object {
public:
    REELHOST_OBJECT(Material, Object)

    /// A material of a shader by name ("Default", "UI/Grey", ...). An unknown name is logged and
    /// gives "Default".
    explicit Material(std::string_view shaderName = "Default");

    const std::string& ShaderName() const { return shaderName; }
    void SetShader(std::string_view name);

    BlendMode blendMode = BlendMode::Alpha;

    using FloatArray = std::vector<float>;
    using ColorArray = std::vector<base::Color>;
    using VectorArray = std::vector<Vector4>;
    using Value =
        std::variant<float, base::Color, Vector4, Handle<Texture2D>, FloatArray, ColorArray, VectorArray>;

    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetColor(std::string_view name, base::Color value) { Set(name, value); }
    void SetVector(std::string_view name, Vector4 value) { Set(name, value); }
    /// Arrays fill a shader's uniform array of that name from its first element: elements beyond
    /// the shader's length are dropped, and those the material leaves out keep the shader's values.
    void SetFloatArray(std::string_view name, std::span<const float> values) {
        Set(name, FloatArray(values.begin(), values.end()));
    }
    void SetColorArray(std::string_view name, std::span<const base::Color> values) {
        Set(name, ColorArray(values.begin(), values.end()));
    }
    void SetVectorArray(std::string_view name, std::span<const Vector4> values) {
        Set(name, VectorArray(values.begin(), values.end()));
    }
    void SetTexture(std::string_view name, Texture2D* value) { Set(name, Handle<Texture2D>(value)); }
    /// Where a texture property is sampled: shaders read scale and offset from the vector
    /// "<name>_ST" (scale in x and y, offset in z and w), as uv × scale + offset. Until set, the
    /// scale is 1 and the offset 0.
    void SetTextureOffset(std::string_view name, base::Vector2 offset);
    void SetTextureScale(std::string_view name, base::Vector2 scale);
    base::Vector2 GetTextureOffset(std::string_view name) const;

    /// Throw ArgumentError when the material has no such property of that kind.
    float GetFloat(std::string_view name) const;
    base::Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    FloatArray GetFloatArray(std::string_view name) const;
    ColorArray GetColorArray(std::string_view name) const;
    VectorArray GetVectorArray(std::string_view name) const;
    /// nullptr when the texture was destroyed.
    Texture2D* GetTexture(std::string_view name) const;

    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    /// The value set under that name, or nullptr.
    const Value* Find(std::string_view name) const;

private:
    void Set(std::string_view name, Value value);
    Vector4 Placement(std::string_view name) const;
    template <class T>
    const T& Get(std::string_view name, const char* kind) const;

    std::string shaderName;
    std::vector<std::pair<std::string, Value>> properties;
};

}  // namespace engine
