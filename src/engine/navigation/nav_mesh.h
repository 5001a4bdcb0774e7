#pragma once

#include "base/vector.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

/// Simple level geometry to build a navigation mesh from: flat ground and boxes. The tops of
/// surfaces are walked on; a box taller than the agent can climb is an obstacle to go round.
struct NavMeshGeometry {
    /// A horizontal rectangle centred at `center`, `size.x` by `size.y` along x and z.
    void AddPlane(base::Vector3 center, base::Vector2 size);
    /// An axis-aligned box. Sizes must be positive and every value finite (ArgumentError).
    void AddBox(base::Vector3 center, base::Vector3 size);

    std::vector<float> vertices;  // x, y, z each
    std::vector<int> triangles;   // three vertex indices each, counter-clockwise seen from above
};

/// What the agents are, as the mesh is built for them.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float maxClimb = 0.4f;
    float maxSlopeDegrees = 45;
    /// The cell size of the voxel grid the mesh is made from; smaller is finer and slower.
    float cellSize = 0.2f;
};

enum class NavPathStatus : std::uint8_t { Complete, Partial, Invalid };

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    /// The corners to walk through, from the start to the (reachable) end.
    std::vector<base::Vector3> corners;
};

/// A navigation mesh with its path finder. `Active()` is the one agents walk on.
class NavMesh {
public:
    /// Throws ArgumentError for empty or non-finite geometry or settings out of range, and
    /// base::Error when the geometry gives no walkable surface.
    static std::shared_ptr<NavMesh> Build(const NavMeshGeometry& geometry,
                                          const NavMeshSettings& settings = {});
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    static std::shared_ptr<NavMesh> Active();
    static void SetActive(std::shared_ptr<NavMesh> mesh);

    /// The point of the mesh nearest to `position` within `reach` sideways and twice the agent's
    /// height up and down, or nothing when the mesh is not there.
    std::optional<base::Vector3> NearestPoint(base::Vector3 position, float reach) const;
    /// A path between two points on the mesh (see NearestPoint); Invalid when either is off it,
    /// Partial when the end cannot be reached and the path stops as near as it can.
    NavPath FindPath(base::Vector3 from, base::Vector3 to) const;
    int PolygonCount() const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
