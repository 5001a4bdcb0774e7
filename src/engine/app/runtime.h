#pragma once

#include "engine/app/clock.h"
#include "engine/app/scene_load.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class SceneObject;
class WebService;

/// Stages of a frame where other engine parts plug in their work. `FixedStep` runs once per
/// fixed step, after the fixed updates of the components.
enum class FrameStage { Input, WebCompletions, Animation, Drawing, FixedStep, Count };

/// The engine's frame loop and the owner of its scenes. One exists while the engine runs; it is
/// made by the player (or a test) and reached through `Runtime::Current()`.
///
/// A frame: input, web completions, starts, physics steps, updates, routines, tweens and
/// animation, late updates, drawing, end-of-frame routines, deferred destruction, scene loads.
class Runtime {
public:
    explicit Runtime(const Clock& clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    const Clock& GetClock() const { return clock; }

    /// Runs one frame with the time that passed on the clock since the last one.
    void Step();

    void AddFrameHook(FrameStage stage, std::function<void()> hook);

    // Time, as the scripts see it.
    std::int64_t FrameCount() const { return frameCount; }
    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float value) { timeScale = value < 0 ? 0 : value; }
    double GameTime() const { return gameTime; }
    /// Seconds since the runtime started, unscaled.
    double RealTime() const;
    float FixedDeltaTime() const { return fixedDeltaTime; }
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int value) { targetFrameRate = value; }

    // Scenes.
    Scene& ActiveScene();
    /// The scene of objects that survive scene loads.
    Scene& KeptScene();
    std::vector<Scene*> LoadedScenes();
    /// How a scene's objects are made from its name; throws when there is no such scene.
    using SceneBuilder = std::function<void(const std::string& name, Scene& scene)>;
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder = std::move(builder); }
    /// Replaces every loaded scene but the kept one at the end of this frame.
    void LoadScene(std::string name);
    /// Replaces the scenes now; the scene-loaded calls follow.
    void LoadSceneNow(const std::string& name);
    /// Starts a replacing load that runs over frames; see SceneLoad for its progress and held
    /// activation. An unknown name is reported when the load activates, and the load ends done.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name);

    // Lifetime.
    /// Asks for destruction at the end of the frame. Destroying a destroyed object does nothing.
    void Destroy(Object* object);
    /// Destroys at once, with the disable and destroy calls of every component it takes along.
    /// A transform alone is left as it is: it goes with its scene object.
    void DestroyNow(Object* object);

    /// The pause calls to every component; on pausing, then the preferences are written to disk
    /// if they changed, since a paused app may be ended without another call.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    /// Asks the loop to end; `QuitRequested()` tells the player.
    void Quit(int code);
    bool QuitRequested() const { return quitRequested; }
    int ExitCode() const { return exitCode; }
    /// The quit calls to every component, then every scene destroyed.
    void Shutdown();

    RoutineScheduler& Routines() { return routines; }
    /// The engine's web client; its completions arrive in the frame's web stage.
    WebService& Web() { return *web; }

    // Used by scene objects and components.
    void OnComponentLive(Component& component, bool live);
    void QueueStart(Component& component);
    /// Takes the component out of every pass at once, without the disable call.
    void Unlist(Component& component);
    void ForgetComponent(Component& component);

    /// Runs a component callback, logging an exception instead of letting it end the frame.
    static void Guard(Component& component, const char* callback, void (Component::*call)());

private:
    struct PhaseList {
        // A component that leaves mid-pass leaves a null behind, so that the pass's indices hold;
        // the list is closed up after the pass.
        std::vector<Component*> items;
        bool holes = false;
    };
    template <void (Component::*Call)()>
    void RunPhase(Phase phase);
    void RunStarts();
    void RunDestruction();
    void Broadcast(const std::function<void(Component&)>& call);
    void DestroySceneObjects(Scene& scene);
    static void MarkDestroying(Object& object);
    void DestroySceneObjectNow(SceneObject& object);
    void RunSceneLoads();
    void ReplaceScenes(const std::string& name, std::uint64_t order);
    void DestroyComponentNow(Component& component);

    const Clock& clock;
    double startSeconds;
    double lastSeconds;
    std::int64_t frameCount = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
    // A frame after a stall (a breakpoint, the app in the background) counts as this much game
    // time at most, so that timers and physics do not leap.
    float maximumDeltaTime = 1.0f / 3.0f;
    double gameTime = 0, fixedTime = 0;
    int targetFrameRate = 60;
    bool paused = false, quitRequested = false, shutDown = false;
    int exitCode = 0;

    PhaseList phases[static_cast<int>(Phase::Count)];
    std::vector<Handle<Component>> pendingStarts;
    // By id: an object queued here may be destroyed at once before its turn comes.
    std::vector<ObjectId> pendingDestruction;
    std::vector<std::function<void()>> hooks[static_cast<int>(FrameStage::Count)];
    RoutineScheduler routines;
    std::unique_ptr<WebService> web;

    std::vector<std::unique_ptr<Scene>> scenes;  // the first is active
    std::unique_ptr<Scene> keptScene;
    SceneBuilder sceneBuilder;
    std::string sceneToLoad;
    std::vector<std::shared_ptr<SceneLoad>> sceneLoads;  // in the order they were asked for
    std::uint64_t loadOrder = 0;
};

/// The running engine's one `System`, made on first use: a frame hook owns it and calls
/// `tick(system, runtime)` at `stage`, so it lives exactly as long as the runtime that drives it.
/// `current` is the system's own pointer to the one made, which its destructor clears.
template <class System, class Tick>
System& FrameHookSystem(System*& current, FrameStage stage, Tick tick) {
    if (current) return *current;
    Runtime& runtime = Runtime::Current();
    auto system = std::make_shared<System>();
    runtime.AddFrameHook(stage, [system, &runtime, tick] { tick(*system, runtime); });
    current = system.get();
    return *system;
}

}  // namespace engine
