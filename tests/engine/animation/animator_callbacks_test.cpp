#include "engine/animation/animation_fixture.h"
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// "idle" (no clip) goes to "wave" on the trigger "go"; "wave" plays a looping one-second clip
// with events at its start, middle and end.
constexpr std::string_view waveController = R"({
  "parameters": [{"name": "go", "type": "trigger"}],
  "clips": [{"name": "wave", "length": 1, "loop": true, "events": [
    {"time": 0, "functionName": "start"},
    {"time": 0.5, "functionName": "middle", "intParameter": 7},
    {"time": 1, "functionName": "end"}]}],
  "layers": [{"defaultState": "idle", "states": [
    {"name": "idle", "transitions": [{"to": "wave", "conditions": [{"parameter": "go"}]}]},
    {"name": "wave", "clip": "wave"}]}]
})";

struct AnimatorCallbacks : testing_support::AnimationTest {
    std::vector<std::string> calls;
    Animator& animator = Animated(waveController);

    void Listen(const std::string& state) {
        animator.AddStateBehaviour(state, {[this, state](Animator&, const AnimatorStateInfo&, std::int32_t) {
                                               calls.push_back(state + ":enter");
                                           },
                                           [this, state](Animator&, const AnimatorStateInfo&, std::int32_t) {
                                               calls.push_back(state + ":update");
                                           },
                                           [this, state](Animator&, const AnimatorStateInfo&, std::int32_t) {
                                               calls.push_back(state + ":exit");
                                           }});
    }
};

}  // namespace

TEST_F(AnimatorCallbacks, StateBehavioursHearEnterUpdateAndExit) {
    Listen("idle");
    Listen("wave");
    Frames(1, 0.1);
    animator.SetTrigger("go");
    Frames(1, 0.1);
    animator.Play("idle");
    Frames(1, 0.1);
    EXPECT_THAT(calls, ElementsAre("idle:enter", "idle:update", "idle:update", "idle:exit", "wave:enter",
                                   "wave:exit", "idle:enter", "idle:update"));
}

// Each event is called once per pass of the clip: the one at 0 on entry, the one at the end
// together with the next pass's start when the loop wraps.
TEST_F(AnimatorCallbacks, ClipEventsFireOncePerPass) {
    animator.AddEventListener([this](const AnimationEvent& event) {
        calls.push_back(event.functionName + (event.intParameter ? std::to_string(event.intParameter) : ""));
    });
    animator.Play("wave");
    const std::pair<double, std::vector<std::string>> steps[] = {
        {0.25, {"start"}},        {0.25, {"middle7"}}, {0.25, {}},
        {0.25, {"end", "start"}}, {0.3, {}},           {0.3, {"middle7"}},
    };
    for (const auto& [seconds, expected] : steps) {
        calls.clear();
        Frames(1, seconds);
        EXPECT_EQ(calls, expected) << animator.NormalizedTime();
    }
}

// The bad input of a callback that destroys its own animator's object: the step ends, no crash.
TEST_F(AnimatorCallbacks, DestroyingTheObjectInsideACallbackIsSafe) {
    for (const char* where : {"enter", "update", "exit", "event"}) {
        auto& doomed = Animated(waveController);
        SceneObject* owner = &doomed.Owner();
        const Handle<SceneObject> watch(owner);
        const StateBehaviour::Callback destroy = [this, owner](Animator&, const AnimatorStateInfo&,
                                                               std::int32_t) { runtime.DestroyNow(owner); };
        const std::string_view w = where;
        doomed.AddStateBehaviour("idle", {w == "enter" ? destroy : nullptr, w == "update" ? destroy : nullptr,
                                          w == "exit" ? destroy : nullptr});
        doomed.AddEventListener([this, owner](const AnimationEvent&) { runtime.DestroyNow(owner); });
        doomed.SetTrigger("go");
        Frames(3, 0.1);
        EXPECT_FALSE(watch) << where;
    }
}

TEST_F(AnimatorCallbacks, EventsOutsideTheClipAreRefused) {
    const auto bad = R"({"clips": [{"name": "c", "length": 1, "events": [{"time": 2, "functionName": "f"}]}],
                         "layers": [{"defaultState": "s", "states": [{"name": "s", "clip": "c"}]}]})";
    EXPECT_THROW(AnimatorController::FromJson(base::ParseJson(bad, "test"), "controller"), base::FormatError);
}
