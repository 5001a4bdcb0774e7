/*
 * Collects vertices and triangle indices for a 2D mesh and converts float colours to bytes.
 * Rebuild empties both lists together, so indices from before it no longer apply.
 */
#include "engine/render/mesh_2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Clamping comes first so that out-of-range values cannot wrap: 1.5 gives 255, and 0.5 rounds from
// 127.5 to 128.
static std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Color32 Color32::From(base::Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void Mesh2D::Rebuild() {
    vertices.clear();
    indices.clear();
    ++version;
}

std::uint32_t Mesh2D::AddVertex(const Vertex2D& vertex) {
    vertices.push_back(vertex);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Mesh2D::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void Mesh2D::AddQuad(const Vertex2D& bottomLeft, const Vertex2D& topLeft, const Vertex2D& topRight,
                     const Vertex2D& bottomRight) {
    const auto first = AddVertex(bottomLeft);
    AddVertex(topLeft);
    AddVertex(topRight);
    AddVertex(bottomRight);
    // With four vertices already present, the triangles are 4, 5, 6 and 6, 7, 4, sharing one
    // diagonal and winding the same way.
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

}  // namespace engine
