#pragma once

#include "base/delegate.h"
#include "base/vector.h"
#include "engine/content/asset_bundle.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

/// How a registered skeleton is played.
struct SpineData {
    std::string StartAnimation;
    /// Instances come from, and go back to, the object pool under the key.
    bool UsingPool = false;
    std::int32_t PoolPreload = 0;
};

/// The host's registry and player of UI skeletons. Bundles' skeletons (an atlas image and a
/// "<name>_SkeletonData.asset" under a "/spines/" folder) become hidden templates under lower-case
/// keys such as "game/spines/bigwin"; the scripts play copies by key under the instance root, queue
/// animations on them, and destroy them again. Keys and keep-alive names are lower-cased by every
/// operation; the first registration of a key wins. Main thread only.
class SpineManager {
public:
    // Registration.
    /// Every skeleton of the bundle (nothing in the editor resource mode). Throws when a skeleton's
    /// data asset is missing or has no animation; those registered before it stay.
    static void LoadSpine(engine::AssetBundle& bundle);
    /// One skeleton found by path through the asset manager ("a/spines/hero" reads
    /// a/spines/hero/hero.png and hero_SkeletonData.asset), unless it is registered already.
    /// Throws ArgumentError for a name without '/' and when the data asset is not found.
    static void TryLoadSpine(const std::string& spineName);

    // Playing.
    /// A new instance playing the starting animation (or `animation` when given); an unregistered
    /// key throws ArgumentError and makes nothing.
    static engine::SceneObject& PlaySpine(const std::string& spineName, base::Vector3 position,
                                          engine::Transform* parent = nullptr, std::int32_t childIndex = -1,
                                          bool loop = true, float alpha = 1, std::int32_t order = -1);
    static engine::SceneObject& PlaySpine(const std::string& spineName, const std::string& animation,
                                          base::Vector3 position, engine::Transform* parent = nullptr,
                                          std::int32_t childIndex = -1, bool loop = true, float alpha = 1,
                                          std::int32_t order = -1);
    /// A new instance playing the names in turn; only the last may loop. An empty list throws.
    static engine::SceneObject& SpinePlayAnimations(
        const std::string& spineName, const std::vector<std::string>& animations, base::Vector3 position,
        engine::Transform* parent = nullptr, std::int32_t childIndex = -1, bool lastAnimationLoop = false,
        float delay = 0, float alpha = 1, std::int32_t order = -1);
    static void SpinePlayAnimations(engine::SceneObject& spineObj, const std::vector<std::string>& animations,
                                    bool lastAnimationLoop = false, float delay = 0);
    static void SpinePlayAnimation(engine::SceneObject& spineObj, const std::string& animation, bool loop);
    static void SpinePlayAnimation(engine::SceneObject& spineObj, const std::string& animation,
                                   base::Vector3 position, bool loop);
    /// Queues behind the current entry of track 0.
    static void AddAniamtion(engine::SceneObject& spineObj, const std::string& animation, bool loop,
                             float delay = 0);
    static void PausedSpine(engine::SceneObject& spineObj);
    static void ResumeSpine(engine::SceneObject& spineObj);
    /// -1 leaves the sorting alone.
    static void SpineSetOrder(engine::SceneObject& spineObj, std::int32_t order);
    static void SpineSetAlpha(engine::SceneObject& spineObj, float alpha);
    /// Tweens the skeleton colour's alpha to `endAlpha`, then calls `onComplete` if given. The
    /// tween dies with the skeleton.
    static void SpineDoAlpha(engine::SceneObject& spineObj, float endAlpha, float duration,
                             base::Delegate<void()> onComplete = {});
    static void SpineDoAlpha(engine::SceneObject& spineObj, float startAlpha, float endAlpha, float duration,
                             base::Delegate<void()> onComplete = {});
    /// Changes the mix for every instance of the object's skeleton.
    static void SetSpineMix(engine::SceneObject& spineObj, const std::string& fromName,
                            const std::string& toName, float duration);
    /// Throws ArgumentError for an animation the skeleton lacks.
    static float SpineGetAnimationDuration(engine::SceneObject& spineObj, const std::string& animation);
    /// 0, with a warning, for an unregistered key.
    static float SpineGetAnimationDuration(const std::string& spineName, const std::string& animation);

    /// Gives the object a world skeleton (adding one when missing) of
    /// "<folder>/<spineName>_SkeletonData.asset" found through the asset manager, and queues `clipName`
    /// on track 0. Nothing for a missing object or an empty name; throws ArgumentError when the data
    /// is not found.
    static void Play3DSpine(engine::Transform* spineObj, const std::string& folder,
                            const std::string& spineName, const std::string& clipName, bool isLoop = true);

