#include "host/core/scene_manager.h"

#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_service.h"
#include "host/core/change_direct_scene.h"
#include "host/foundation/resource_manager.h"
#include "host/platform/vello_native_manager.h"

namespace host::Custom {

static constexpr std::string_view EmptySceneNameError = "加载目标场景失败，名称为空!";

void SceneManager::OnCreate() {
    SingletonUtils::OnCreate();
    Owner().KeepAcrossSceneLoads();
    CurScene = InitialSceneName;
}

void SceneManager::OnDestroy() {
    StopChangeSceneCor();
    SingletonUtils::OnDestroy();
}

void SceneManager::OnPause(bool paused) {
    VelloNativeManager::OnNativeFocus(!paused);
}

void SceneManager::LoadSceneDirectly(const std::string& sceneName) {
    StopChangeSceneCor();
    if (sceneName.empty()) {
        base::log::Error("{}", EmptySceneNameError);
        return;
    }
    // Replaced at the end of the frame, as the engine's replacing load does: the new scene's
    // components must not run inside this call, whose caller may go with the old scene.
    engine::Runtime::Current().LoadScene(sceneName);
    LastScene = CurScene;
    CurScene = sceneName;
}

void SceneManager::LoadScene(const std::string& sceneName, Callback luaBeginCallback,
                             LoadingCallback luaLoadingCallback, Callback sceneLoadedCallback) {
    if (sceneName.empty()) {
        base::log::Error("{}", EmptySceneNameError);
        return;
    }
    StopChangeSceneCor();
    changeSceneCor = StartRoutine(ChangeScene(sceneName, std::move(luaBeginCallback),
                                              std::move(luaLoadingCallback), std::move(sceneLoadedCallback)));
}

engine::Routine SceneManager::ChangeScene(std::string sceneName, Callback begin, LoadingCallback loading,
                                          Callback loaded) {
    co_yield engine::EndOfFrame{};
    begin.InvokeIfSet();
    // The load is kept in a local as well: a callback may stop this routine and clear the field.
    const auto load = engine::Runtime::Current().LoadSceneAsync(sceneName);
    LoadingAsync = load;
    load->SetActivationAllowed(false);
    bool activationPending = true;
    int shown = 0;
    while (true) {
        if (load->IsDone() && !activationPending && load->Progress() >= 1) {
            LastScene = CurScene;
            CurScene = sceneName;
            loaded.InvokeIfSet();
            LoadingAsync.reset();
            changeSceneCor = {};
            co_return;
        }
        const float progress = load->Progress();
        const int target = static_cast<int>(progress * 100);
        while (shown < target) {
            ++shown;
            loading.InvokeIfSet(static_cast<float>(shown) / 100);
            co_yield engine::EndOfFrame{};
        }
        if (activationPending && progress >= 0.9f) {
            load->SetActivationAllowed(true);
            activationPending = false;
        }
        // Polls at the end of the next frame, where the counting waits too: one shown percent a
        // frame, and the engine's load stage of the same frame follows at once.
        co_yield engine::EndOfFrame{};
    }
}

void SceneManager::StopChangeSceneCor() {
    if (changeSceneCor.IsRunning()) StopRoutine(changeSceneCor);
    changeSceneCor = {};
    if (LoadingAsync) {
        LoadingAsync->SetActivationAllowed(false);
        LoadingAsync.reset();
    }
}

void SceneManager::RestartToLoginScene() {
    ChangeDirectScene::SetDestSceneName("Login", [] {
        if (auto* manager = SceneManager::Instance()) manager->RemoveGameRunTimeModule();
    });
}

void SceneManager::CheckDestroyObj(const std::string& name) {
    if (auto* object = engine::SceneObject::Find(name)) engine::Runtime::Current().DestroyNow(object);
}

void SceneManager::RemoveGameRunTimeModule() {
    engine::Runtime::Current().Web().AbortAll();
    for (const char* name :
         {"GameSpineRoot", "GameSpinePrefabRoot", "LoadingScene", "MainUICamera", "GameRunTimeModule"})
        CheckDestroyObj(name);
    // The controllers' instances carry their template's name.
    for (const char* path : {"Controllers/AudioManager", "Controllers/ThinkingSdk", "Controllers/Adjust"})
        if (auto* prefab = ResourceManager::GetResource<engine::SceneObject>(path))
            CheckDestroyObj(prefab->Name());
}

}  // namespace host::Custom
