#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera_component.h"

#include <tuple>

namespace host {

/// A keyboard-driven free camera for looking around a scene on a desktop build. Each frame it
/// turns its `sun` with e/q (about world y) and z/x (about world x), t resets the sun's angles;
/// v/b narrow and widen `mycamera`'s field of view, n resets it; the "Vertical" and "Horizontal"
/// axes move its object along its own forward and right, space and left Control along its up.
/// Amounts are per frame, not per second. Left Shift runs, left Alt dashes.
class Flythrough : public engine::Component {
public:
    REELHOST_OBJECT(Flythrough, engine::Component)

    float lookSpeed = 1;
    float moveSpeed = 0.07f;
    engine::Handle<engine::SceneObject> sun;
    engine::Handle<engine::CameraComponent> mycamera;
    base::Quaternion baseSunTransform;
    float sunX = 0, sunY = 0, sunZ = 0;
    float defaultFov = 60;
    float baseSpeed = 0.07f;
    float runSpeed = 0.3f;
    float dashSpeed = 2;

    void OnStart() override;
    void OnUpdate() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::Update); }

    static auto Fields() {
        return std::tuple{base::Field{"lookSpeed", &Flythrough::lookSpeed},
                          base::Field{"moveSpeed", &Flythrough::moveSpeed},
                          base::Field{"sunX", &Flythrough::sunX},
                          base::Field{"sunY", &Flythrough::sunY},
                          base::Field{"sunZ", &Flythrough::sunZ},
                          base::Field{"defaultFov", &Flythrough::defaultFov},
                          base::Field{"baseSpeed", &Flythrough::baseSpeed},
                          base::Field{"runSpeed", &Flythrough::runSpeed},
                          base::Field{"dashSpeed", &Flythrough::dashSpeed}};
    }

private:
    void TurnSun();
};

}  // namespace host
