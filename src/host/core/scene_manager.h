#pragma once

#include "base/delegate.h"
#include "engine/app/scene_load.h"
#include "engine/routines/routine.h"
#include "host/foundation/singleton.h"

#include <memory>
#include <string>

namespace host::Custom {

/// How the scripts change scenes: at once, or over frames with a begin callback, a loading
/// callback that counts up one percent a frame and a loaded callback, the new scene's activation
/// held until the shown count has reached 90 %. It also forwards the app's pause and resume to
/// the native bridge and starts the in-process restart through the scene "ChangeDirectScene".
/// Lives on "GameRunTimeModule". Main thread only.
class SceneManager : public SingletonUtils<SceneManager> {
public:
    REELHOST_OBJECT(SceneManager, SingletonUtils<SceneManager>)

    using Callback = base::Delegate<void()>;
    using LoadingCallback = base::Delegate<void(float)>;

    static constexpr std::string_view InitialSceneName = "Initialize";

    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

    /// Replaces the scene at once; any asynchronous change in progress ends first, its activation
    /// held. An empty name is logged and changes nothing else.
    void LoadSceneDirectly(const std::string& sceneName);
    /// Changes the scene over frames; any callback may be empty. An empty name is logged and
    /// leaves a running change alone.
    void LoadScene(const std::string& sceneName, Callback luaBeginCallback,
                   LoadingCallback luaLoadingCallback, Callback sceneLoadedCallback);
    const std::string& GetCurSceneName() const { return CurScene; }
    /// The in-process restart: the host's persistent objects go, then "Login" starts it anew.
    void RestartToLoginScene();
    /// Aborts every web request and destroys the host's persistent objects.
    void RemoveGameRunTimeModule();

    /// Ends the running change; its load, if begun, is held back and forgotten.
    void StopChangeSceneCor();
    /// Destroys the active object of that name at once, when there is one.
    static void CheckDestroyObj(const std::string& name);

    std::string LastScene;
    std::string CurScene;
    std::shared_ptr<engine::SceneLoad> LoadingAsync;
    engine::RoutineHandle changeSceneCor;

private:
    engine::Routine ChangeScene(std::string sceneName, Callback begin, LoadingCallback loading,
                                Callback loaded);
};

}  // namespace host::Custom
