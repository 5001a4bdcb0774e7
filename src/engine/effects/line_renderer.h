#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/render/mesh_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_system.h"

#include <string>
#include <tuple>
#include <vector>

namespace engine {

class Material;

/// A line through points, drawn flat (x and y) by every camera as a strip of quads whose width
/// and colour run from the start values to the end values. Points are in the object's space, or
/// in the world with `useWorldSpace`. A point or width that is not finite is an ArgumentError.
class LineRenderer : public Component, private WorldDrawer {
public:
    REELHOST_OBJECT(LineRenderer, Component)

    base::Color startColor{1, 1, 1, 1};
    base::Color endColor{1, 1, 1, 1};
    bool loop = false;
    bool useWorldSpace = true;
    std::string sortingLayerName = "Default";
    std::int32_t sortingOrder = 0;
    Handle<Material> material;

    std::int32_t PositionCount() const { return static_cast<std::int32_t>(points.size()); }
    /// A count a script may set: far more points than any line draws, and megabytes, not gigabytes.
    static constexpr std::int32_t MaxPositions = 1 << 20;
    /// Keeps the first points, or adds points at the origin. Throws ArgumentError outside
    /// [0, MaxPositions].
    void SetPositionCount(std::int32_t count);
    /// Throws ArgumentError outside [0, PositionCount()).
    base::Vector3 GetPosition(std::int32_t index) const;
    void SetPosition(std::int32_t index, base::Vector3 point);
    void SetPositions(const std::vector<base::Vector3>& values);
    float StartWidth() const { return startWidth; }
    float EndWidth() const { return endWidth; }
    void SetStartWidth(float value);
    void SetEndWidth(float value);

    void OnEnable() override;
    void OnDisable() override;

    static auto Fields() {
        return std::tuple{base::Field{"startColor", &LineRenderer::startColor},
                          base::Field{"endColor", &LineRenderer::endColor},
                          base::Field{"loop", &LineRenderer::loop},
                          base::Field{"useWorldSpace", &LineRenderer::useWorldSpace},
                          base::Field{"sortingLayerName", &LineRenderer::sortingLayerName},
                          base::Field{"sortingOrder", &LineRenderer::sortingOrder}};
    }

private:
    void AppendTo(DrawList& list, std::int32_t camera) override;
    void Build();

    std::vector<base::Vector3> points;
    float startWidth = 1;
    float endWidth = 1;
    Mesh2D mesh;
    bool dirty = true;
    struct Look {
        base::Color startColor, endColor;
        bool loop;
        friend bool operator==(const Look&, const Look&) = default;
    } built{};
};

}  // namespace engine
