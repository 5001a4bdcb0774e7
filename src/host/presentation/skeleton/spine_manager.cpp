/*
 * Loads UI skeletons as inactive templates and plays instances of them, copied from the template
 * or taken from the object pool. LoadSpine and TryLoadSpine have BuildTemplate make the template,
 * then file it in SpineDicts and its record in SpineDataDicts under a lower-case key. PlaySpine
 * finds the record, gets an instance from NewInstance, names it after the key and activates it.
 * That name is how DestroySpine and the clearing methods find the record again, so a renamed
 * instance is cut off from them. The tables are static and shared by all callers; Clear empties
 * them.
 */
#include "host/presentation/skeleton/spine_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/app/runtime.h"
#include "engine/content/instantiate.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "host/assets/asset_manager.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/object_pool.h"
#include "host/foundation/resource_manager.h"

#include <fmt/core.h>

#include <algorithm>

namespace host {
namespace {

// The engine numbers layers only; the UI's is the fifth, as the content was authored.
constexpr int kUiLayer = 5;
constexpr std::size_t kHotResPrefix = 24;  // "assets/hotassets/hotres/"

engine::Material* SharedMaterial(const char* name) {
    return ResourceManager::GetResource<engine::Material>(name);
}

// Keeps a hit in the cache and searches again once that object is gone. A failed search is not
// kept, so a root that appears later is still found. `second` is tried only when no object is
// called `first`.
engine::RectTransform* Root(engine::Handle<engine::RectTransform>& cache, const char* first,
                            const char* second) {
    if (auto* cached = cache.TryGet()) return cached;
    auto* object = engine::SceneObject::Find(first);
    if (!object) object = engine::SceneObject::Find(second);
    auto* rect = object ? engine::ObjectCast<engine::RectTransform>(&object->GetTransform()) : nullptr;
    cache = engine::Handle<engine::RectTransform>(rect);
    return rect;
}

void Activate(engine::SceneObject& object) {
    if (!object.ActiveSelf()) object.SetActive(true);
}

// Deactivating and activating again makes the instance pick up what was just set at once.
void Refresh(engine::SceneObject& object) {
    object.SetActive(false);
    object.SetActive(true);
}

// Starts at 1 because the caller has already put animation 0 on the track. Only the final entry
// takes `lastLoop`: for idle, run and win with `lastLoop` true, run is queued without loop and win
// with it. Each queued entry gets the same delay.
void Queue(engine::AnimationState& state, const std::vector<std::string>& animations, bool lastLoop,
           float delay) {
    for (std::size_t i = 1; i < animations.size(); ++i)
        state.AddAnimation(0, animations[i], lastLoop && i + 1 == animations.size(), delay);
}

}  // namespace

// Throws instead of returning null, so callers use the result unchecked.
engine::SkeletonGraphic& SkeletonOf(engine::SceneObject& spineObj) {
    auto* graphic = spineObj.GetComponent<engine::SkeletonGraphic>();
    if (!graphic) throw base::ArgumentError(spineObj.Name() + " is not a UI skeleton");
    return *graphic;
}

// Keys are lower case: AddSpineData, HasSpineData and RemoveSpineData convert them, but code that
// searches the table directly has to call ToLowerAscii itself. Built on first use, like the tables
// below.
std::map<std::string, SpineData>& SpineManager::SpineDataDicts() {
    static std::map<std::string, SpineData> table;
    return table;
}
// Holds handles, so an entry can outlive its template; GetSpineObject then answers null.
std::map<std::string, engine::Handle<engine::SceneObject>>& SpineManager::SpineDicts() {
    static std::map<std::string, engine::Handle<engine::SceneObject>> table;
    return table;
}
std::map<std::string, base::Vector3>& SpineManager::FollowerScaleDicts() {
    static std::map<std::string, base::Vector3> table;
    return table;
}
std::map<std::string, base::Vector3>& SpineManager::SlotFollowerScaleDicts() {
    static std::map<std::string, base::Vector3> table;
    return table;
}
// Lists the keys each bundle brought in, so that RemoveBundleNameList can take them out again.
std::map<engine::ObjectId, std::vector<std::string>>& SpineManager::BundleNameDict() {
    static std::map<engine::ObjectId, std::vector<std::string>> table;
    return table;
}
std::vector<std::string>& SpineManager::DontClearLists() {
    static std::vector<std::string> list;
    return list;
}

engine::RectTransform* SpineManager::SpineRoot() {
    static engine::Handle<engine::RectTransform> cache;
    return Root(cache, "SpineRoot", "GameSpineRoot");
}

engine::RectTransform* SpineManager::SpinePrefabRoot() {
    static engine::Handle<engine::RectTransform> cache;
    return Root(cache, "SpinePrefabRoot", "GameSpinePrefabRoot");
}

engine::SceneObject& SpineManager::BuildTemplate(engine::SkeletonDataAsset& data, engine::Texture2D* texture,
                                                 const std::string& name) {
    // Thrown before anything is created, so data without animations leaves no half-built object
    // behind. The first animation becomes the starting one below, hence the check.
    if (data.Data()->animations.empty()) throw base::FormatError(data.Name() + " has no animation");
    // Without a texture the data keeps whatever texture it has.
    if (texture) {
        data.SetTexture(texture);
        if (auto* normal = SharedMaterial("Materials/SkeletonGraphicDefault"))
            normal->SetTexture("_MainTex", texture);
    }
    auto* object = engine::SceneObject::Create(name);
    // Inactive before anything is added: a template never plays.
    object->SetActive(false);
    auto& rect = engine::RectOf(*object);
    rect.SetParent(SpinePrefabRoot(), false);
    auto& graphic = object->AddComponent<engine::SkeletonGraphic>();
    graphic.SetBlendMaterial(engine::SlotBlend::Normal, SharedMaterial("Materials/SkeletonGraphicDefault"));
    graphic.SetBlendMaterial(engine::SlotBlend::Screen, SharedMaterial("Materials/SkeletonGraphicScreen"));
    graphic.SetBlendMaterial(engine::SlotBlend::Additive,
                             SharedMaterial("Materials/SkeletonGraphicAdditive"));
    graphic.SetBlendMaterial(engine::SlotBlend::Multiply,
                             SharedMaterial("Materials/SkeletonGraphicMultiply"));
    // Loop and starting animation go in before the data asset, so they are already set when the
    // graphic receives its skeleton.
    graphic.startingLoop = true;
    graphic.startingAnimation = data.Data()->animations.front().name;
    graphic.SetSkeletonDataAsset(&data);
    object->AddComponent<engine::Canvas>().SetOverrideSorting(false);
    rect.localPosition = {0, 1500, 0};
    rect.localScale = {1, 1, 1};
    // The pose fields above are written directly, so PoseWritten has to follow to announce the
    // change.
    rect.PoseWritten();
    object->layer = kUiLayer;
    return *object;
}

// Does nothing in editor mode, where PlaySpine and SpineGetAnimationDuration load by name through
// TryLoadSpine.
void SpineManager::LoadSpine(engine::AssetBundle& bundle) {
    if (BuildManager::ResMode == ResMode::Editor) return;
    for (const auto& name : bundle.GetAllAssetNames()) {
        if (name.find("/spines/") == std::string::npos || !name.ends_with(".png")) continue;
        const auto base = name.substr(0, name.find_last_of('.'));
        const auto slash = name.find_last_of('/');
        // The key is the folder below the prefix. For assets/hotassets/hotres/spines/hero/hero.png
        // the last slash is at index 35, so 11 characters from index 24 give spines/hero; the data
        // asset is hero_SkeletonData.asset in the same folder.
        const auto key =
            slash > kHotResPrefix ? name.substr(kHotResPrefix, slash - kHotResPrefix) : std::string();
        auto* texture = bundle.LoadAsset<engine::Texture2D>(name);
        auto* data = bundle.LoadAsset<engine::SkeletonDataAsset>(base + "_SkeletonData.asset");
        if (!data)
            throw base::FormatError(
                fmt::format("bundle {} lacks {}_SkeletonData.asset", bundle.Name(), base));
        auto& spine = BuildTemplate(*data, texture, key);
        AddSpineObject(key, &spine);
        AddSpineData(key,
                     {.StartAnimation = spine.GetComponent<engine::SkeletonGraphic>()->startingAnimation});
        AddBundleNameDict(bundle, key);
    }
}

// Loads once per name: a known name returns at once. The name spines/hero has the leaf /hero,
// which gives spines/hero/hero.png and spines/hero/hero_SkeletonData.asset. A missing picture is
// tolerated, while missing data throws, and so does a missing asset manager, since it leaves
// `data` null.
void SpineManager::TryLoadSpine(const std::string& spineName) {
    if (HasSpineData(spineName)) return;
    const auto slash = spineName.find_last_of('/');
    if (slash == std::string::npos) throw base::ArgumentError(spineName + " has no '/'");
    const auto leaf = spineName.substr(slash);
    auto* manager = AssetManager::Instance();
    auto* texture = manager ? engine::ObjectCast<engine::Texture2D>(manager->GetAsset(
                                  spineName + leaf + ".png", engine::Texture2D::StaticType()))
                            : nullptr;
    auto* data = manager
                     ? engine::ObjectCast<engine::SkeletonDataAsset>(manager->GetAsset(
                           spineName + leaf + "_SkeletonData.asset", engine::SkeletonDataAsset::StaticType()))
                     : nullptr;
    if (!data) throw base::ArgumentError(fmt::format("no skeleton data for {}", spineName));
    auto& spine = BuildTemplate(*data, texture, spineName);
    AddSpineObject(spineName, &spine);
    AddSpineData(spineName,
                 {.StartAnimation = spine.GetComponent<engine::SkeletonGraphic>()->startingAnimation});
}

// `UsingPool` picks the source: the pool is asked by key, otherwise the template is copied. Name,
// parent, pose and activation are left to the caller.
engine::SceneObject& SpineManager::NewInstance(const std::string& key, const SpineData& record) {
    if (record.UsingPool) {
        if (auto* pooled = ObjectPool::GetObject(key, false)) return *pooled;
        throw base::ArgumentError(fmt::format("the pool has no template {}", key));
    }
    auto* spine = GetSpineObject(key);
    // GetSpineObject throws for a key never registered, so null here means that the template was
    // registered and is gone.
    if (!spine) throw base::DestroyedError(fmt::format("the template {} has been destroyed", key));
    return engine::Instantiate(*spine, nullptr);
}

engine::SceneObject& SpineManager::PlaySpine(const std::string& spineName, base::Vector3 position,
                                             engine::Transform* parent, std::int32_t childIndex, bool loop,
                                             float alpha, std::int32_t order) {
    // Editor loading gets the name in the caller's own case; the tables are then searched in lower
    // case.
    if (BuildManager::ResMode == ResMode::Editor) TryLoadSpine(spineName);
    const auto key = base::ToLowerAscii(spineName);
    const auto found = SpineDataDicts().find(key);
    if (found == SpineDataDicts().end()) throw base::ArgumentError(fmt::format("key not found: {}", key));
    auto& spine = NewInstance(key, found->second);
    spine.SetName(key);
    auto& transform = spine.GetTransform();
    // Without a parent the spine goes under SpineRoot, the only place where ClearSpineObjects and
    // ShowSpineObjects search.
    transform.SetParent(parent ? parent : SpineRoot(), true);
    if (childIndex != -1) transform.SetSiblingIndex(childIndex);
    // The position is set first and the local z flattened afterwards, so the spine ends in its
    // parent's plane whatever z the caller passed.
    transform.SetPosition(position);
    transform.localPosition.z = 0;
    transform.localScale = {1, 1, 1};
    transform.PoseWritten();
    auto& graphic = SkeletonOf(spine);
    graphic.startingLoop = loop;
    auto color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
    // -1 means that no order is asked for, so it cannot serve as a real sorting order.
    if (order != -1) {
        if (auto* canvas = spine.GetComponent<engine::Canvas>()) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(order);
        }
    }
    // Activated last, when parent, pose, loop, colour and order are all set.
    spine.SetActive(true);
    return spine;
}

