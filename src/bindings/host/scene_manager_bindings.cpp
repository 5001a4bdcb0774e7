#include "bindings/host/host_bindings.h"
#include "host/core/change_direct_scene.h"
#include "host/core/scene_manager.h"
#include "host/foundation/script_handles.h"
#include "lua/delegate_convert.h"

namespace bindings {
namespace {

using host::Custom::ChangeDirectScene;
using host::Custom::SceneManager;
using host::Custom::SceneRootMonobehaviour;

SceneManager* Instance() {
    return SceneManager::Instance();
}
void LoadScene(SceneManager& m, const std::string& name, SceneManager::Callback begin,
               SceneManager::LoadingCallback loading, SceneManager::Callback loaded) {
    m.LoadScene(name, std::move(begin), std::move(loading), std::move(loaded));
}
std::string GetCurSceneName(SceneManager& m) {
    return m.GetCurSceneName();
}
void Create(SceneManager& m) {
    m.OnCreate();
}
void Destroy(SceneManager& m) {
    m.OnDestroy();
}
void SetDestSceneName(std::string name, const base::Delegate<void()>& release) {
    std::function<void()> action;
    if (release) action = [release] { release(); };
    ChangeDirectScene::SetDestSceneName(std::move(name), std::move(action));
}
engine::Transform* CarStart(SceneRootMonobehaviour& root) {
    return root.carStart.Get();
}
engine::Transform* CarEnd(SceneRootMonobehaviour& root) {
    return root.carEnd.Get();
}
engine::Transform* BoartStart(SceneRootMonobehaviour& root) {
    return root.boartStart.Get();
}
engine::SceneObject* GetWaterObject(SceneRootMonobehaviour& root) {
    return root.GetWaterObject();
}

}  // namespace

void BindSceneManager(lua::Namespace& host) {
    host::RegisterEngineClass<SceneManager>();
    host::RegisterEngineClass<ChangeDirectScene>();
    host::RegisterEngineClass<SceneRootMonobehaviour>();
    auto custom = host.Namespace("Custom");
    custom.Class<SceneManager, engine::Component>("SceneManager")
        .StaticProperty<&Instance>("Instance")
        .Field<&SceneManager::LastScene>("LastScene")
        .Field<&SceneManager::CurScene>("CurScene")
        .Method<&SceneManager::LoadSceneDirectly>("LoadSceneDirectly")
        .Method<&LoadScene>("LoadScene")
        .Method<&GetCurSceneName>("GetCurSceneName")
        .Method<&SceneManager::RestartToLoginScene>("RestartToLoginScene")
        .Method<&SceneManager::RemoveGameRunTimeModule>("RemoveGameRunTimeModule")
        .Method<&Create>("Awake")
        .Method<&Destroy>("OnDestroy");
    custom.Class<ChangeDirectScene, engine::Component>("ChangeDirectScene")
        .StaticProperty<&ChangeDirectScene::sDestSceneName>("sDestSceneName")
        .Static<&SetDestSceneName>("SetDestSceneName");
    host.Class<SceneRootMonobehaviour, engine::Component>("SceneRootMonobehaviour")
        .Property<&CarStart>("carStart")
        .Property<&CarEnd>("carEnd")
        .Property<&BoartStart>("boartStart")
        .Method<&GetWaterObject>("GetWaterObject");
}

}  // namespace bindings
