/*
 * Lets Lua scripts create render textures, point a camera at one, and read or write array
 * properties of materials. Array values cross the border as whole vectors, copied in both
 * directions. The Camera and Material entries here carry just these additions, and this function
 * is meant to run after BindUi.
 */
#include "bindings/engine/engine_bindings.h"
#include "bindings/maybe_object.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/ui/camera_component.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using namespace engine;

// Each texture made by a script gets the same object name, "RenderTexture"; the script chooses
// only width and height.
RenderTexture* NewRenderTexture(std::int32_t width, std::int32_t height) {
    return Create<RenderTexture>("RenderTexture", width, height);
}
RenderTexture* TargetOf(CameraComponent& camera) {
    return camera.TargetTexture();
}
// nil and a destroyed texture both mean the screen.
void SetTargetOf(CameraComponent& camera, Maybe<RenderTexture> texture) {
    camera.SetTargetTexture(texture);
}
// The values arrive as a separate vector, so changing the script's table afterwards has no effect
// on the material until the array is set again.
void SetFloatArray(Material& material, const std::string& name, std::vector<float> values) {
    material.SetFloatArray(name, values);
}
void SetColorArray(Material& material, const std::string& name, std::vector<base::Color> values) {
    material.SetColorArray(name, values);
}
// The Vector4 elements are the type that BindCurves exposes, and scripts construct them there.
void SetVectorArray(Material& material, const std::string& name, std::vector<Vector4> values) {
    material.SetVectorArray(name, values);
}
// Returns a copy: a script that edits the list must pass it to SetFloatArray for the edit to
// count. The colour and vector getters behave alike.
std::vector<float> GetFloatArray(Material& material, const std::string& name) {
    return material.GetFloatArray(name);
}
std::vector<base::Color> GetColorArray(Material& material, const std::string& name) {
    return material.GetColorArray(name);
}
std::vector<Vector4> GetVectorArray(Material& material, const std::string& name) {
    return material.GetVectorArray(name);
}

}  // namespace

void BindRenderTextures(lua::Namespace& engine) {
    host::RegisterEngineClass<RenderTexture>();
    engine.Class<RenderTexture, Texture2D>("RenderTexture")
        .Constructor<&NewRenderTexture>()
        .Static<&RenderTexture::MaxSide>("MaxSide")
        .Method<&RenderTexture::Release>("Release");
    // Writing goes through SetTargetOf, whose Maybe parameter is what allows a script to assign
    // nil and return the camera to the screen.
    engine.Class<CameraComponent, Component>("Camera").Property<&TargetOf, &SetTargetOf>("targetTexture");
    engine.Class<Material, Object>("Material")
        .Method<&SetFloatArray>("SetFloatArray")
        .Method<&SetColorArray>("SetColorArray")
        .Method<&SetVectorArray>("SetVectorArray")
        .Method<&GetFloatArray>("GetFloatArray")
        .Method<&GetColorArray>("GetColorArray")
        .Method<&GetVectorArray>("GetVectorArray");
}

}  // namespace bindings
