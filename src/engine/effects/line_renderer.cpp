/*
 * Turns a list of points into a mesh of coloured quads and hands it to the draw list. The setters
 * check their input, store it and mark the mesh dirty; the mesh is rebuilt only when the line is
 * next drawn. Enabling and disabling the component adds it to and removes it from the UI system's
 * world drawers, which is how it comes to be drawn.
 */
#include "engine/effects/line_renderer.h"

#include "base/error.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/transform.h"
#include "engine/ui/sorting_layers.h"

#include <fmt/core.h>

#include <cmath>

namespace engine {
namespace {

base::Vector3 FinitePoint(base::Vector3 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        throw base::ArgumentError(
            fmt::format("({}, {}, {}) is not a finite point", point.x, point.y, point.z));
    return point;
}

float Width(float value) {
    if (!std::isfinite(value) || value < 0)
        throw base::ArgumentError(fmt::format("a line width must be finite and 0 or more, not {}", value));
    return value;
}

base::Color Mix(base::Color a, base::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void LineRenderer::SetPositionCount(std::int32_t count) {
    if (count < 0 || count > MaxPositions)
        throw base::ArgumentError(fmt::format("a line cannot have {} points", count));
    points.resize(static_cast<std::size_t>(count));
    dirty = true;
}

base::Vector3 LineRenderer::GetPosition(std::int32_t index) const {
    if (index < 0 || index >= PositionCount())
        throw base::ArgumentError(fmt::format("point {} of a line of {}", index, PositionCount()));
    return points[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(std::int32_t index, base::Vector3 point) {
    // Called for its range check alone; the point it returns is dropped.
    GetPosition(index);
    points[static_cast<std::size_t>(index)] = FinitePoint(point);
    dirty = true;
}

void LineRenderer::SetPositions(const std::vector<base::Vector3>& values) {
    if (values.size() > static_cast<std::size_t>(MaxPositions))
        throw base::ArgumentError(fmt::format("a line cannot have {} points", values.size()));
    // All points are checked before any is stored, so one bad point leaves the old line whole.
    for (const auto& point : values) FinitePoint(point);
    points = values;
    dirty = true;
}

void LineRenderer::SetStartWidth(float value) {
    startWidth = Width(value);
    dirty = true;
}

void LineRenderer::SetEndWidth(float value) {
    endWidth = Width(value);
    dirty = true;
}

// Each segment is a quad of its own, as wide as the widths at its two ends; the look runs along
// the points by index, so a line of equal segments fades evenly.
void LineRenderer::Build() {
    mesh.Rebuild();
    const std::size_t count = points.size();
    // Four points make three segments, or four with loop, where the last one leads back to the
    // first point. Fewer than two points make none.
    const std::size_t segments = count < 2 ? 0 : (loop ? count : count - 1);
    const auto along = [&](std::size_t i) {
        return segments == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(segments);
    };
    for (std::size_t i = 0; i < segments; ++i) {
        const base::Vector3 a = points[i];
        const base::Vector3 b = points[(i + 1) % count];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Two points with the same x and y give no direction, and dividing by the length would
        // fail. The skipped segment still counts in the fade, as that goes by index.
        if (length == 0) continue;
        // The unit normal of the segment, along which each end is pushed out by half its width.
        // From (0, 0) to (3, 4) the length is 5 and the normal (-0.8, 0.6); with a width of 2 the
        // first two corners are (0.8, -0.6) and (-0.8, 0.6).
        const float nx = -dy / length, ny = dx / length;
        const float t0 = along(i), t1 = along(i + 1);
        const float h0 = (startWidth + (endWidth - startWidth) * t0) / 2;
        const float h1 = (startWidth + (endWidth - startWidth) * t1) / 2;
        const auto c0 = Color32::From(Mix(startColor, endColor, t0));
        const auto c1 = Color32::From(Mix(startColor, endColor, t1));
        mesh.AddQuad(
            {{a.x - nx * h0, a.y - ny * h0}, {0, 0}, c0}, {{a.x + nx * h0, a.y + ny * h0}, {0, 1}, c0},
            {{b.x + nx * h1, b.y + ny * h1}, {1, 1}, c1}, {{b.x - nx * h1, b.y - ny * h1}, {1, 0}, c1});
    }
    // The colours and the loop flag are public fields that change without marking the mesh dirty,
    // so the values used are kept for AppendTo to compare.
    built = {startColor, endColor, loop};
    dirty = false;
}

void LineRenderer::AppendTo(DrawList& list, std::int32_t camera) {
    if (dirty || !(built == Look{startColor, endColor, loop})) Build();
    if (mesh.Empty()) return;
    Affine2D place;
    if (!useWorldSpace) {
        const auto world = GetTransform().LocalToWorld();
        // Takes the x and y axes and the offset from the world matrix; depth plays no part in a
        // flat line.
        place = {world.At(0, 0), world.At(1, 0), world.At(0, 1),
                 world.At(1, 1), world.At(0, 3), world.At(1, 3)};
    }
    list.Add({.mesh = &mesh,
              .material = material.TryGet(),
              .key = {SortingLayers::OrderOf(SortingLayers::IdOf(sortingLayerName)), sortingOrder, 0},
              .transform = place,
              .camera = camera});
}

void LineRenderer::OnEnable() {
    UiSystem::Instance().AddWorldDrawer(*this);
}

void LineRenderer::OnDisable() {
    UiSystem::Instance().RemoveWorldDrawer(*this);
}

}  // namespace engine
