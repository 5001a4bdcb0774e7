#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_2d.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

#include <string>
#include <tuple>

namespace engine {

/// A sprite in the world, drawn by every camera: its size is the sprite's pixels over its pixels
/// per unit, placed by its pivot at the object's position.
class SpriteRenderer : public Component {
public:
    REELHOST_OBJECT(SpriteRenderer, Component)

    Sprite* GetSprite() const { return sprite.TryGet(); }
    void SetSprite(Sprite* value) { sprite = Handle<Sprite>(value); }

    base::Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    std::string sortingLayerName = "Default";
    std::int32_t sortingOrder = 0;

    /// Adds this frame's item for one camera; nothing without a drawable sprite.
    void AppendTo(DrawList& list, std::int32_t camera);

    void OnEnable() override;
    void OnDisable() override;

    static auto Fields() {
        return std::tuple{base::Field{"color", &SpriteRenderer::color},
                          base::Field{"flipX", &SpriteRenderer::flipX},
                          base::Field{"flipY", &SpriteRenderer::flipY},
                          base::Field{"sortingLayerName", &SpriteRenderer::sortingLayerName},
                          base::Field{"sortingOrder", &SpriteRenderer::sortingOrder}};
    }

private:
    struct Look {
        const Sprite* sprite = nullptr;
        base::Color color;
        bool flipX = false, flipY = false;
        friend bool operator==(const Look&, const Look&) = default;
    };

    Handle<Sprite> sprite;
    Mesh2D mesh;
    Look built;
};

}  // namespace engine
