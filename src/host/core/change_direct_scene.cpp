#include "host/core/change_direct_scene.h"

#include "base/log.h"
#include "engine/app/runtime.h"
#include "host/core/scene_manager.h"

namespace host::Custom {

void ChangeDirectScene::SetDestSceneName(std::string destSceneName, std::function<void()> releaseAction) {
    sDestSceneName = std::move(destSceneName);
    sReleaseFunc = std::move(releaseAction);
    if (auto* manager = SceneManager::Instance()) manager->LoadSceneDirectly(std::string(SceneName));
}

void ChangeDirectScene::OnEnable() {
    // Routines need a live component, so the change starts with the first enable after creation.
    if (changing) return;
    changing = true;
    StartRoutine(Change());
}

engine::Routine ChangeDirectScene::Change() {
    // A copy: the release step may store a new one for a later visit.
    if (const auto release = sReleaseFunc) {
        try {
            release();
        } catch (const std::exception& e) {
            base::log::Error("the release before scene {} failed: {}", sDestSceneName, e.what());
        }
    }
    co_yield engine::EndOfFrame{};
    // Released objects and their assets go with their destruction; the engine keeps no pool of
    // unreferenced assets to sweep, so one frame is all this step waits.
    co_yield engine::NextFrame{};
    // The scripts' environment went with the release step; there is no other managed heap to collect.
    engine::Runtime::Current().LoadScene(sDestSceneName);
}

}  // namespace host::Custom
