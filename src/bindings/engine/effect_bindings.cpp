/*
 * Opens lights, particle systems, mesh renderers and line renderers to Lua scripts. The component
 * classes are first registered with the host and then described to the namespace, mostly by
 * binding engine members directly. Local functions step in where a direct binding does not fit:
 * the line's material, which is held in a handle, and the construction of a MinMaxCurve from one
 * number.
 */
#include "bindings/engine/engine_bindings.h"
#include "engine/effects/light.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_system.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using engine::Light;
using engine::MeshRenderer;
using engine::MinMaxCurve;
using engine::ParticleSystem;

using engine::LineRenderer;

// The material member is a handle, so reading goes through TryGet and the script receives a plain
// pointer; SetLineMaterial assigns a pointer back into the same handle.
engine::Material* LineMaterial(LineRenderer& line) {
    return line.material.TryGet();
}
void SetLineMaterial(LineRenderer& line, engine::Material* material) {
    line.material = material;
}

// Lets a script write MinMaxCurve(2.5) to get a curve built from the constant 2.5.
MinMaxCurve Curve(float constant) {
    return MinMaxCurve{constant};
}

}  // namespace

void BindEffects(lua::Namespace& engine) {
    // The five classes that descend from Component are registered. MinMaxCurve and LightType are
    // plain values and are bound without registration.
    host::RegisterEngineClass<Light>();
    host::RegisterEngineClass<ParticleSystem>();
    host::RegisterEngineClass<MeshRenderer>();
    host::RegisterEngineClass<LineRenderer>();
    host::RegisterEngineClass<engine::SkinnedMeshRenderer>();
    // The quoted names are what scripts spell out, so changing one breaks the scripts that use it.
    engine.Enum<engine::LightType>("LightType", {{"Spot", engine::LightType::Spot},
                                                 {"Directional", engine::LightType::Directional},
                                                 {"Point", engine::LightType::Point}});
    // Type, colour and culling mask are written straight into the object, while intensity, range
    // and spot angle pass through the engine's setters. Keep that split when adding a setting: a
    // field that has a setter must not be bound raw, or script writes would skip the setter's
    // work.
    engine.Class<Light, engine::Component>("Light")
        .Field<&Light::type>("type")
        .Field<&Light::color>("color")
        .Field<&Light::cullingMask>("cullingMask")
        .Property<&Light::Intensity, &Light::SetIntensity>("intensity")
        .Property<&Light::Range, &Light::SetRange>("range")
        .Property<&Light::SpotAngle, &Light::SetSpotAngle>("spotAngle");
    engine.Class<MinMaxCurve>("MinMaxCurve").Fields().Constructor<&Curve>();
    // isPlaying has a getter and no setter, so a script changes playback through Play and Stop.
    engine.Class<ParticleSystem, engine::Component>("ParticleSystem")
        .Field<&ParticleSystem::loop>("loop")
        .Field<&ParticleSystem::playOnAwake>("playOnAwake")
        .Property<&ParticleSystem::Duration, &ParticleSystem::SetDuration>("duration")
        .Property<&ParticleSystem::StartLifetime, &ParticleSystem::SetStartLifetime>("startLifetime")
        .Property<&ParticleSystem::StartSpeed, &ParticleSystem::SetStartSpeed>("startSpeed")
        .Property<&ParticleSystem::StartSize, &ParticleSystem::SetStartSize>("startSize")
        .Property<&ParticleSystem::StartRotation, &ParticleSystem::SetStartRotation>("startRotation")
        .Property<&ParticleSystem::MaxParticles, &ParticleSystem::SetMaxParticles>("maxParticles")
        .Property<&ParticleSystem::IsPlaying>("isPlaying")
        .Method<&ParticleSystem::Play>("Play")
        .Method<&ParticleSystem::Stop>("Stop");
    // sharedMaterial can only be read here; a script replaces materials by assigning the whole
    // materials list.
    engine.Class<MeshRenderer, engine::Component>("MeshRenderer")
        .Field<&MeshRenderer::castShadows>("castShadows")
        .Field<&MeshRenderer::receiveShadows>("receiveShadows")
        .Property<&MeshRenderer::Materials, &MeshRenderer::SetMaterials>("materials")
        .Property<&MeshRenderer::SharedMaterial>("sharedMaterial");
    // Adds no members of its own: naming MeshRenderer as the base is what gives it the shadow and
    // material settings above.
    engine.Class<engine::SkinnedMeshRenderer, MeshRenderer>("SkinnedMeshRenderer");
    engine.Class<LineRenderer, engine::Component>("LineRenderer")
        .Fields()
        .Property<&LineRenderer::PositionCount, &LineRenderer::SetPositionCount>("positionCount")
        .Property<&LineRenderer::StartWidth, &LineRenderer::SetStartWidth>("startWidth")
        .Property<&LineRenderer::EndWidth, &LineRenderer::SetEndWidth>("endWidth")
        .Property<&LineMaterial, &SetLineMaterial>("material")
        .Method<&LineRenderer::GetPosition>("GetPosition")
        .Method<&LineRenderer::SetPosition>("SetPosition")
        .Method<&LineRenderer::SetPositions>("SetPositions");
}

}  // namespace bindings
