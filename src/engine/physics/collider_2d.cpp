/*
 * Checks and stores the settings of the 2D colliders and tells the 2D physics world when an
 * object's body is out of date. A setter whose value can be refused checks it before storing it
 * and calling Changed, so a refused value leaves collider and body as they were. CheckFields
 * repeats those checks for values written through the member pointers of Fields.
 */
#include "engine/physics/collider_2d.h"

#include "engine/physics/finite.h"
#include "engine/physics/physics_world_2d.h"

#include <algorithm>

namespace engine {
namespace {

// Points closer than this are one point to the library, and a hull smaller than this has no
// direction it can push along.
constexpr float weldDistance = 0.005f;
constexpr float minimumArea = 1e-4f;

// Positive when b lies to the left of the line from o to a, zero when the three are in line: o
// (0,0), a (1,0), b (1,1) gives 1.
float Cross(base::Vector2 o, base::Vector2 a, base::Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::vector<base::Vector2> ConvexHull2D(const std::vector<base::Vector2>& points) {
    if (points.size() < 3 || points.size() > PolygonCollider2D::maxPoints)
        throw base::ArgumentError("a polygon takes 3 to 8 points");
    std::vector<base::Vector2> sorted;
    for (const auto point : points) {
        physics::RequireFinite(point, "polygon point");
        // A point is compared with the points already kept, not with dropped ones: at x 0, 0.004
        // and 0.008 the second goes and the third stays.
        const bool near = std::any_of(sorted.begin(), sorted.end(), [&](base::Vector2 p) {
            return (p - point).Magnitude() < weldDistance;
        });
        if (!near) sorted.push_back(point);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](base::Vector2 a, base::Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain: the lower hull left to right, then the upper one back.
    std::vector<base::Vector2> hull(2 * sorted.size());
    std::size_t k = 0;
    // A point that makes no left turn takes the one before it off the hull, so points along a
    // straight side disappear.
    for (const auto p : sorted) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Starts at the second-last point, as the last is already on the hull; `lower` keeps this pass
    // from popping the finished lower chain.
    for (std::size_t i = sorted.size(), lower = k + 1; i-- > 1;) {
        const auto p = sorted[i - 1];
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    hull.resize(k > 0 ? k - 1 : 0);
    float area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const auto a = hull[i], b = hull[(i + 1) % hull.size()];
        // Sums twice the signed area, positive for this counter-clockwise order; the default
        // square gives 2, halved to 1 below.
        area += a.x * b.y - b.x * a.y;
    }
    if (hull.size() < 3 || area * 0.5f < minimumArea)
        throw base::ArgumentError("the polygon's points enclose no area");
    return hull;
}

void Collider2D::SetTrigger(bool value) {
    trigger = value;
    Changed();
}

void Collider2D::SetOffset(base::Vector2 value) {
    offset = physics::RequireFinite(value, "collider offset");
    Changed();
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Current().MarkChanged(Owner());
}

void Collider2D::OnDisable() {
    Changed();
}

void Collider2D::OnDestroy() {
    Changed();
}

void Collider2D::Changed() {
    // Without a world there is no body to rebuild, so a late disable or destroy does nothing here.
    if (auto* world = PhysicsWorld2D::Existing()) world->MarkChanged(Owner());
}

void BoxCollider2D::SetSize(base::Vector2 value) {
    physics::RequirePositive(value.x, "box size");
    physics::RequirePositive(value.y, "box size");
    size = value;
    Changed();
}

void BoxCollider2D::CheckFields() const {
    physics::RequireFinite(offset, "collider offset");
    physics::RequirePositive(size.x, "box size");
    physics::RequirePositive(size.y, "box size");
}

void CircleCollider2D::SetRadius(float value) {
    radius = physics::RequirePositive(value, "circle radius");
    Changed();
}

void CircleCollider2D::CheckFields() const {
    physics::RequireFinite(offset, "collider offset");
    physics::RequirePositive(radius, "circle radius");
}

void PolygonCollider2D::SetPoints(std::vector<base::Vector2> value) {
    // Called for its exceptions only; the points are kept as given, not as their hull.
    ConvexHull2D(value);
    points = std::move(value);
    Changed();
}

void PolygonCollider2D::CheckFields() const {
    physics::RequireFinite(offset, "collider offset");
    ConvexHull2D(points);
}

namespace {

void CheckEdge(const std::vector<base::Vector2>& points) {
    if (points.size() < 2) throw base::ArgumentError("an edge takes at least 2 points");
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Checked before the distance, since a NaN distance is not less than weldDistance and
        // would pass.
        physics::RequireFinite(points[i], "edge point");
        if (i > 0 && (points[i] - points[i - 1]).Magnitude() < weldDistance)
            throw base::ArgumentError("consecutive edge points must differ");
    }
}

}  // namespace

void EdgeCollider2D::SetPoints(std::vector<base::Vector2> value) {
    CheckEdge(value);
    points = std::move(value);
    Changed();
}

void EdgeCollider2D::CheckFields() const {
    physics::RequireFinite(offset, "collider offset");
    CheckEdge(points);
}

}  // namespace engine
