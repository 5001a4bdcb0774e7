/*
 * Controllers given as JSON are run on a hand-stepped clock, and after chosen frames the current
 * state, the parameters and the animated transforms are compared with worked-out values. The tests
 * set triggers or parameters first and then step, because transitions are taken during a frame.
 * Most timings are binary fractions or simple parts of a clip's length, which lets many results be
 * compared exactly. The tips bubble serves for timed sequences, while a two-state machine isolates
 * single conditions.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animation_fixture.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <functional>

using namespace engine;
using testing_support::AnimationTest;
using testing_support::tipsBubbleController;

namespace {

using AnimatorStates = AnimationTest;

// One state machine of two states, "idle" and "go", with one transition between them.
std::string TwoStates(std::string_view parameters, std::string_view condition,
                      std::string_view anyState = "") {
    // The arguments are JSON fragments placed inside arrays, so `parameters` may hold several
    // objects separated by commas and an empty `anyState` gives an empty list. The one condition
    // guards both directions: a bool that stays true leads from "idle" to "go" in one frame and
    // back again in the next. Doubled braces are fmt's way of writing a literal brace.
    return fmt::format(R"({{"parameters": [{}], "layers": [{{"defaultState": "idle", "states": [
        {{"name": "idle", "transitions": [{{"to": "go", "conditions": [{}]}}]}},
        {{"name": "go", "transitions": [{{"to": "idle", "conditions": [{}]}}]}}], "anyState": [{}]}}]}})",
                       parameters, condition, condition, anyState);
}

}  // namespace

TEST_F(AnimatorStates, TriggersOpenAndCloseTheTipsBubble) {
    auto& bubble = Animated(tipsBubbleController);
    Frames(1, 0.1);
    EXPECT_EQ(bubble.CurrentStateName(0), "qpClose");
    EXPECT_EQ(ScaleOf(bubble).localScale, (base::Vector3{0, 0, 0}));

    bubble.SetTrigger("open");
    // The frame that takes a transition leaves the new state at its start, so the 0.125 s that
    // follows is half of the 0.25 s clip. Had the 0.1 s counted as well, the scale would be 0.9.
    Frames(1, 0.1);
    EXPECT_TRUE(bubble.IsCurrentState(0, "qpOpen"));
    Frames(1, 0.125);
    EXPECT_EQ(ScaleOf(bubble).localScale, (base::Vector3{0.5f, 0.5f, 0.5f}));
    Frames(2, 0.25);
    EXPECT_EQ(ScaleOf(bubble).localScale, (base::Vector3{1, 1, 1})) << "it holds the end of the clip";
    EXPECT_TRUE(bubble.IsCurrentState(0, "qpOpen"));

    bubble.SetTrigger("close");
    Frames(1, 0.1);
    EXPECT_FALSE(bubble.IsCurrentState(0, "qpOpen"));
    // Again the switching frame did not count: 0.1 s of the 0.2 s closing clip gives 0.5 on the
    // way down.
    Frames(1, 0.1);
    EXPECT_EQ(ScaleOf(bubble).localScale, (base::Vector3{0.5f, 0.5f, 0.5f}));
    // The closing clip is now 0.25 s in, or 1.25 of its length, past the exit time of 1. That
    // transition has no condition, so the bubble comes to rest in qpClose without another trigger.
    Frames(1, 0.15);
    EXPECT_EQ(bubble.CurrentStateName(0), "qpClose");
    EXPECT_EQ(ScaleOf(bubble).localScale, (base::Vector3{0, 0, 0}));
    EXPECT_TRUE(problems.empty());
}

// A trigger left over from an earlier call must not fire a later, unrelated transition.
TEST_F(AnimatorStates, ATriggerIsUsedByOneTransitionOnly) {
    auto& flip = Animated(TwoStates(R"({"name": "flip", "type": "trigger"})", R"({"parameter": "flip"})"));
    flip.SetTrigger("flip");
    // The first frame goes to "go" and uses the trigger up. The way back has the same condition,
    // so a trigger still set would move the state again in the second frame.
    Frames(3, 0.1);
    EXPECT_EQ(flip.CurrentStateName(0), "go") << "one trigger, one switch: no flipping back";
    EXPECT_FALSE(flip.GetBool("flip"));

    flip.SetTrigger("flip");
    flip.ResetTrigger("flip");
    Frames(1, 0.1);
    EXPECT_EQ(flip.CurrentStateName(0), "go");

    auto& bubble = Animated(tipsBubbleController);
    // qpClose has a transition to itself on "close", and that is what takes the trigger here. Were
    // it still pending, it would send qpOpen on to qpCloseAnim during the four frames below.
    bubble.SetTrigger("close");
    Frames(1, 0.1);
    bubble.SetTrigger("open");
    Frames(4, 0.25);
    EXPECT_TRUE(bubble.IsCurrentState(0, "qpOpen")) << "a stray close was used up while closed";
}

TEST_F(AnimatorStates, ConditionsCompareParametersOfEachType) {
    struct Case {
        std::string_view parameter, condition;
        std::function<void(Animator&)> set;
        bool switches;
    };
    const auto none = [](Animator&) {};
    // Rows sit on the boundaries where they can: "greater" is strict, so 2 does not pass 2 and 0.5
    // does not pass 0.5. A bool condition without a comparison asks for true. A row with `none`
    // relies on the declared default, or on false for a bool without one.
    const Case cases[] = {
        {R"({"name": "n", "type": "int"})", R"({"parameter": "n", "greater": 2})",
         [](Animator& a) { a.SetInteger("n", 3); }, true},
        {R"({"name": "n", "type": "int"})", R"({"parameter": "n", "greater": 2})",
         [](Animator& a) { a.SetInteger("n", 2); }, false},
        {R"({"name": "n", "type": "int"})", R"({"parameter": "n", "less": 0})",
         [](Animator& a) { a.SetInteger("n", -1); }, true},
        {R"({"name": "n", "type": "int"})", R"({"parameter": "n", "equals": 5})",
         [](Animator& a) { a.SetInteger("n", 5); }, true},
        {R"({"name": "n", "type": "int"})", R"({"parameter": "n", "equals": 5})",
         [](Animator& a) { a.SetInteger("n", 4); }, false},
        {R"({"name": "n", "type": "int"})", R"({"parameter": "n", "notEquals": 5})",
         [](Animator& a) { a.SetInteger("n", 5); }, false},
        {R"({"name": "n", "type": "int", "default": 7})", R"({"parameter": "n", "equals": 7})", none, true},
        {R"({"name": "f", "type": "float"})", R"({"parameter": "f", "greater": 0.5})",
         [](Animator& a) { a.SetFloat("f", 0.625f); }, true},
        {R"({"name": "f", "type": "float"})", R"({"parameter": "f", "greater": 0.5})",
         [](Animator& a) { a.SetFloat("f", 0.5f); }, false},
        {R"({"name": "f", "type": "float"})", R"({"parameter": "f", "less": 0.5})",
         [](Animator& a) { a.SetFloat("f", 0.25f); }, true},
        {R"({"name": "b", "type": "bool"})", R"({"parameter": "b"})",
         [](Animator& a) { a.SetBool("b", true); }, true},
        {R"({"name": "b", "type": "bool"})", R"({"parameter": "b"})", none, false},
        {R"({"name": "b", "type": "bool"})", R"({"parameter": "b", "equals": false})", none, true},
        {R"({"name": "b", "type": "bool"})", R"({"parameter": "b", "notEquals": true})",
         [](Animator& a) { a.SetBool("b", true); }, false},
        // A setter of the wrong type changes nothing.
        {R"({"name": "n", "type": "int"})", R"({"parameter": "n", "greater": 0})",
         [](Animator& a) { a.SetFloat("n", 3); }, false},
    };
    for (const auto& test : cases) {
        auto& animator = Animated(TwoStates(test.parameter, test.condition));
        test.set(animator);
        // One frame only, as a condition that still holds would lead straight back to "idle" in a
        // second.
        Frames(1, 0.1);
        EXPECT_EQ(animator.CurrentStateName(0), test.switches ? "go" : "idle") << test.condition;
    }
}

TEST_F(AnimatorStates, AnyStateTransitionsLeaveEveryStateButTheirOwn) {
    auto& animator =
        Animated(TwoStates(R"({"name": "b", "type": "bool"}, {"name": "hit", "type": "trigger"})",
                           R"({"parameter": "b"})", R"({"to": "go", "conditions": [{"parameter": "hit"}]})"));
    // "b" stays false throughout, which shuts the ordinary transitions, so only the any-state one
    // can move the machine.
    animator.SetTrigger("hit");
    Frames(1, 0.1);
    EXPECT_EQ(animator.CurrentStateName(0), "go");
    animator.SetTrigger("hit");
    Frames(1, 0.1);
    EXPECT_TRUE(animator.GetBool("hit")) << "no transition into the current state takes the trigger";
}

TEST_F(AnimatorStates, PlayJumpsAndDisablingRewinds) {
    auto& bubble = Animated(tipsBubbleController);
    // The last argument is the starting point in clip lengths, here the end. Unlike a transition,
    // Play lets the next frame's time count: 1 + 0.1 / 0.25 = 1.4. The normalized time runs on
    // past 1 while the scale holds its last key.
    bubble.Play("qpOpen", 0, 1);
    Frames(1, 0.1);
    EXPECT_TRUE(bubble.IsCurrentState(0, "qpOpen"));
    EXPECT_EQ(ScaleOf(bubble).localScale, (base::Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(bubble.NormalizedTime(0), 1.4f);

    // Unknown names are reported once each, so four calls leave two entries, and the current state
    // is untouched.
    bubble.Play("qpOpne");
    bubble.Play("qpOpne");
    bubble.SetTrigger("opne");
    bubble.SetTrigger("opne");
    EXPECT_THAT(problems, testing::ElementsAre(testing::HasSubstr("no state \"qpOpne\""),
                                               testing::HasSubstr("no parameter \"opne\"")));
    EXPECT_TRUE(bubble.IsCurrentState(0, "qpOpen"));

    // Without the rewind, the pending "close" would take qpOpen to qpCloseAnim in the next frame,
    // not to qpClose.
    bubble.SetTrigger("close");
    bubble.SetEnabled(false);
    bubble.SetEnabled(true);
    Frames(1, 0.1);
    EXPECT_EQ(bubble.CurrentStateName(0), "qpClose") << "back in the default state, the trigger cleared";
    EXPECT_EQ(ScaleOf(bubble).localScale, (base::Vector3{0, 0, 0}));
}

TEST_F(AnimatorStates, MovesByScaledTimeTimesSpeed) {
    auto& bubble = Animated(tipsBubbleController);
    bubble.Play("qpOpen");
    bubble.speed = 2;
    // 0.0625 s at speed 2 plays 0.125 s, half of the clip. With the time scale at 0 the clock
    // still advances below, yet the pose stays where it is.
    Frames(1, 0.0625);
    EXPECT_EQ(ScaleOf(bubble).localScale, (base::Vector3{0.5f, 0.5f, 0.5f}));
    runtime.SetTimeScale(0);
    Frames(1, 0.0625);
    EXPECT_EQ(ScaleOf(bubble).localScale, (base::Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(AnimatorStates, ClipsBlendVectorsStepFlagsAndLoopOrHold) {
    // LOOP is a placeholder that is not valid JSON until it is replaced. The first curve has no
    // path and so moves the animator's own object; the second switches its child.
    constexpr std::string_view clip = R"({"clips": [{"name": "slide", "length": 1, "loop": LOOP, "curves": [
        {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, -4, 0]}]},
        {"path": "Scale", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}]}],
        "layers": [{"states": [{"name": "slide", "clip": "slide"}]}]})";
    struct Case {
        bool loop;
        int quarters;  // seconds played, in quarters
        float x;
        bool active;
    };
    // The default state plays from the very first frame, so one quarter already gives x = 2.5. At
    // six quarters the clip without looping holds x = 10, while five quarters looping wrap to 0.25
    // s and x = 2.5 again.
    const Case cases[] = {
        {false, 1, 2.5f, true}, {false, 3, 7.5f, false}, {false, 4, 10, false},
        {false, 6, 10, false},  {true, 5, 2.5f, true},   {true, 7, 7.5f, false},
    };
    for (const auto& test : cases) {
        std::string controller(clip);
        // The search is case-sensitive, so it passes over the "loop" key and finds the four-letter
        // placeholder.
        controller.replace(controller.find("LOOP"), 4, test.loop ? "true" : "false");
        auto& animator = Animated(controller);
        Frames(test.quarters, 0.25);
        const auto& transform = animator.GetTransform();
        EXPECT_FLOAT_EQ(transform.localPosition.x, test.x) << test.quarters << (test.loop ? " looping" : "");
        EXPECT_FLOAT_EQ(transform.localPosition.y, test.x * -0.4f);
        // A flag keeps its last key's value until the next key, with no blending. After five
        // looping quarters the child has been switched off and on again, so the curve must reach
        // it while it is inactive.
        EXPECT_EQ(ScaleOf(animator).Owner().ActiveSelf(), test.active) << test.quarters;
    }
}
