#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> calls;

class Recorder : public Component {
public:
    REELHOST_OBJECT(Recorder, Component)
    std::string label = "r";
    bool throwOnUpdate = false;
    void OnCreate() override { calls.push_back(label + ".create"); }
    void OnEnable() override { calls.push_back(label + ".enable"); }
    void OnStart() override { calls.push_back(label + ".start"); }
    void OnUpdate() override {
        calls.push_back(label + ".update");
        if (throwOnUpdate) throw base::Error("boom");
    }
    void OnLateUpdate() override { calls.push_back(label + ".late"); }
    void OnDisable() override { calls.push_back(label + ".disable"); }
    void OnDestroy() override { calls.push_back(label + ".destroy"); }
    PhaseMask Phases() const override { return Phase::Update | Phase::LateUpdate; }
};

struct Lifecycle : ::testing::Test {
    ManualClock clock;
    Runtime runtime{clock};
    void Frame() {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
    void SetUp() override { calls.clear(); }
};

}  // namespace

TEST_F(Lifecycle, CallbacksRunInLifecycleOrder) {
    auto* object = SceneObject::Create("A");
    object->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable"}));
    Frame();
    Frame();
    runtime.Destroy(object);
    EXPECT_TRUE(Handle<SceneObject>(object));  // destruction waits for the end of the frame
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.late",
                                               "r.update", "r.late", "r.disable", "r.destroy"}));
}

// A component on an inactive object must not run before the object becomes active.
TEST_F(Lifecycle, InactiveObjectsCostNothingUntilActivated) {
    auto* parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    auto* child = SceneObject::Create("Child");
    child->GetTransform().SetParent(&parent->GetTransform());
    child->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(Lifecycle, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    std::vector<std::string> errors;
    const int sink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Error) errors.emplace_back(line);
    });
    auto& failing = SceneObject::Create("A")->AddComponent<Recorder>();
    failing.label = "a";
    failing.throwOnUpdate = true;
    SceneObject::Create("B")->AddComponent<Recorder>().label = "b";
    Frame();
    base::log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.late"), calls.end());
}

// Destroying, adding and disabling during a pass must neither crash nor skip the others.
TEST_F(Lifecycle, ChangesDuringAPassAreSafe) {
    struct Killer : Component {
        REELHOST_OBJECT(Killer, Component)
        Handle<SceneObject> victim;
        void OnUpdate() override {
            if (auto* object = victim.TryGet()) Runtime::Current().DestroyNow(object);
            SceneObject::Create("Late")->AddComponent<Recorder>().label = "late";
        }
        PhaseMask Phases() const override { return Wants(Phase::Update); }
    };
    auto& killer = SceneObject::Create("K")->AddComponent<Killer>();
    auto* victim = SceneObject::Create("V");
    victim->AddComponent<Recorder>().label = "v";
    killer.victim = victim;
    calls.clear();
    Frame();
    EXPECT_FALSE(killer.victim);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "v.update"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.update"), 0);  // updates from the next frame
}

TEST_F(Lifecycle, StaleHandleThrowsInsteadOfDangling) {
    auto* object = SceneObject::Create("A");
    Handle<SceneObject> handle(object);
    Handle<Component> transform(&object->GetTransform());
    runtime.DestroyNow(object);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(transform);
    EXPECT_THROW(handle->Name(), base::DestroyedError);
    // The slot is reused, but the old handle never finds the new object.
    SceneObject::Create("B");
    EXPECT_FALSE(handle);
}

// Guards against the end-of-frame destruction reading an object that was destroyed at once after
// it was queued, itself or with its parent.
TEST_F(Lifecycle, AnObjectQueuedForDestructionMayBeDestroyedAtOnce) {
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child");
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    auto& recorder = child->AddComponent<Recorder>();
    runtime.Destroy(&recorder);
    runtime.Destroy(child);
    runtime.Destroy(parent);
    runtime.DestroyNow(parent);
    auto* survivor = SceneObject::Create("Survivor");
    runtime.Destroy(survivor);
    Frame();
    EXPECT_EQ(SceneObject::Find("Survivor"), nullptr);
}

TEST_F(Lifecycle, SceneLoadKeepsOnlyKeptObjects) {
    runtime.SetSceneBuilder([](const std::string& name, Scene&) { SceneObject::Create(name + "-root"); });
    auto* kept = SceneObject::Create("Kept");
    kept->KeepAcrossSceneLoads();
    Handle<SceneObject> dropped(SceneObject::Create("Dropped"));
    runtime.LoadScene("Login");
    Frame();
    EXPECT_FALSE(dropped);
    EXPECT_EQ(SceneObject::Find("Kept"), kept);
    ASSERT_NE(SceneObject::Find("Login-root"), nullptr);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Login");
}

TEST_F(Lifecycle, AsyncSceneLoadWaitsForItsActivation) {
    runtime.SetSceneBuilder([](const std::string& name, Scene&) { SceneObject::Create(name + "-root"); });
    auto load = runtime.LoadSceneAsync("Main");
    load->SetActivationAllowed(false);
    EXPECT_EQ(load->Progress(), 0);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
        EXPECT_FALSE(load->IsDone());
        EXPECT_EQ(SceneObject::Find("Main-root"), nullptr);
    }
    load->SetActivationAllowed(true);
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Main");
    EXPECT_NE(SceneObject::Find("Main-root"), nullptr);
}

TEST_F(Lifecycle, ALaterReplacementAbandonsAHeldLoad) {
    runtime.SetSceneBuilder([](const std::string& name, Scene&) { SceneObject::Create(name + "-root"); });
    auto held = runtime.LoadSceneAsync("First");
    held->SetActivationAllowed(false);
    Frame();
    auto second = runtime.LoadSceneAsync("Second");
    Frame();
    ASSERT_TRUE(second->IsDone());
    EXPECT_TRUE(held->Abandoned());
    held->SetActivationAllowed(true);  // too late: it left the runtime with the replacement
    Frame();
    EXPECT_FALSE(held->IsDone());
    EXPECT_EQ(SceneObject::Find("First-root"), nullptr);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Second");
}

TEST_F(Lifecycle, AsyncLoadOfAnUnknownSceneEndsDone) {
    runtime.SetSceneBuilder([](const std::string& name, Scene&) {
        if (name == "Nowhere") throw base::IoError("there is no scene Nowhere");
    });
    auto load = runtime.LoadSceneAsync("Nowhere");
    Frame();
    EXPECT_TRUE(load->IsDone());
}
