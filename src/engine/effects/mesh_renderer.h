#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <vector>

namespace engine {

/// The settings of a renderer of a 3D mesh: its materials and shadow flags. Meshes are not
/// drawn; scripts set and read the materials, which other drawers may share.
class MeshRenderer : public Component {
public:
    REELHOST_OBJECT(MeshRenderer, Component)

    bool castShadows = true;
    bool receiveShadows = true;

    /// The materials that still exist, in their order.
    std::vector<Material*> Materials() const;
    void SetMaterials(const std::vector<Material*>& values);
    /// The first material, or nullptr.
    Material* SharedMaterial() const;

    static auto Fields() {
        return std::tuple{base::Field{"castShadows", &MeshRenderer::castShadows},
                          base::Field{"receiveShadows", &MeshRenderer::receiveShadows}};
    }

private:
    std::vector<Handle<Material>> materials;
};

/// A mesh renderer whose mesh follows a skeleton; for the host it differs only by its type.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    REELHOST_OBJECT(SkinnedMeshRenderer, MeshRenderer)
};

}  // namespace engine