engine::SceneObject& SpineManager::PlaySpine(const std::string& spineName, const std::string& animation,
                                             base::Vector3 position, engine::Transform* parent,
                                             std::int32_t childIndex, bool loop, float alpha,
                                             std::int32_t order) {
    auto& spine = PlaySpine(spineName, position, parent, childIndex, loop, alpha, order);
    SkeletonOf(spine).RequireAnimationState().SetAnimation(0, animation, loop);
    return spine;
}

engine::SceneObject& SpineManager::SpinePlayAnimations(const std::string& spineName,
                                                       const std::vector<std::string>& animations,
                                                       base::Vector3 position, engine::Transform* parent,
                                                       std::int32_t childIndex, bool lastAnimationLoop,
                                                       float delay, float alpha, std::int32_t order) {
    // Checked first because `animations[0]` is read below; an empty list fails before a spine is
    // made.
    if (animations.empty()) throw base::ArgumentError("SpinePlayAnimations needs at least one animation");
    auto& spine = PlaySpine(spineName, animations[0], position, parent, childIndex, false, alpha, order);
    Queue(SkeletonOf(spine).RequireAnimationState(), animations, lastAnimationLoop, delay);
    Refresh(spine);
    return spine;
}

void SpineManager::SpinePlayAnimations(engine::SceneObject& spineObj,
                                       const std::vector<std::string>& animations, bool lastAnimationLoop,
                                       float delay) {
    if (animations.empty()) throw base::ArgumentError("SpinePlayAnimations needs at least one animation");
    Activate(spineObj);
    auto& state = SkeletonOf(spineObj).RequireAnimationState();
    state.SetAnimation(0, animations[0], false);
    Queue(state, animations, lastAnimationLoop, delay);
    Refresh(spineObj);
}

