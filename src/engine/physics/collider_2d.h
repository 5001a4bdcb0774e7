#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/scene/component.h"

#include <tuple>
#include <vector>

namespace engine {

/// A 2D collision shape in the object's x-y plane. The colliders of one object form one body:
/// moved by its Rigidbody2D when it has one, fixed otherwise. Unlike 3D, a trigger is per
/// collider. A shape that the library cannot hold (zero size, fewer or more points than it takes,
/// points in a line, values that are not finite) is refused with ArgumentError.
class Collider2D : public Component {
public:
    REELHOST_OBJECT(Collider2D, Component)

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    base::Vector2 Offset() const { return offset; }
    void SetOffset(base::Vector2 value);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    void Changed();

    bool trigger = false;
    base::Vector2 offset;
};

class BoxCollider2D : public Collider2D {
public:
    REELHOST_OBJECT(BoxCollider2D, Collider2D)
    base::Vector2 Size() const { return size; }
    void SetSize(base::Vector2 value);

    static auto Fields() {
        return std::tuple{base::Field{"isTrigger", &BoxCollider2D::trigger},
                          base::Field{"offset", &BoxCollider2D::offset},
                          base::Field{"size", &BoxCollider2D::size}};
    }
    void CheckFields() const;

private:
    base::Vector2 size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    REELHOST_OBJECT(CircleCollider2D, Collider2D)
    float Radius() const { return radius; }
    void SetRadius(float value);

    static auto Fields() {
        return std::tuple{base::Field{"isTrigger", &CircleCollider2D::trigger},
                          base::Field{"offset", &CircleCollider2D::offset},
                          base::Field{"radius", &CircleCollider2D::radius}};
    }
    void CheckFields() const;

private:
    float radius = 0.5f;
};

/// A convex polygon of 3 to 8 points; the points' hull is used, so their order does not matter.
class PolygonCollider2D : public Collider2D {
public:
    REELHOST_OBJECT(PolygonCollider2D, Collider2D)
    static constexpr std::size_t maxPoints = 8;
    const std::vector<base::Vector2>& Points() const { return points; }
    void SetPoints(std::vector<base::Vector2> value);

    static auto Fields() {
        return std::tuple{base::Field{"isTrigger", &PolygonCollider2D::trigger},
                          base::Field{"offset", &PolygonCollider2D::offset},
                          base::Field{"points", &PolygonCollider2D::points}};
    }
    void CheckFields() const;

private:
    std::vector<base::Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

/// An open line through at least 2 points, solid from both sides; consecutive points must differ.
class EdgeCollider2D : public Collider2D {
public:
    REELHOST_OBJECT(EdgeCollider2D, Collider2D)
    const std::vector<base::Vector2>& Points() const { return points; }
    void SetPoints(std::vector<base::Vector2> value);

    static auto Fields() {
        return std::tuple{base::Field{"isTrigger", &EdgeCollider2D::trigger},
                          base::Field{"offset", &EdgeCollider2D::offset},
                          base::Field{"points", &EdgeCollider2D::points}};
    }
    void CheckFields() const;

private:
    std::vector<base::Vector2> points{{-0.5f, 0}, {0.5f, 0}};
};

/// The points' convex hull in counter-clockwise order; throws ArgumentError when it encloses no
/// area that the library can hold. Shared by the polygon collider and the world that builds it.
std::vector<base::Vector2> ConvexHull2D(const std::vector<base::Vector2>& points);

}  // namespace engine
