/*
 * Wraps parsed skeleton data in an asset object together with one mix table, and registers the
 * loader that builds such assets from file bytes.
 */
#include "engine/skeleton/skeleton_data_asset.h"

#include "base/bytes.h"
#include "base/log.h"
#include "engine/content/asset_loaders.h"
#include "engine/scene/object_table.h"

namespace engine {

// The mix table is built from the member, not from the parameter, which has been moved from by
// then; this relies on data being declared before stateData.
SkeletonDataAsset::SkeletonDataAsset(std::string name, std::shared_ptr<const SkeletonData> shared)
    : Object(std::move(name)),
      data(std::move(shared)),
      stateData(std::make_shared<AnimationStateData>(data)) {}

SkeletonDataAsset* SkeletonDataAsset::Load(const std::string& name, std::string_view json) {
    // Parsing comes first, so a fault throws before any object is created.
    auto data = SkeletonData::Parse(json, name);
    return ObjectTable::Create<SkeletonDataAsset>(name, std::move(data));
}

void RegisterSkeletonAssets() {
    RegisterAssetLoader({".asset", &SkeletonDataAsset::StaticType(),
                         [](const std::string& name, base::ByteView bytes) -> Object* {
                             try {
                                 return SkeletonDataAsset::Load(name, base::AsText(bytes));
                             } catch (const base::Error& failure) {
                                 base::log::Error("skeleton {} cannot be loaded: {}", name, failure.what());
                                 return nullptr;
                             }
                         }});
}

}  // namespace engine