void SpineManager::SpinePlayAnimation(engine::SceneObject& spineObj, const std::string& animation,
                                      bool loop) {
    Activate(spineObj);
    SkeletonOf(spineObj).RequireAnimationState().SetAnimation(0, animation, loop);
    Refresh(spineObj);
}

void SpineManager::SpinePlayAnimation(engine::SceneObject& spineObj, const std::string& animation,
                                      base::Vector3 position, bool loop) {
    Activate(spineObj);
    SkeletonOf(spineObj).RequireAnimationState().SetAnimation(0, animation, loop);
    auto& transform = spineObj.GetTransform();
    transform.SetPosition(position);
    transform.localPosition.z = 0;
    transform.PoseWritten();
    Refresh(spineObj);
}

// Queues on track 0 and does without Refresh, so the animation now playing goes on.
void SpineManager::AddAniamtion(engine::SceneObject& spineObj, const std::string& animation, bool loop,
                                float delay) {
    Activate(spineObj);
    SkeletonOf(spineObj).RequireAnimationState().AddAnimation(0, animation, loop, delay);
}

// Pausing sets the graphic's time scale to 0 but also activates the spine, so a hidden one
// appears, frozen.
void SpineManager::PausedSpine(engine::SceneObject& spineObj) {
    Activate(spineObj);
    SkeletonOf(spineObj).timeScale = 0;
}

