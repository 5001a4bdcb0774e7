/*
 * Turns a sprite into one textured quad in the object's local space and queues it with the
 * object's world matrix. The quad is rebuilt when the sprite, colour or flips differ from the last
 * build, so moving the object leaves the mesh alone. While enabled, the renderer is in the UI
 * system's list, and Draw calls AppendTo once per camera.
 */
#include "engine/ui/sprite_renderer.h"

#include "engine/scene/transform.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/ui_system.h"

#include <utility>

namespace engine {

void SpriteRenderer::AppendTo(DrawList& list, std::int32_t camera) {
    auto* current = sprite.TryGet();
    auto* texture = current ? current->Texture() : nullptr;
    if (!texture) return;
    const Look look{current, color, flipX, flipY};
    if (!(look == built)) {
        built = look;
        const auto& rect = current->TextureRect();
        const float unit = 1.0f / current->PixelsPerUnit();
        const float width = rect.width * unit, height = rect.height * unit;
        // Puts the pivot at the local origin: 100 by 50 pixels at 100 per unit with pivot (0.5,
        // 0.5) spans x -0.5 to 0.5 and y -0.25 to 0.25.
        const float x0 = -current->Pivot().x * width, y0 = -current->Pivot().y * height;
        auto uv = current->UvRect();
        float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
        // Flips swap texture coordinates, not corners, so an off-centre sprite stays in place.
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
        const auto c = Color32::From(color);
        mesh.Rebuild();
        mesh.AddQuad({{x0, y0}, {u0, v0}, c}, {{x0, y0 + height}, {u0, v1}, c},
                     {{x0 + width, y0 + height}, {u1, v1}, c}, {{x0 + width, y0}, {u1, v0}, c});
    }
    const auto world = GetTransform().LocalToWorld();
    list.Add({.mesh = &mesh,
              .texture = texture,
              .key = {SortingLayers::OrderOf(SortingLayers::IdOf(sortingLayerName)), sortingOrder, 0},
              .transform = {world.At(0, 0), world.At(1, 0), world.At(0, 1), world.At(1, 1), world.At(0, 3),
                            world.At(1, 3)},
              .camera = camera});
}

void SpriteRenderer::OnEnable() {
    UiSystem::Instance().AddSpriteRenderer(*this);
}

void SpriteRenderer::OnDisable() {
    UiSystem::Instance().RemoveSpriteRenderer(*this);
}

}  // namespace engine
