/*
 * Plays the small arm skeleton's animations through an AnimationState and checks the pose, the
 * track times and the notices that come out. A test sets or queues animations on a Player, moves
 * time by hand with Step, then reads bones, slots or the log of notices. Time passes only through
 * Step, so the expected angles and positions follow from the keys by plain arithmetic. The state
 * holds tracks and time, while the skeleton holds the pose that the state writes into.
 */
#include "engine/skeleton/animation_state.h"
#include "base/error.h"
#include "skeleton_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A skeleton, its state and a log of what the listeners heard, one line per notice.
struct Player {
    // Declared first because the skeleton and the state below are built from it. It stays
    // reachable so that a test can set a mix after the state exists.
    std::shared_ptr<engine::AnimationStateData> mixes =
        std::make_shared<engine::AnimationStateData>(skeleton_testing::ArmData());
    engine::Skeleton skeleton{mixes->SharedData()};
    engine::AnimationState state{mixes};
    std::vector<std::string> heard;

    // The listeners capture this, so a Player has to stay where it was built. A copy would go on
    // writing to the first one's log.
    Player() {
        state.onStart = [this](const engine::TrackEntry& e) {
            heard.push_back("start " + e.animation->name);
        };
        state.onComplete = [this](const engine::TrackEntry& e) {
            heard.push_back("complete " + e.animation->name);
        };
        state.onEnd = [this](const engine::TrackEntry& e) { heard.push_back("end " + e.animation->name); };
        state.onEvent = [this](const engine::TrackEntry&, const engine::EventData& event) {
            heard.push_back("event " + event.name + " " + std::to_string(event.intValue));
        };
    }

