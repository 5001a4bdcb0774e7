#pragma once

#include "engine/render/texture_2d.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"

#include <memory>

namespace engine {

/// A skeleton as an asset: the shared immutable data, the shared mix table, and the atlas texture.
/// Bundles and built-in resources load "*.asset" files of the skeleton JSON form as this type once
/// `RegisterSkeletonAssets()` has run; the texture travels as its own image and is attached with
/// `SetTexture`.
class SkeletonDataAsset : public Object {
public:
    REELHOST_OBJECT(SkeletonDataAsset, Object)

    SkeletonDataAsset(std::string name, std::shared_ptr<const SkeletonData> data);

    /// Parses the JSON form; throws FormatError naming `name` and the fault.
    static SkeletonDataAsset* Load(const std::string& name, std::string_view json);

    const std::shared_ptr<const SkeletonData>& Data() const { return data; }
    const std::shared_ptr<AnimationStateData>& StateData() const { return stateData; }

    /// nullptr until one is attached, or once it is destroyed.
    Texture2D* Texture() const { return texture.TryGet(); }
    void SetTexture(Texture2D* value) { texture = Handle<Texture2D>(value); }

private:
    std::shared_ptr<const SkeletonData> data;
    std::shared_ptr<AnimationStateData> stateData;
    Handle<Texture2D> texture;
};

/// Teaches bundles and built-in resources to load ".asset" files as SkeletonDataAsset. A file that
/// is not a valid skeleton is logged with its fault and loads as nothing.
void RegisterSkeletonAssets();

}  // namespace engine
