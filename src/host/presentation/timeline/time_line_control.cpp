/*
 * Keeps the process-wide state through which scripts and timeline clips reach each other. The
 * accessors work on a single registry behind State(): scripts fill it, and clip behaviours read it
 * when they play or when their graph starts. A callback or object therefore has to be set before
 * the clip that needs it runs. Clear() empties part of the registry and destroys the objects still
 * alive in it.
 */
#include "host/presentation/timeline/time_line_control.h"

#include "engine/app/runtime.h"
#include "host/presentation/camera/shake_camera.h"

namespace host {
namespace {

// Objects are held as handles, so one destroyed elsewhere reads back as nullptr instead of
// dangling.
struct Registry {
    TimeLineControl::PauseCallback timePuseCallback;
    TimeLineControl::SpriteRenderCallback tlSpriteRenderCallback;
    std::vector<std::int32_t> specialIndexes;
    std::map<std::int32_t, engine::Handle<engine::SceneObject>> dynamicObj;
    TimeLineControl::AnimObjCallback getAnimObjCallback;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void TimeLineControl::SetSpcialIndex(std::int32_t index) {
    State().specialIndexes.push_back(index);
}

// Hands out the live list, not a copy: edits made through the reference change what the hide clip
// tests.
std::vector<std::int32_t>& TimeLineControl::GetSpcialIndex() {
    return State().specialIndexes;
}

void TimeLineControl::SetAnimObjCallback(AnimObjCallback callback) {
    State().getAnimObjCallback = std::move(callback);
}

TimeLineControl::AnimObjCallback TimeLineControl::GetAnimObjCallback() {
    return State().getAnimObjCallback;
}

void TimeLineControl::SetTagetGameObject(std::int32_t index, engine::SceneObject* object) {
    State().dynamicObj[index] = object;
}

engine::SceneObject* TimeLineControl::GetTargetGameObjet(std::int32_t index) {
    const auto& objects = State().dynamicObj;
    // Uses find because operator[] would insert an entry for an unknown index.
    const auto found = objects.find(index);
    return found == objects.end() ? nullptr : found->second.TryGet();
}

void TimeLineControl::SetTimeLinePuseCallback(PauseCallback callback) {
    State().timePuseCallback = std::move(callback);
}

TimeLineControl::PauseCallback TimeLineControl::GetTimeLinePuseCallback() {
    return State().timePuseCallback;
}

void TimeLineControl::RegisterTimeLineCallback(SpriteRenderCallback callback) {
    State().tlSpriteRenderCallback = std::move(callback);
}

TimeLineControl::SpriteRenderCallback TimeLineControl::GetTimelineSpriteRenderCallback() {
    return State().tlSpriteRenderCallback;
}

void TimeLineControl::DoCameraShake() {
    if (auto* shake = ShakeCamera::Instance()) shake->DoShake();
}

void TimeLineControl::Clear() {
    auto& state = State();
    // Taken out first: destroying an object may run script code that hands in another.
    const auto objects = std::exchange(state.dynamicObj, {});
    // TryGet skips objects that are already gone, and the runtime is checked again before each
    // Destroy.
    for (const auto& [index, object] : objects)
        if (auto* live = object.TryGet(); live && engine::Runtime::Exists())
            engine::Runtime::Current().Destroy(live);
    state.timePuseCallback = {};
    state.tlSpriteRenderCallback = {};
}

}  // namespace host