    // The reset to the setup pose comes before Apply, so a bone that the current animation does
    // not key goes back to setup instead of keeping the last step's value. World transforms come
    // last because they are derived from the local values that Apply wrote.
    void Step(float seconds) {
        state.Update(seconds);
        skeleton.SetToSetupPose();
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    float ArmRotation() { return skeleton.FindBone("arm")->rotation; }
};

TEST(AnimationState, InterpolatesKeysRelativeToTheSetupPose) {
    Player p;
    p.state.SetAnimation(0, "wave", false);
    // Steps add up: 0.25, 0.5, 1 and then held at the last key.
    const std::pair<float, float> cases[] = {
        {0.25f, 90 + 22.5f}, {0.25f, 90 + 45}, {0.5f, 90 + 90}, {1, 90 + 90}};
    // The arm is keyed from 0 to 90 degrees over one second, on top of its setup rotation of 90.
    // At 0.25 s that gives 90 + 0.25 * 90 = 112.5.
    for (const auto& [step, rotation] : cases) {
        p.Step(step);
        EXPECT_NEAR(p.ArmRotation(), rotation, 1e-3) << step;
    }
}

TEST(AnimationState, LoopsWrapTimeAndRepeatEventsAndCompletions) {
    Player p;
    p.state.SetAnimation(0, "wave", true);
    p.Step(0.75f);
    p.Step(0.5f);  // 1.25: past the end once
    // The time wraps from 1.25 to 0.25, which gives 22.5 degrees again.
    EXPECT_NEAR(p.ArmRotation(), 90 + 22.5f, 1e-3);
    p.Step(0.5f);  // 1.75: the event at 0.5 again
    // The second pass has fired its event but is still under way at 1.75, so there are two events
    // and one completion.
    EXPECT_EQ(p.heard,
              (std::vector<std::string>{"start wave", "event hit 3", "complete wave", "event hit 3"}));
}

TEST(AnimationState, QueuedEntryStartsAfterOnePassAndItsDelay) {
    Player p;
    p.state.SetAnimation(0, "wave", true);
    // The delay counts from the end of one pass of the looping "wave": 1 + 0.5 = 1.5 s. At 1.25
    // the old entry is still current, and at 1.75 the overshoot of 0.25 s is carried into "move".
    p.state.AddAnimation(0, "move", false, 0.5f);
    p.Step(1.25f);
    EXPECT_EQ(p.state.GetCurrent(0)->animation->name, "wave");
    p.Step(0.5f);  // 1.75: 0.25 s into "move"
    EXPECT_EQ(p.state.GetCurrent(0)->animation->name, "move");
    EXPECT_NEAR(p.state.GetCurrent(0)->trackTime, 0.25f, 1e-5);
    EXPECT_NEAR(p.skeleton.FindBone("root")->x, 0.25f, 1e-4);
    EXPECT_NEAR(p.ArmRotation(), 90, 1e-4);  // "move" does not key the arm
    EXPECT_EQ(p.heard.back(), "start move");
    // No mix is set for this pair, so the old entry ends in the step that starts the new one, and
    // its end is reported first.
    EXPECT_EQ(p.heard[p.heard.size() - 2], "end wave");
}

TEST(AnimationState, AddOnAnEmptyTrackWaitsForItsDelay) {
    Player p;
    // With nothing playing, the delay counts from now. After 0.5 s there is no notice and no pose
    // change; after 1.25 s the entry is 0.25 s in, which is 22.5 degrees.
    p.state.AddAnimation(0, "wave", false, 1);
    p.Step(0.5f);
    EXPECT_TRUE(p.heard.empty());
    EXPECT_NEAR(p.ArmRotation(), 90, 1e-4);
    p.Step(0.75f);
    EXPECT_EQ(p.heard, std::vector<std::string>{"start wave"});
    EXPECT_NEAR(p.ArmRotation(), 90 + 22.5f, 1e-3);
}

TEST(AnimationState, MixCrossFadesAndEndsTheOldEntryAfterIt) {
    Player p;
    p.mixes->SetMix("wave", "blink", 0.5f);
    p.state.SetAnimation(0, "wave", false);
    p.Step(1);  // arm at +90, held
    // "blink" does not key the arm, so the fade takes it from +90 back to setup. At 0.25 s of the
    // 0.5 s mix half of the old pose is left, which is +45.
    p.state.SetAnimation(0, "blink", false);
    p.Step(0.25f);  // halfway through the fade: the arm is halfway back to setup
    EXPECT_NEAR(p.ArmRotation(), 90 + 45, 1e-3);
    // The old entry still shapes the pose during the fade, so its end is held back until the mix
    // is over.
    EXPECT_EQ(std::count(p.heard.begin(), p.heard.end(), "end wave"), 0);
    p.Step(0.25f);
    EXPECT_NEAR(p.ArmRotation(), 90, 1e-3);
    EXPECT_EQ(p.heard.back(), "end wave");
}

TEST(AnimationState, SlotColourAndAttachmentKeys) {
    Player p;
    p.state.SetAnimation(0, "blink", false);
    p.Step(0.25f);
    auto& hand = *p.skeleton.FindSlot("hand");
    // Alpha is keyed from 1 to 0 over one second, so 0.25 s leaves 0.75.
    EXPECT_NEAR(hand.color.a, 0.75f, 1e-4);
    EXPECT_EQ(hand.attachment, 0);
    p.Step(0.5f);
    // The key at 0.5 s names no attachment, and at 0.75 s the slot holds -1, which stands for
    // none.
    EXPECT_EQ(hand.attachment, -1);
}

TEST(AnimationState, TimeScaleSlowsEveryTrack) {
    Player p;
    p.state.timeScale = 0.5f;
    p.state.SetAnimation(0, "wave", false);
    p.Step(1);
    EXPECT_NEAR(p.ArmRotation(), 90 + 45, 1e-3);
    // A scale of zero stops time but not posing: Step resets the skeleton, and Apply puts back the
    // same 45 degrees.
    p.state.timeScale = 0;
    p.Step(1);
    EXPECT_NEAR(p.ArmRotation(), 90 + 45, 1e-3);
}

TEST(AnimationState, ListenerMaySetTheNextAnimation) {
    Player p;
    // Replaces the logging listener and changes the track from inside a notice, while the state is
    // still being stepped.
    p.state.onComplete = [&](const engine::TrackEntry& e) {
        if (e.animation->name == "wave") p.state.SetAnimation(0, "move", false);
    };
    p.state.SetAnimation(0, "wave", false);
    p.Step(1.5f);
    EXPECT_EQ(p.state.GetCurrent(0)->animation->name, "move");
    // The 0.5 s by which "wave" overran is not passed on to an animation set by a listener. "move"
    // starts at zero, so one second puts the root at exactly 1.
    p.Step(1);
    EXPECT_NEAR(p.skeleton.FindBone("root")->x, 1, 1e-4);
}

TEST(AnimationState, RefusesUnknownAnimationsAndTracks) {
    Player p;
    EXPECT_THROW(p.state.SetAnimation(0, "fly", true), base::ArgumentError);
    EXPECT_THROW(p.state.AddAnimation(engine::AnimationState::kMaxTracks, "wave", true, 0),
                 base::ArgumentError);
    EXPECT_THROW(p.mixes->SetMix("wave", "fly", 1), base::ArgumentError);
    // The refused calls leave the track empty.
    EXPECT_EQ(p.state.GetCurrent(0), nullptr);
}

}  // namespace
