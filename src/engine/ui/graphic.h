#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/render/material.h"
#include "engine/render/mesh_2d.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <span>
#include <tuple>

namespace engine {

class RectTransform;
class Texture2D;

/// Something the UI draws inside its object's rectangle: a colour, a material, whether it
/// catches pointer rays, and a mesh that a subclass fills in `PopulateMesh`. The mesh is kept and
/// rebuilt only after a change (`SetVerticesDirty`, a new size), so a steady screen builds none.
class Graphic : public Component {
public:
    REELHOST_OBJECT(Graphic, Component)

    base::Color GetColor() const { return color; }
    void SetColor(base::Color value);
    /// nullptr: the default UI material.
    Material* GetMaterial() const { return material.TryGet(); }
    void SetMaterial(Material* value);
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value);

    /// A colour that multiplies `color`, as button states tint their target.
    base::Color Tint() const { return tint; }
    void SetTint(base::Color value);
    /// color × tint, what the vertices get.
    base::Color VertexColor() const;

    /// The texture the mesh samples; nullptr draws white.
    virtual Texture2D* MainTexture() const { return nullptr; }

    /// Asks for a new mesh before the next drawing.
    void SetVerticesDirty();
    /// Rebuilds the mesh now when it is dirty or the rectangle's size changed. The draw pass calls it.
    void UpdateMesh();
    const Mesh2D& GetMesh() const { return mesh; }

    /// A further mesh a graphic draws, with its own texture and material.
    struct MeshPart {
        const Mesh2D* mesh = nullptr;
        Texture2D* texture = nullptr;
        Material* material = nullptr;
    };
    /// Meshes drawn right after the graphic's own, in order, with its transform and clip. The
    /// kept picture holds on to them: a graphic whose parts change in number, texture or material
    /// calls SetVerticesDirty(), while their vertices may change every frame without it.
    virtual std::span<const MeshPart> MeshParts() const { return {}; }
    /// Every mesh rebuilt by a graphic since start-up; a steady screen adds none.
    static std::uint64_t RebuildCount() { return rebuildCount; }

    RectTransform& GetRectTransform() const;

    /// The size that shows the content unscaled (a sprite's pixels, a text's extent); 0 for none.
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight() { return 0; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static auto Fields() {
        return std::tuple{base::Field{"color", &Graphic::color},
                          base::Field{"raycastTarget", &Graphic::raycastTarget}};
    }

protected:
    /// Fills `mesh` (already emptied) for the rectangle `rect` in local space.
    virtual void PopulateMesh(Mesh2D& mesh, const Rect& rect) = 0;

    /// A quad over `rect` with uv corners `uv`, in the vertex colour.
    void AddQuad(Mesh2D& mesh, const Rect& rect, const Rect& uv) const;

private:
    base::Color color{1, 1, 1, 1};
    Handle<Material> material;
    bool raycastTarget = true;
    base::Color tint{1, 1, 1, 1};

    Mesh2D mesh;
    Rect meshRect;
    bool meshDirty = true;
    static inline std::uint64_t rebuildCount = 0;
};

}  // namespace engine
