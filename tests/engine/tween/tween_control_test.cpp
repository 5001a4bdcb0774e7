#include "tween_fixture.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"

namespace {

using engine::TweenTarget;
using testing_support::TweenTest;

using TweenControl = TweenTest;

// Guards the target index: killing, pausing and completing by target reach that target's
// tweens and no other.
TEST_F(TweenControl, ActsOnTheTweensOfOneTarget) {
    int keyA = 0, keyB = 0;
    float a1 = 0, a2 = 0, b = 0;
    Tween(a1, 1, 1).SetTarget(TweenTarget::Key(&keyA));
    Tween(a2, 1, 1).SetTarget(TweenTarget::Key(&keyA));
    Tween(b, 1, 1).SetTarget(TweenTarget::Key(&keyB));
    EXPECT_EQ(tweens.Pause(TweenTarget::Key(&keyA)), 2);
    EXPECT_EQ(tweens.PlayingCount(), 1);
    EXPECT_EQ(tweens.PausedCount(), 2);
    Frames(1);
    EXPECT_EQ(a1, 0);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_EQ(tweens.Complete(TweenTarget::Key(&keyB)), 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(tweens.Kill(TweenTarget::Key(&keyA)), 2);
    EXPECT_EQ(tweens.PlayingCount() + tweens.PausedCount(), 0);
}

// Guards safe mode: a tween whose target object is destroyed dies quietly before touching it.
TEST_F(TweenControl, SafeModeKillsATweenOfADestroyedTargetQuietly) {
    tweens.Init(false, true, engine::TweenLogLevel::ErrorsOnly);
    auto* object = engine::SceneObject::Create("Gone");
    int updates = 0;
    const auto tween =
        engine::TweenLocalMove(object->GetTransform(), {1, 1, 1}, 1).OnUpdate([&] { ++updates; });
    Frames(1);
    runtime.Destroy(object);  // carried out at the end of the next frame, which still moves it
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(problems.empty());
}

// Guards the path without safe mode: the setter finds its object gone, the failure is logged
// and the tween stops; nothing touches freed memory.
TEST_F(TweenControl, WithoutSafeModeADestroyedTargetIsALoggedStop) {
    tweens.Init(false, false, engine::TweenLogLevel::ErrorsOnly);
    auto* object = engine::SceneObject::Create("Gone");
    const auto tween = engine::TweenLocalScale(object->GetTransform(), {2, 2, 2}, 1);
    Frames(1);
    runtime.DestroyNow(object);
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    ASSERT_EQ(problems.size(), 1u);
}

// Guards callback isolation: a throwing callback is logged and the tween runs on to its end.
TEST_F(TweenControl, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    float value = 0;
    bool completed = false;
    Tween(value, 1, 0.5f).OnUpdate([] { throw base::Error("update broke"); }).OnComplete([&] {
        completed = true;
    });
    Frames(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(problems.size(), 2u);
}

// Guards killing from inside: a tween that kills itself, or others, or clears everything from a
// callback stops at once, calls OnKill once, and nothing it held is used after it is freed.
TEST_F(TweenControl, KillingFromInsideACallbackIsSafe) {
    float a = 0, b = 0, c = 0;
    int updates = 0, kills = 0;
    engine::TweenHandle self;
    self = Tween(a, 1, 1).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    self.OnKill([&] { ++kills; });
    engine::TweenHandle other;
    Tween(b, 1, 1).OnStart([&] { other.Kill(); });
    other = Tween(c, 1, 1);
    Frames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(c, 0);
    EXPECT_FLOAT_EQ(b, 0.75f);

    tweens.NewSequence().AppendCallback([&] { tweens.Clear(); });
    auto survivor = Tween(a, 1, 1);
    Frames(1);
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_EQ(tweens.PlayingCount(), 0);
}

// Guards playback: restart goes back to the start values and the delay, a paused tween holds,
// and a complete tween kept alive can restart.
TEST_F(TweenControl, RestartPauseAndKeptTweens) {
    float value = 0;
    const auto tween = Tween(value, 10, 1).SetAutoKill(false);
    Frames(2);
    tween.Pause();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 5);
    tween.Play();
    Frames(4);
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive());
    tween.Restart();
    EXPECT_EQ(value, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

// Guards recycling: a new tween in a dead one's storage is not reached through the old handle,
// and a tween without a setter is refused when made rather than failing later.
TEST_F(TweenControl, RecycledTweensAreNotReachedByOldHandles) {
    tweens.Init(true, true, engine::TweenLogLevel::ErrorsOnly);
    float a = 0, b = 0;
    const auto old = Tween(a, 1, 1);
    old.Kill();
    const auto fresh = Tween(b, 1, 1);
    EXPECT_FALSE(old.IsActive());
    old.SetLoops(-1);
    Frames(4);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    EXPECT_THROW(tweens.Float(0, 1, 1, nullptr), base::ArgumentError);
}

}  // namespace
