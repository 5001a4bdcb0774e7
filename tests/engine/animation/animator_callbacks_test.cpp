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

// "idle" and "wave" each place a counting behaviour; "go" leaves "idle" for "wave".
constexpr std::string_view placingController = R"({
  "parameters": [{"name": "go", "type": "trigger"}],
  "layers": [{"states": [
    {"name": "idle", "transitions": [{"to": "wave", "conditions": [{"parameter": "go"}]}],
     "behaviours": [{"type": "Counting", "label": "idle"}]},
    {"name": "wave", "behaviours": [{"type": "Counting", "label": "wave"}]}]}]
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

// Two animators running one controller object each visit their states with instances of their
// own; a new controller replaces them rather than adding to them.
TEST_F(AnimatorCallbacks, PlacedBehavioursBelongToEachAnimator) {
    using testing_support::CountingBehaviour;
    const auto controller = AnimatorController::FromJson(base::ParseJson(placingController, "test"), "test");
    animator.SetController(controller);
    auto& other = Animated(placingController);
    other.SetController(controller);
    const auto counted = [](Animator& of, std::size_t i) {
        return std::static_pointer_cast<CountingBehaviour>(of.PlacedBehaviours().at(i));
    };
    ASSERT_EQ(animator.PlacedBehaviours().size(), 2u);
    EXPECT_EQ(counted(animator, 1)->label, "wave");
    EXPECT_NE(counted(animator, 0), counted(other, 0));

    Frames(1, 0.1);
    animator.SetTrigger("go");
    animator.ClearStateBehaviours();  // only those added by hand
    Frames(1, 0.1);
    EXPECT_EQ(counted(animator, 0)->exited, 1);
    EXPECT_EQ(counted(animator, 1)->entered, 1);
    EXPECT_EQ(counted(other, 0)->exited, 0);

    const auto old = counted(animator, 1);
    animator.SetController(controller);
    Frames(1, 0.1);
    EXPECT_EQ(old->exited, 0) << "the replaced instance is no longer called";
    EXPECT_EQ(counted(animator, 0)->entered, 1);
    EXPECT_TRUE(problems.empty());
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
