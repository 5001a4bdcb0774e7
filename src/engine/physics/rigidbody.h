#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/scene/component.h"

#include <tuple>

namespace engine {

enum class ForceMode : std::uint8_t { Force, Impulse, VelocityChange };

/// Makes the colliders of its object a moving body. The world moves the object's transform
/// after each fixed step; a script that moves the transform itself teleports the body. An object
/// with a Rigidbody and no collider has no body. Every vector must be finite (ArgumentError).
class Rigidbody : public Component {
public:
    REELHOST_OBJECT(Rigidbody, Component)

    float Mass() const { return mass; }
    void SetMass(float value);
    bool UsesGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    /// A kinematic body follows its transform and pushes others without being pushed.
    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);

    /// Linear and angular drag: the velocity loses drag / (1 + drag) of itself each second.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);

    base::Vector3 Velocity() const;
    void SetVelocity(base::Vector3 value);
    void AddForce(base::Vector3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static auto Fields() {
        return std::tuple{base::Field{"mass", &Rigidbody::mass}, base::Field{"drag", &Rigidbody::drag},
                          base::Field{"angularDrag", &Rigidbody::angularDrag},
                          base::Field{"useGravity", &Rigidbody::useGravity},
                          base::Field{"isKinematic", &Rigidbody::kinematic}};
    }
    void CheckFields() const;

private:
    void Changed();
    float mass = 1;
    float drag = 0, angularDrag = 0.05f;
    bool useGravity = true, kinematic = false;
};

}  // namespace engine
