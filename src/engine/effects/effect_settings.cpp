/*
 * Checks the values given to lights and particle systems, keeps the material lists of mesh
 * renderers, and registers the effect components. The float setters pass through one range check
 * that throws before the assignment, so a refused value leaves the old setting in place.
 */
#include "base/error.h"
#include "engine/content/component_registry.h"
#include "engine/effects/light.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_system.h"

#include <fmt/core.h>

#include <cmath>

namespace engine {
namespace {

float Checked(float value, float low, float high, std::string_view what) {
    // Both ends of the range are allowed. NaN compares false with everything and would slip past
    // the two comparisons, hence the separate finite test.
    if (!std::isfinite(value) || value < low || value > high)
        throw base::ArgumentError(fmt::format("the {} must lie in [{}, {}], not {}", what, low, high, value));
    return value;
}

// Just under the largest finite float, so a setting without a real limit can use the same check.
constexpr float unbounded = 3.4e38f;

}  // namespace

void Light::SetIntensity(float value) {
    intensity = Checked(value, 0, unbounded, "intensity");
}

void Light::SetRange(float value) {
    // The check includes its lower end, so a tiny positive number stands in for "above 0".
    range = Checked(value, 1e-6f, unbounded, "range");
}

void Light::SetSpotAngle(float value) {
    spotAngle = Checked(value, 1, 179, "spot angle");
}

void ParticleSystem::SetDuration(float seconds) {
    duration = Checked(seconds, 0.05f, 100000, "duration");
}

void ParticleSystem::SetStartLifetime(MinMaxCurve value) {
    startLifetime.constant = Checked(value.constant, 0, unbounded, "start lifetime");
}

void ParticleSystem::SetStartSpeed(MinMaxCurve value) {
    startSpeed.constant = Checked(value.constant, -unbounded, unbounded, "start speed");
}

void ParticleSystem::SetStartSize(MinMaxCurve value) {
    startSize.constant = Checked(value.constant, 0, unbounded, "start size");
}

void ParticleSystem::SetStartRotation(MinMaxCurve value) {
    startRotation.constant = Checked(value.constant, -unbounded, unbounded, "start rotation");
}

void ParticleSystem::SetMaxParticles(std::int32_t value) {
    if (value < 0) throw base::ArgumentError(fmt::format("the particle count {} is below 0", value));
    maxParticles = value;
}

std::vector<Material*> MeshRenderer::Materials() const {
    std::vector<Material*> live;
    // Materials that are gone are skipped, so positions can shift: if the second of three no
    // longer exists, the third comes back at index 1.
    for (const auto& material : materials)
        if (auto* found = material.TryGet()) live.push_back(found);
    return live;
}

void MeshRenderer::SetMaterials(const std::vector<Material*>& values) {
    materials.assign(values.begin(), values.end());
}

Material* MeshRenderer::SharedMaterial() const {
    // Gives the first material that still exists, which need not be the first one set.
    for (const auto& material : materials)
        if (auto* found = material.TryGet()) return found;
    return nullptr;
}

void RegisterEffectComponents() {
    RegisterComponent<Light>();
    RegisterComponent<LineRenderer>();
    RegisterComponent<ParticleSystem>();
    RegisterComponent<MeshRenderer>();
    RegisterComponent<SkinnedMeshRenderer>();
}

}  // namespace engine
