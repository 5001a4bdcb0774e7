/*
 * Stores a material's shader name and its named property values. Setters end in Set and typed
 * getters go through Get, both working on one list searched from the front. A texture's scale and
 * offset share a single vector property, so changing one means reading and rewriting both.
 */
#include "engine/render/material.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture_2d.h"

namespace engine {

// The object keeps the requested name even when SetShader falls back to Default.
Material::Material(std::string_view shaderName) : Object(std::string(shaderName)) {
    SetShader(shaderName);
}

// An unknown name replaces the current shader with Default; the previous one is not kept.
void Material::SetShader(std::string_view name) {
    if (ShaderLibrary::Find(name)) {
        shaderName = std::string(name);
        return;
    }
    base::log::Error("material {}: there is no shader {}; it draws with Default", Name(), std::string(name));
    shaderName = "Default";
}

// Each name appears once in the list. Setting it again replaces the value and may change its kind,
// so a float can become a colour.
void Material::Set(std::string_view name, Value value) {
    for (auto& [key, existing] : properties)
        if (key == name) {
            existing = std::move(value);
            return;
        }
    properties.emplace_back(std::string(name), std::move(value));
}

// The pointer leads into the property list, so adding a property may leave it dangling.
const Material::Value* Material::Find(std::string_view name) const {
    for (const auto& [key, value] : properties)
        if (key == name) return &value;
    return nullptr;
}

template <class T>
const T& Material::Get(std::string_view name, const char* kind) const {
    const auto* value = Find(name);
    // The kind must match exactly, with no conversion: a value set as a colour cannot be read as a
    // vector.
    if (!value || !std::holds_alternative<T>(*value))
        throw base::ArgumentError("material " + Name() + " has no " + kind + " property " +
                                  std::string(name));
    return std::get<T>(*value);
}

float Material::GetFloat(std::string_view name) const {
    return Get<float>(name, "float");
}

base::Color Material::GetColor(std::string_view name) const {
    return Get<base::Color>(name, "colour");
}

Vector4 Material::GetVector(std::string_view name) const {
    return Get<Vector4>(name, "vector");
}

Material::FloatArray Material::GetFloatArray(std::string_view name) const {
    return Get<FloatArray>(name, "float array");
}

Material::ColorArray Material::GetColorArray(std::string_view name) const {
    return Get<ColorArray>(name, "colour array");
}

Material::VectorArray Material::GetVectorArray(std::string_view name) const {
    return Get<VectorArray>(name, "vector array");
}

Texture2D* Material::GetTexture(std::string_view name) const {
    return Get<Handle<Texture2D>>(name, "texture").TryGet();
}

// A property of that name holding something other than a vector counts as unset here, so the
// result is the identity placement instead of an exception.
Vector4 Material::Placement(std::string_view name) const {
    const auto* value = Find(std::string(name) + "_ST");
    if (const auto* placement = value ? std::get_if<Vector4>(value) : nullptr) return *placement;
    return {1, 1, 0, 0};
}

// Starts from the current placement so that the scale survives: scale (2, 2) with a new offset
// (0.5, 0) stores (2, 2, 0.5, 0).
void Material::SetTextureOffset(std::string_view name, base::Vector2 offset) {
    auto placement = Placement(name);
    placement.z = offset.x;
    placement.w = offset.y;
    Set(std::string(name) + "_ST", placement);
}

// The mirror of SetTextureOffset: z and w carry the existing offset through.
void Material::SetTextureScale(std::string_view name, base::Vector2 scale) {
    auto placement = Placement(name);
    placement.x = scale.x;
    placement.y = scale.y;
    Set(std::string(name) + "_ST", placement);
}

base::Vector2 Material::GetTextureOffset(std::string_view name) const {
    const auto placement = Placement(name);
    return {placement.z, placement.w};
}

}  // namespace engine
