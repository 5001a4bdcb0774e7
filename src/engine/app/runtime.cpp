/*
 * Drives the engine frame by frame and owns the loaded scenes. Step() advances the clocks, then
 * runs hooks, starts, fixed steps, updates, routines and drawing in a fixed order, and leaves
 * destruction and scene changes to the end of the frame. Components sit in one list per phase and
 * remember their slot in each; leaving a list empties the slot, and the next pass closes the gaps.
 * Callbacks can destroy objects at many points, so work that outlasts a callback holds handles or
 * ids and looks them up again. Exceptions from callbacks are mostly logged where they occur, so
 * that the frame goes on.
 */
#include "engine/app/runtime.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/device/platform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_service.h"

#include <algorithm>
#include <utility>

namespace engine {

static Runtime* current = nullptr;

Runtime::Runtime(const Clock& clock) : clock(clock) {
    if (current) throw base::ArgumentError("only one engine runtime may exist at a time");
    current = this;
    // Both start at the same reading, so the first frame's delta is the time since construction.
    startSeconds = lastSeconds = clock.MonotonicSeconds();
    scenes.push_back(std::make_unique<Scene>("Untitled"));
    keptScene = std::make_unique<Scene>("DontDestroyOnLoad");
    web = std::make_unique<WebService>();
}

// `current` is cleared last, so that callbacks run by the teardown can still reach the runtime
// through Current().
Runtime::~Runtime() {
    Shutdown();
    web->Shutdown();
    ObjectTable::DeleteAll();
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) throw base::Error("the engine runtime is not running");
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

// Taken straight from the clock, so neither the time scale nor the cap on a frame's delta affects
// it.
double Runtime::RealTime() const {
    return clock.MonotonicSeconds() - startSeconds;
}

void Runtime::AddFrameHook(FrameStage stage, std::function<void()> hook) {
    hooks[static_cast<int>(stage)].push_back(std::move(hook));
}

// Contains a failure to one component, so that the caller's loop reaches the others. It takes
// callbacks without arguments; OnPause and OnFocus have try blocks of their own.
void Runtime::Guard(Component& component, const char* callback, void (Component::*call)()) {
    try {
        (component.*call)();
    } catch (const std::exception& e) {
        base::log::Error("{} ({}) {}: {}", component.Owner().Name(), component.Type().name, callback,
                         e.what());
    }
}

void Runtime::Step() {
    const double now = clock.MonotonicSeconds();
    // A clock that went backwards counts as no time passed.
    unscaledDeltaTime = static_cast<float>(std::max(0.0, now - lastSeconds));
    lastSeconds = now;
    // The cap applies to game time alone. With a maximum of 0.1 and a scale of 0.5, a 2-second
    // stall gives an unscaled delta of 2 and a game delta of 0.05.
    const float clamped = std::min(unscaledDeltaTime, maximumDeltaTime);
    deltaTime = clamped * timeScale;
    gameTime += deltaTime;
    ++frameCount;

    // The try block is inside the loop, so a failing hook does not keep the later hooks of its
    // stage from running.
    const auto runHooks = [&](FrameStage stage) {
        for (auto& hook : hooks[static_cast<int>(stage)]) {
            try {
                hook();
            } catch (const std::exception& e) {
                base::log::Error("frame stage {} failed: {}", static_cast<int>(stage), e.what());
            }
        }
    };
    runHooks(FrameStage::Input);
    runHooks(FrameStage::WebCompletions);
    try {
        web->Pump();
    } catch (const std::exception& e) {
        base::log::Error("web completions failed: {}", e.what());
    }
    // Before any update phase, so that a component queued by now has OnStart ahead of its first
    // update in this frame.
    RunStarts();
    // Fixed steps catch up with game time, at most a few per frame so that a long stall does not
    // turn into a spiral of steps.
    int steps = 0;
    // With a step of 0.02 and game time 0.05 ahead, two steps run and 0.01 carries over to the
    // next frame. The check for a positive step matters because a step of 0 would never catch up
    // and would use all eight rounds in every frame.
    while (fixedTime + fixedDeltaTime <= gameTime && steps < 8 && fixedDeltaTime > 0) {
        fixedTime += fixedDeltaTime;
        ++steps;
        RunPhase<&Component::OnFixedUpdate>(Phase::FixedUpdate);
        runHooks(FrameStage::FixedStep);
        routines.RunFixedStep(frameCount, gameTime, RealTime());
    }
    // At the cap the remaining backlog is dropped; otherwise the following frames would run eight
    // steps each until they had worked it off.
    if (steps == 8) fixedTime = gameTime;
    RunPhase<&Component::OnUpdate>(Phase::Update);
    routines.RunFrame(frameCount, gameTime, RealTime());
    // Animation comes between the two updates, so OnLateUpdate sees the result of the animation
    // hooks, and drawing sees the result of both.
    runHooks(FrameStage::Animation);
    RunPhase<&Component::OnLateUpdate>(Phase::LateUpdate);
    runHooks(FrameStage::Drawing);
    routines.RunEndOfFrame(frameCount, gameTime, RealTime());
    RunDestruction();
    if (!sceneToLoad.empty()) {
        // The request is cleared before loading, so a LoadScene call made during the load is kept
        // for the next frame.
        const auto name = std::exchange(sceneToLoad, {});
        try {
            LoadSceneNow(name);
        } catch (const std::exception& e) {
            base::log::Error("scene {} did not load: {}", name, e.what());
        }
    }
    RunSceneLoads();
}

template <void (Component::*Call)()>
void Runtime::RunPhase(Phase phase) {
    // The loop below goes by index because a callback may append to the list and move its storage;
    // emptied slots keep the other indices steady until the pass is over.
    auto& list = phases[static_cast<int>(phase)];
    // Counted first: a component that joins during the pass has its first call next frame.
    const std::size_t count = list.items.size();
    std::size_t i = 0;
    // One try block around the whole pass keeps the common path a plain loop of virtual calls;
    // after a failure the pass goes on with the next component.
    while (i < count) {
        try {
            for (; i < count; ++i) {
                // Components that are being destroyed have left the list already.
                if (Component* component = list.items[i]) (component->*Call)();
            }
        } catch (const std::exception& e) {
            // Null when the component left the list during its own call, before it threw; hence
            // the "?" fallbacks.
            const Component* failed = list.items[i];
            base::log::Error("{} ({}) update: {}", failed ? failed->Owner().Name() : std::string("?"),
                             failed ? failed->Type().name : "?", e.what());
            // Without this the pass would call the failing component again and never end.
            ++i;
        }
    }
    if (!list.holes) return;
    // Closes the gaps in order and gives each component its new slot: [A, null, B] becomes [A, B],
    // and B's slot goes from 2 to 1.
    std::size_t kept = 0;
    for (auto* component : list.items) {
        if (!component) continue;
        component->slots[static_cast<int>(phase)] = static_cast<std::int32_t>(kept);
        list.items[kept++] = component;
    }
    list.items.resize(kept);
    list.holes = false;
}

void Runtime::OnComponentLive(Component& component, bool live) {
    // Leaving clears every phase: `Phases()` may answer otherwise than when it joined.
    const PhaseMask wanted = live ? component.Phases() : PhaseMask{0xFF};
    for (int p = 0; p < static_cast<int>(Phase::Count); ++p) {
        if (!(wanted & (1u << p))) continue;
        auto& list = phases[p];
        auto& slot = component.slots[p];
        // A slot of -1 means not listed. Testing it makes repeated calls harmless: a component is
        // never listed twice in a phase, nor removed twice.
        if (live && slot < 0) {
            slot = static_cast<std::int32_t>(list.items.size());
            list.items.push_back(&component);
        } else if (!live && slot >= 0) {
            list.items[static_cast<std::size_t>(slot)] = nullptr;
            list.holes = true;
            slot = -1;
        }
    }
}

// Empties the slots instead of erasing them, since a pass over the same list may be under way.
void Runtime::Unlist(Component& component) {
    for (int p = 0; p < static_cast<int>(Phase::Count); ++p) {
        auto& slot = component.slots[p];
        if (slot < 0) continue;
        phases[p].items[static_cast<std::size_t>(slot)] = nullptr;
        phases[p].holes = true;
        slot = -1;
    }
}

void Runtime::QueueStart(Component& component) {
    // Held as a handle, because the component may be destroyed before the next frame's starts run.
    pendingStarts.emplace_back(component);
}

void Runtime::ForgetComponent(Component& component) {
    OnComponentLive(component, false);
    routines.StopAll(component);
}

void Runtime::RunStarts() {
    // Takes the whole queue first: a component queued by one of these OnStart calls goes into the
    // new queue and starts in the next frame.
    auto starting = std::exchange(pendingStarts, {});
    for (const auto& handle : starting) {
        Component* component = handle.TryGet();
        if (!component || component->IsDestroying()) continue;
        if (!component->live) {
            component->started = false;  // starts when it is next enabled
            continue;
        }
        Guard(*component, "OnStart", &Component::OnStart);
    }
}

Scene& Runtime::ActiveScene() {
    return *scenes.front();
}
Scene& Runtime::KeptScene() {
    return *keptScene;
}

// The kept scene comes last and is included, so broadcasts reach its components too.
std::vector<Scene*> Runtime::LoadedScenes() {
    std::vector<Scene*> list;
    for (auto& scene : scenes) list.push_back(scene.get());
    list.push_back(keptScene.get());
    return list;
}

void Runtime::LoadScene(std::string name) {
    // Records the name alone; Step() loads it after the frame's destruction, and a second call in
    // the same frame replaces the first.
    sceneToLoad = std::move(name);
}

void Runtime::LoadSceneNow(const std::string& name) {
    // The new number is higher than that of every waiting asynchronous load, so all of them are
    // abandoned, even those requested after the LoadScene call that led here.
    ReplaceScenes(name, ++loadOrder);
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(std::string name) {
    auto load = std::make_shared<SceneLoad>(std::move(name), ++loadOrder);
    sceneLoads.push_back(load);
    return load;
}

void Runtime::RunSceneLoads() {
    // Scenes are built in one go, so preparing a load has nothing to read ahead; it only moves the
    // load to the point where it waits for its activation.
    for (std::size_t i = 0; i < sceneLoads.size();) {
        const auto load = sceneLoads[i];
        if (load->progress < 0.9f) load->progress = 0.9f;
        if (!load->activationAllowed) {
            ++i;
            continue;
        }
        // Removed before the replacement, whose callbacks may add loads and so shift the list; the
        // shared pointer `load` keeps the object alive. With loads 3, 4 and 5 waiting and just 4
        // allowed, 3 is abandoned, 4 runs and 5 stays.
        sceneLoads.erase(sceneLoads.begin() + static_cast<std::ptrdiff_t>(i));
        try {
            ReplaceScenes(load->sceneName, load->order);
        } catch (const std::exception& e) {
            base::log::Error("scene {} did not load: {}", load->sceneName, e.what());
        }
        // Reached after a failed load as well, so code waiting for `done` does not wait forever.
        load->progress = 1;
        load->done = true;
        // The replacement abandoned the loads before this one; the rest start again from the front.
        i = 0;
    }
}

void Runtime::ReplaceScenes(const std::string& name, std::uint64_t order) {
    // Checked before anything is touched, so this error leaves the current scenes and the waiting
    // loads as they were.
    if (!sceneBuilder) throw base::Error("no scenes can be loaded: the runtime has no scene source");
    std::erase_if(sceneLoads, [order](const std::shared_ptr<SceneLoad>& load) {
        if (load->order >= order) return false;
        load->abandoned = true;
        return true;
    });
    // The kept scene is not in this list, which is how its objects survive a scene change.
    for (auto& scene : scenes) DestroySceneObjects(*scene);
    scenes.clear();
    // Added before the builder runs, so ActiveScene() already answers with the new scene while it
    // is being filled.
    scenes.push_back(std::make_unique<Scene>(name));
    sceneBuilder(name, *scenes.front());
    Broadcast([](Component& component) { Guard(component, "OnSceneLoaded", &Component::OnSceneLoaded); });
}

void Runtime::DestroySceneObjects(Scene& scene) {
    const auto& roots = scene.Roots();
    // From the last: each object leaves the end of the root list, which stays cheap for many roots.
    std::vector<Handle<SceneObject>> handles(roots.rbegin(), roots.rend());
    for (const auto& handle : handles)
        if (auto* object = handle.TryGet()) DestroyNow(object);
}

// Marks the object now and deletes it in RunDestruction(), so pointers held by the running
// callback last until then. Null, or an object already being destroyed, is ignored.
void Runtime::Destroy(Object* object) {
    if (!object || object->IsDestroying()) return;
    if (object->Is<Transform>()) {
        base::log::Error("the transform of {} cannot be destroyed on its own",
                         static_cast<Transform*>(object)->Owner().Name());
        return;
    }
    MarkDestroying(*object);
    pendingDestruction.push_back(object->Id());
}

void Runtime::RunDestruction() {
    // Destruction callbacks may ask for more; a bounded number of rounds keeps a loop finite.
    for (int round = 0; round < 16 && !pendingDestruction.empty(); ++round) {
        // Each round takes the whole queue, and requests made meanwhile form the next round.
        // Whatever is left after 16 rounds waits for the next call.
        for (const auto id : std::exchange(pendingDestruction, {}))
            if (auto* object = ObjectTable::Find(id)) DestroyNow(object);
    }
}

void Runtime::Broadcast(const std::function<void(Component&)>& call) {
    // Gathered before the first call, since callbacks may change the object tree. Activity is
    // tested here and not again: a component disabled by an earlier callback is still called,
    // while a destroyed one is skipped.
    std::vector<Handle<Component>> live;
    std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
        for (auto* component : object.Components())
            if (component->IsActiveAndEnabled()) live.emplace_back(component);
        for (auto* child : object.GetTransform().Children()) collect(child->Owner());
    };
    for (auto* scene : LoadedScenes())
        for (auto* root : scene->Roots()) collect(*root);
    for (const auto& handle : live)
        if (auto* component = handle.TryGet()) call(*component);
}

void Runtime::SetPaused(bool value) {
    paused = value;
    Broadcast([value](Component& component) {
        try {
            component.OnPause(value);
        } catch (const std::exception& e) {
            base::log::Error("{} OnPause: {}", component.Owner().Name(), e.what());
        }
    });
    // A paused app may be ended at any moment without another call, as a phone ends one in the
    // background: what the pause calls above saved must already be on disk.
    if (value && Platform::Exists()) Platform::Current().GetPreferences().SaveIfChanged();
}

void Runtime::SetFocused(bool focused) {
    Broadcast([focused](Component& component) {
        try {
            component.OnFocus(focused);
        } catch (const std::exception& e) {
            base::log::Error("{} OnFocus: {}", component.Owner().Name(), e.what());
        }
    });
}

// Tears nothing down: the current frame runs to its end, and OnQuit is sent by Shutdown().
void Runtime::Quit(int code) {
    quitRequested = true;
    exitCode = code;
}

void Runtime::Shutdown() {
    if (shutDown) return;
    // Set before the callbacks, so that neither a nested call nor the destructor after an explicit
    // shutdown sends OnQuit again.
    shutDown = true;
    Broadcast([](Component& component) { Guard(component, "OnQuit", &Component::OnQuit); });
    // Runs after OnQuit, which therefore still finds all objects, and once more at the end for
    // what the scenes' own destruction callbacks queued.
    RunDestruction();
    for (auto& scene : scenes) DestroySceneObjects(*scene);
    DestroySceneObjects(*keptScene);
    RunDestruction();
}

}  // namespace engine
