#pragma once

#include "base/vector.h"
#include "engine/render/mesh_2d.h"

#include <compare>
#include <cstdint>
#include <vector>

namespace engine {

class Material;
class RenderTexture;
class Texture2D;

// Coordinates: every screen position in the renderer and in Input is in pixels of the back
// buffer with the origin at the bottom-left corner and y growing upwards, as GL sees the screen.

/// Where an item falls in the frame's order: by sorting layer, then order in that layer, then
/// position in the hierarchy (depth-first, parents before children). Equal keys keep the order
/// of submission.
struct SortKey {
    std::int32_t sortingLayer = 0;
    std::int32_t orderInLayer = 0;
    std::uint32_t hierarchyOrder = 0;
    friend auto operator<=>(const SortKey&,
                            const SortKey&) = default;  // NOLINT(modernize-use-nullptr): a false alarm
};

/// An axis-aligned rectangle in screen pixels (origin bottom-left).
struct PixelRect {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty. It places an item's mesh,
/// so that moving an object does not rebuild its mesh.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    base::Vector2 Apply(base::Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    static Affine2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
};

/// Which camera draws an item: an index into the frame's cameras, or the overlay, which is drawn
/// after every camera straight onto the screen in pixel coordinates.
inline constexpr std::int32_t kOverlayCamera = -1;

/// One thing to draw this frame. The mesh, texture and material must stay alive until the frame's
/// drawing stage has run; the list is emptied after it.
struct DrawItem {
    const Mesh2D* mesh = nullptr;
    /// nullptr draws with a white texture, so vertex colours alone show.
    Texture2D* texture = nullptr;
    /// nullptr draws with the "Default" material.
    Material* material = nullptr;
    SortKey key;
    Affine2D transform;
    /// Only pixels inside `clip` are drawn when `clipped` is set (a masking rectangle).
    bool clipped = false;
    PixelRect clip;
    std::int32_t camera = kOverlayCamera;
};

/// A view of the scene: which part of the screen it draws to, what it shows there, and how it
/// clears first. Cameras that draw into a texture come first, so that the screen's cameras show
/// this frame's picture; within each kind they draw in increasing depth. The overlay comes last.
struct Camera {
    /// The part of the screen (or of the target texture), as fractions of its width and height.
    float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
    /// What the viewport shows, in the items' units. Zero width or height means the viewport in
    /// pixels (left = bottom = 0), as a screen-space UI wants.
    float left = 0, bottom = 0, right = 0, top = 0;
    bool clearColor = true;
    base::Color background{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;
    /// Draws into this texture instead of the screen when set; it must stay alive until the
    /// frame's drawing stage has run, as the items' textures do.
    RenderTexture* target = nullptr;
};

/// What the UI and other drawers hand to the renderer for one frame: cameras and items. Adding
/// reuses the capacity of earlier frames, so a steady frame allocates nothing.
class DrawList {
public:
    /// Returns the camera's index, for `DrawItem::camera`.
    std::int32_t AddCamera(const Camera& camera);
    void Add(const DrawItem& item);
    void Clear();

    const std::vector<Camera>& Cameras() const { return cameras; }
    const std::vector<DrawItem>& Items() const { return items; }

private:
    std::vector<Camera> cameras;
    std::vector<DrawItem> items;
};

}  // namespace engine
