#pragma once

#include "base/vector.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// A colour of four bytes, as vertices carry it. Byte order in memory is r, g, b, a.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color32, Color32) = default;
    static Color32 From(base::Color color);
};

/// One corner of a 2D mesh: position (in the units of the item's transform), texture coordinate
/// (0,0 is the bottom-left of the texture) and colour.
struct Vertex2D {
    base::Vector2 position;
    base::Vector2 uv;
    Color32 color;
};

/// The geometry of one drawable: vertices and triangles. Its owner (an image, a text) keeps it
/// between frames and rebuilds it only when its look changes; `Rebuild()` starts that, so the
/// renderer can count rebuilds and tests can show that a steady frame rebuilds nothing.
class Mesh2D {
public:
    /// Empties the mesh for new content and marks it changed. Capacity is kept.
    void Rebuild();

    /// Adds a vertex and returns its index within the mesh.
    std::uint32_t AddVertex(const Vertex2D& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// A quad from its corners in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vertex2D& bottomLeft, const Vertex2D& topLeft, const Vertex2D& topRight,
                 const Vertex2D& bottomRight);

    std::span<const Vertex2D> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    bool Empty() const { return indices.empty(); }
    /// Grows with every rebuild.
    std::uint64_t Version() const { return version; }

private:
    friend class Batcher;
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::uint64_t version = 1;
    mutable std::uint64_t seenVersion = 0;  // the version the renderer last saw
};

}  // namespace engine