    // Making other UI objects follow a bone or a slot of an instance. With `keepOriginScale` the
    // first binding of an object's name records its scale and later bindings of that name start
    // from it again; `tobeChild` moves the target under the skeleton, keeping its world position.
    // A target that already follows a bone (or a slot) throws ArgumentError after those two steps.
    static void BindToSpineBone(engine::SceneObject& target, engine::SceneObject& spineObj,
                                const std::string& boneName, bool tobeChild, bool keepOriginScale = true,
                                bool followRotation = true, bool followLocalScale = true,
                                bool followParentWorldScale = true, bool followFlip = true,
                                bool followZPosition = false);
    static void BindToSpineSlot(engine::SceneObject& target, engine::SceneObject& spineObj,
                                const std::string& slotName, bool tobeChild, bool keepOriginScale = true,
                                bool followRotation = true, bool followLocalScale = true,
                                bool followParentWorldScale = true, bool followFlip = true,
                                bool followZPosition = false);
    static void BindToSpineBoneGraphic(engine::SceneObject& target, engine::SkeletonGraphic& graphic,
                                       const std::string& boneName, bool tobeChild, bool keepOriginScale,
                                       bool followRotation, bool followLocalScale,
                                       bool followParentWorldScale, bool followFlip, bool followZPosition);
    static void BindToSpineSlotGraphic(engine::SceneObject& target, engine::SkeletonGraphic& graphic,
                                       const std::string& slotName, bool tobeChild, bool keepOriginScale,
                                       bool followRotation, bool followLocalScale,
                                       bool followParentWorldScale, bool followFlip, bool followZPosition);
    /// Removes the object's bone follower / slot follower; nothing when it has none.
    static void UnBindFromSpineBone(engine::SceneObject& target);
    static void UnBindFromSpineSlot(engine::SceneObject& target);

    // Destroying and showing instances.
    static void DestroySpine(engine::SceneObject& spineObject, bool force = false);
    /// The direct children of the instance root, last to first.
    static void ClearSpineObjects(bool forceDestroy = false);
    static void ClearSpineObjects(const std::string& name);
    static void ShowSpineObjects(bool show, const std::string& name);

    // The registry.
    static bool HasSpineData(const std::string& key);
    static bool HasSpineObject(const std::string& key);
    static void AddSpineData(const std::string& key, const SpineData& data);
    static void AddSpineObject(const std::string& key, engine::SceneObject* object);
    /// Throws ArgumentError for a missing key.
    static engine::SceneObject* GetSpineObject(const std::string& key);
    static void RemoveSpineData(const std::string& key);
    static void RemoveSpineObject(const std::string& key);
    static void AddDontClear(const std::string& name);
    static void AddDontClear(const std::vector<std::string>& names);
    static bool IsDontClear(const std::string& name);
    static void ClearDontClear();
    static void ClearDontClear(const std::string& name);
    static void ClearDontClearAndAdd(const std::vector<std::string>& names);
    /// Forgets every table; no object is destroyed.
    static void Clear();
    static void AddBundleNameDict(const engine::AssetBundle& bundle, const std::string& name);
    /// Forgets every key registered from the bundle; templates are not destroyed.
    static void RemoveBundleNameList(const engine::AssetBundle& bundle);

    /// "SpineRoot", else "GameSpineRoot"; "SpinePrefabRoot", else "GameSpinePrefabRoot". nullptr
    /// when there is none.
    static engine::RectTransform* SpineRoot();
    static engine::RectTransform* SpinePrefabRoot();

    static std::map<std::string, SpineData>& SpineDataDicts();
    static std::map<std::string, engine::Handle<engine::SceneObject>>& SpineDicts();
    static std::map<std::string, base::Vector3>& FollowerScaleDicts();
    static std::map<std::string, base::Vector3>& SlotFollowerScaleDicts();
    static std::map<engine::ObjectId, std::vector<std::string>>& BundleNameDict();
    static std::vector<std::string>& DontClearLists();

private:
    static engine::SceneObject& BuildTemplate(engine::SkeletonDataAsset& data, engine::Texture2D* texture,
                                              const std::string& name);
    static engine::SceneObject& NewInstance(const std::string& key, const SpineData& record);
};

/// The UI skeleton of an instance; throws ArgumentError naming the object when it has none.
engine::SkeletonGraphic& SkeletonOf(engine::SceneObject& spineObj);

}  // namespace host
