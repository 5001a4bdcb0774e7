#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

#include <tuple>

namespace engine {

enum class BodyType2D : std::uint8_t { Dynamic, Kinematic, Static };

/// Makes the 2D colliders of its object a moving body in the x-y plane; the world writes the
/// transform's x, y and its rotation about z after each fixed step. Values must be finite.
class Rigidbody2D : public Component {
public:
    REELHOST_OBJECT(Rigidbody2D, Component)

    BodyType2D BodyType() const { return bodyType; }
    void SetBodyType(BodyType2D value);
    float Mass() const { return mass; }
    void SetMass(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);

    base::Vector2 Velocity() const;
    void SetVelocity(base::Vector2 value);
    void AddForce(base::Vector2 force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static auto Fields() {
        return std::tuple{base::Field{"bodyType", &Rigidbody2D::bodyType},
                          base::Field{"mass", &Rigidbody2D::mass},
                          base::Field{"gravityScale", &Rigidbody2D::gravityScale}};
    }
    void CheckFields() const;

private:
    void Changed();
    BodyType2D bodyType = BodyType2D::Dynamic;
    float mass = 1, gravityScale = 1;
};

}  // namespace engine
