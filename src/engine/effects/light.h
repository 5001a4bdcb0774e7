#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <tuple>

namespace engine {

enum class LightType : std::int32_t { Spot = 0, Directional = 1, Point = 2 };

/// The settings of a light. Nothing is lit from them (3D drawing is not done); they are held and
/// checked so that scripts and templates read back what they set. A bad value is an ArgumentError.
class Light : public Component {
public:
    REELHOST_OBJECT(Light, Component)

    LightType type = LightType::Point;
    base::Color color{1, 1, 1, 1};
    /// The layers it lights, a bit each; all by default.
    std::int32_t cullingMask = -1;

    float Intensity() const { return intensity; }
    /// From 0 on.
    void SetIntensity(float value);
    float Range() const { return range; }
    /// Above 0.
    void SetRange(float value);
    float SpotAngle() const { return spotAngle; }
    /// From 1 to 179 degrees.
    void SetSpotAngle(float value);

    static auto Fields() {
        return std::tuple{base::Field{"type", &Light::type},
                          base::Field{"color", &Light::color},
                          base::Field{"cullingMask", &Light::cullingMask},
                          base::Field{"intensity", &Light::intensity},
                          base::Field{"range", &Light::range},
                          base::Field{"spotAngle", &Light::spotAngle}};
    }

private:
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
};

/// Lets templates and scripts add lights, line renderers, particle systems and mesh renderers.
void RegisterEffectComponents();

}  // namespace engine