// Sets 1, not the time scale the spine had before the pause.
void SpineManager::ResumeSpine(engine::SceneObject& spineObj) {
    Activate(spineObj);
    SkeletonOf(spineObj).timeScale = 1;
}

// With -1 the spine is still activated, but its sorting is left alone.
void SpineManager::SpineSetOrder(engine::SceneObject& spineObj, std::int32_t order) {
    Activate(spineObj);
    if (order == -1) return;
    if (auto* canvas = spineObj.GetComponent<engine::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
    }
}

// Unlike the methods above it does not activate the spine, so a hidden one stays hidden.
void SpineManager::SpineSetAlpha(engine::SceneObject& spineObj, float alpha) {
    auto& graphic = SkeletonOf(spineObj);
    auto color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

void SpineManager::SpineDoAlpha(engine::SceneObject& spineObj, float endAlpha, float duration,
                                base::Delegate<void()> onComplete) {
    // The tween may run on after the graphic is destroyed, so both callbacks hold a handle: the
    // getter then returns a default colour and the setter does nothing.
    const engine::Handle<engine::SkeletonGraphic> graphic(&SkeletonOf(spineObj));
    auto tween = engine::TweenSystem::Current()
                     .ToAlpha([graphic] { return graphic ? graphic->GetColor() : base::Color{}; },
                              [graphic](base::Color color) {
                                  if (auto* live = graphic.TryGet()) live->SetColor(color);
                              },
                              endAlpha, duration)
                     .SetTarget(engine::TweenTarget::Of(*graphic));
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

// The start alpha is set first because the tween's getter reads the graphic's current colour.
void SpineManager::SpineDoAlpha(engine::SceneObject& spineObj, float startAlpha, float endAlpha,
                                float duration, base::Delegate<void()> onComplete) {
    SpineSetAlpha(spineObj, startAlpha);
    SpineDoAlpha(spineObj, endAlpha, duration, std::move(onComplete));
}

void SpineManager::Play3DSpine(engine::Transform* spineObj, const std::string& folder,
                               const std::string& spineName, const std::string& clipName, bool isLoop) {
    // A null transform or an empty name is ignored, but a name with no data behind it throws.
    if (!spineObj || spineName.empty()) return;
    auto& object = spineObj->Owner();
    auto* renderer = object.GetComponent<engine::SkeletonRenderer>();
    if (!renderer) renderer = &object.AddComponent<engine::SkeletonRenderer>();
    auto* manager = AssetManager::Instance();
    const auto path = folder + "/" + spineName;
    auto* data = manager ? engine::ObjectCast<engine::SkeletonDataAsset>(manager->GetAsset(
                               path + "_SkeletonData.asset", engine::SkeletonDataAsset::StaticType()))
                         : nullptr;
    if (!data) throw base::ArgumentError(fmt::format("no skeleton data for {}", path));
    // The atlas travels beside the data; a skeleton first met here has not been given it yet.
    if (!data->Texture())
        data->SetTexture(engine::ObjectCast<engine::Texture2D>(
            manager->GetAsset(path + ".png", engine::Texture2D::StaticType())));
    // The same data again keeps the pose and the queue, so that the clip queues behind them.
    if (renderer->GetSkeletonDataAsset() != data) renderer->SetSkeletonDataAsset(data);
    renderer->RequireAnimationState().AddAnimation(0, clipName, isLoop, 0);
}

// The mix is stored with the data asset, so it holds for other spines that use the same asset too.
void SpineManager::SetSpineMix(engine::SceneObject& spineObj, const std::string& fromName,
                               const std::string& toName, float duration) {
    auto* asset = SkeletonOf(spineObj).GetSkeletonDataAsset();
    if (!asset) throw base::ArgumentError(spineObj.Name() + " has no skeleton data");
    asset->StateData()->SetMix(fromName, toName, duration);
}

float SpineManager::SpineGetAnimationDuration(engine::SceneObject& spineObj, const std::string& animation) {
    auto* asset = SkeletonOf(spineObj).GetSkeletonDataAsset();
    if (!asset) throw base::ArgumentError(spineObj.Name() + " has no skeleton data");
    const auto* found = asset->Data()->FindAnimation(animation);
    if (!found)
        throw base::ArgumentError(fmt::format("{} has no animation \"{}\"", spineObj.Name(), animation));
    return found->duration;
}

// Needs an instance to read the duration from, so it makes one and afterwards hands it to
// DestroySpine if pooled or destroys it otherwise. An unknown spine answers 0 with a warning,
// though in editor mode TryLoadSpine throws first if the data cannot be loaded.
float SpineManager::SpineGetAnimationDuration(const std::string& spineName, const std::string& animation) {
    if (BuildManager::ResMode == ResMode::Editor) TryLoadSpine(spineName);
    const auto key = base::ToLowerAscii(spineName);
    if (!HasSpineData(key)) {
        base::log::Warning("SpineManager SpineGetAnimationDuration SpineDataDict not contains Key: {0}", key);
        return 0;
    }
    const auto& record = SpineDataDicts()[key];
    auto& spine = NewInstance(key, record);
    const float duration = SpineGetAnimationDuration(spine, animation);
    if (record.UsingPool) {
        DestroySpine(spine, false);
    } else {
        engine::Runtime::Current().Destroy(&spine);
    }
    return duration;
}

// The instance's name decides what happens. A protected name is left alone unless `force` is set,
// and a name without a record only brings a warning, even with `force`. Unpooled instances are
// destroyed; pooled ones are switched off, put back on their starting animation and returned to
// the pool.
void SpineManager::DestroySpine(engine::SceneObject& spineObject, bool force) {
    if (!force && IsDontClear(spineObject.Name())) return;
    if (!HasSpineData(spineObject.Name())) {
        base::log::Warning("SpineManager DestroySpine SpineDataDict not contains Key: {0}",
                           spineObject.Name());
        return;
    }
    if (!SpineDataDicts()[base::ToLowerAscii(spineObject.Name())].UsingPool) {
        engine::Runtime::Current().Destroy(&spineObject);
        return;
    }
    spineObject.SetActive(false);
    auto& graphic = SkeletonOf(spineObject);
    // Track 0 is reset before the return, so the pool does not keep the instance on the last
    // animation played.
    graphic.RequireAnimationState().SetAnimation(0, graphic.startingAnimation, graphic.startingLoop);
    ObjectPool::RecycleObject(spineObject);
}

template <class Visit>
static void EachInstance(Visit visit) {
    // Only direct children of SpineRoot are visited; spines played under another parent are not
    // reached.
    auto* root = SpineManager::SpineRoot();
    if (!root) return;
    // Last to first, by handle: a visit may destroy or move the child.
    std::vector<engine::Handle<engine::SceneObject>> children;
    for (auto* child : root->Children()) children.emplace_back(&child->Owner());
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* child = it->TryGet(); child && !child->IsDestroying()) visit(*child);
}

// Protected names are spared either way. Forcing destroys pooled instances instead of returning
// them, and also children whose name has no record, which DestroySpine would leave.
void SpineManager::ClearSpineObjects(bool forceDestroy) {
    EachInstance([&](engine::SceneObject& child) {
        if (IsDontClear(child.Name())) return;
        if (forceDestroy) {
            engine::Runtime::Current().Destroy(&child);
        } else {
            DestroySpine(child, false);
        }
    });
}

// PlaySpine names instances by their lower-case key, so one comparison finds each instance of the
// spine. Protected names survive, because DestroySpine is called without force.
void SpineManager::ClearSpineObjects(const std::string& name) {
    const auto key = base::ToLowerAscii(name);
    EachInstance([&](engine::SceneObject& child) {
        if (child.Name() == key) DestroySpine(child, false);
    });
}

void SpineManager::ShowSpineObjects(bool show, const std::string& name) {
    const auto key = base::ToLowerAscii(name);
    EachInstance([&](engine::SceneObject& child) {
        if (child.Name() == key) child.SetActive(show);
    });
}

bool SpineManager::HasSpineData(const std::string& key) {
    return SpineDataDicts().contains(base::ToLowerAscii(key));
}

bool SpineManager::HasSpineObject(const std::string& key) {
    return SpineDicts().contains(base::ToLowerAscii(key));
}

// The first record for a key stays; a later one is ignored until RemoveSpineData or Clear has run.
void SpineManager::AddSpineData(const std::string& key, const SpineData& data) {
    SpineDataDicts().try_emplace(base::ToLowerAscii(key), data);
}

void SpineManager::AddSpineObject(const std::string& key, engine::SceneObject* object) {
    SpineDicts().try_emplace(base::ToLowerAscii(key), engine::Handle<engine::SceneObject>(object));
}

// The two failures differ: an unknown key throws, a destroyed template gives null.
engine::SceneObject* SpineManager::GetSpineObject(const std::string& key) {
    const auto found = SpineDicts().find(base::ToLowerAscii(key));
    if (found == SpineDicts().end()) throw base::ArgumentError(fmt::format("key not found: {}", key));
    return found->second.TryGet();
}

void SpineManager::RemoveSpineData(const std::string& key) {
    SpineDataDicts().erase(base::ToLowerAscii(key));
}

void SpineManager::RemoveSpineObject(const std::string& key) {
    SpineDicts().erase(base::ToLowerAscii(key));
}

// Hero and hero share one entry, because the name is lowered before the search for duplicates.
void SpineManager::AddDontClear(const std::string& name) {
    auto key = base::ToLowerAscii(name);
    auto& list = DontClearLists();
    if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(std::move(key));
}

void SpineManager::AddDontClear(const std::vector<std::string>& names) {
    for (const auto& name : names) AddDontClear(name);
}

bool SpineManager::IsDontClear(const std::string& name) {
    const auto& list = DontClearLists();
    return std::find(list.begin(), list.end(), base::ToLowerAscii(name)) != list.end();
}

void SpineManager::ClearDontClear() {
    DontClearLists().clear();
}

void SpineManager::ClearDontClear(const std::string& name) {
    std::erase(DontClearLists(), base::ToLowerAscii(name));
}

// `names` must not be the list that DontClearLists returns, which is emptied before `names` is
// read.
void SpineManager::ClearDontClearAndAdd(const std::vector<std::string>& names) {
    ClearDontClear();
    AddDontClear(names);
}

// Empties the tables but destroys no scene objects; DestroySpine then has no record for instances
// still standing and only warns about them.
void SpineManager::Clear() {
    SpineDataDicts().clear();
    SpineDicts().clear();
    BundleNameDict().clear();
    FollowerScaleDicts().clear();
    SlotFollowerScaleDicts().clear();
    DontClearLists().clear();
}

void SpineManager::AddBundleNameDict(const engine::AssetBundle& bundle, const std::string& name) {
    BundleNameDict()[bundle.Id()].push_back(name);
}

// Takes out the keys that AddBundleNameDict recorded for the bundle; an unknown bundle is ignored.
// Erasing a key that is already gone does nothing, so a key listed twice does no harm.
void SpineManager::RemoveBundleNameList(const engine::AssetBundle& bundle) {
    const auto found = BundleNameDict().find(bundle.Id());
    if (found == BundleNameDict().end()) return;
    for (const auto& key : found->second) {
        RemoveSpineObject(key);
        RemoveSpineData(key);
    }
    // Erased after the loop, because the loop reads the list held in this entry.
    BundleNameDict().erase(found);
}

}  // namespace host
