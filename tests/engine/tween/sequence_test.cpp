#include "tween_fixture.h"

namespace {

using testing_support::TweenTest;

class SequenceTest : public TweenTest {
public:
    engine::TweenCallback Note(const std::string& what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(runtime.FrameCount())); };
    }
    std::vector<std::string> events;
};

// Guards the timeline: an interval pushes what follows, callbacks fire at their times in time
// order with the tweens around them, and a tween placed later starts only when reached.
TEST_F(SequenceTest, IntervalsCallbacksAndTweensRunInTimeOrder) {
    float a = 0, b = 0;
    tweens.NewSequence()
        .Append(Tween(a, 1, 1).OnComplete(Note("a done")))
        .AppendInterval(0.5f)
        .AppendCallback(Note("call"))
        .Append(Tween(b, 1, 1).OnStart(Note("b start")))
        .InsertCallback(0.25f, Note("early"))
        .OnComplete(Note("done"));
    Frames(5);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    Frames(5);
    EXPECT_FLOAT_EQ(b, 1);
    const std::vector<std::string> expected = {"early@1", "a done@4", "call@6", "b start@6", "done@10"};
    EXPECT_EQ(events, expected);
}

// Guards the time-out pattern: a long interval and then a callback, on the scaled clock, which
// a time scale of 0 holds.
TEST_F(SequenceTest, IntervalThenCallbackWaitsOnTheScaledClock) {
    int fired = 0;
    tweens.NewSequence().AppendInterval(15).AppendCallback([&] { ++fired; });
    Frames(40);  // 10 s
    runtime.SetTimeScale(0);
    Frames(40);
    EXPECT_EQ(fired, 0);
    runtime.SetTimeScale(1);
    Frames(19);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(tweens.PlayingCount(), 0);
}

// Guards rewinding on endless restart loops: each loop starts from the first tween's start
// value, not from where the last tween left the shared value.
TEST_F(SequenceTest, EndlessRestAndSlideLoopReturnsToTheStart) {
    float x = 0;
    auto out = Tween(x, -5, 1);
    auto back = Tween(x, 0, 1);
    tweens.NewSequence().AppendInterval(1).Append(out).AppendInterval(1).Append(back).SetLoops(-1);
    const std::pair<int, float> checks[] = {{4, 0}, {2, -2.5f}, {2, -5}, {6, -2.5f}, {2, 0}, {6, -2.5f}};
    for (const auto& [frames, expected] : checks) {
        Frames(frames);
        EXPECT_FLOAT_EQ(x, expected) << "at frame " << runtime.FrameCount();
    }
}

// Guards the yoyo of a whole sequence: it runs its tweens backwards on the way back.
TEST_F(SequenceTest, YoyoRunsTheTimelineBackwards) {
    float a = 0;
    int calls = 0;
    tweens.NewSequence()
        .Append(Tween(a, 10, 1))
        .InsertCallback(0.5f, [&] { ++calls; })
        .SetLoops(2, engine::LoopType::Yoyo);
    Frames(6);
    EXPECT_FLOAT_EQ(a, 5);
    EXPECT_EQ(calls, 2);  // forward and back
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0);
}

// Guards placement: prepend shifts what is there, join starts beside the last placed, insert
// goes where it is told; the sequence's length follows.
TEST_F(SequenceTest, PrependJoinAndInsertPlaceWhereTheySay) {
    float a = 0, b = 0, c = 0, d = 0;
    auto sequence = tweens.NewSequence()
                        .Append(Tween(a, 1, 1))
                        .Prepend(Tween(b, 1, 0.5f))
                        .Join(Tween(c, 1, 1))
                        .Insert(2, Tween(d, 1, 0.5f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Frames(2);  // 0.5 s: b done, c half-way, a not started
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_EQ(a, 0);
    Frames(4);  // 1.5 s
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(d, 0);
    Frames(4);
    EXPECT_FLOAT_EQ(d, 1);
}

// Guards the whole-sequence ease and nesting: the ease bends the outer timeline, which drives a
// nested sequence through its own tweens (a flight along several points with one ease).
TEST_F(SequenceTest, EaseBendsTheWholeTimelineThroughNestedSequences) {
    float x = 0;
    auto inner = tweens.NewSequence().Append(Tween(x, 1, 1));
    auto second = Tween(x, 2, 1);
    inner.Append(second);
    tweens.NewSequence().Append(inner).SetEase(engine::Ease::InQuad);
    Frames(4);  // half the time: a quarter of the way
    EXPECT_FLOAT_EQ(x, 0.5f);
    Frames(2);  // 0.75 of the time: 0.5625 of the way, into the second tween
    EXPECT_FLOAT_EQ(x, 1.125f);
    Frames(2);
    EXPECT_EQ(x, 2);
    EXPECT_FALSE(second.IsActive());
}

// Guards the building rules: a sequence that has started, an endless tween and a tween that is
// in another sequence are refused.
TEST_F(SequenceTest, RefusesWhatCannotJoin) {
    float value = 0;
    auto first = tweens.NewSequence();
    auto nested = Tween(value, 1, 1);
    first.Append(nested);
    EXPECT_THROW(tweens.NewSequence().Append(nested), base::ArgumentError);
    EXPECT_THROW(first.Append(Tween(value, 1, 1).SetLoops(-1)), base::ArgumentError);
    Frames(1);
    EXPECT_THROW(first.AppendInterval(1), base::ArgumentError);
    nested.Kill();  // a nested tween dies with its sequence only
    EXPECT_TRUE(nested.IsActive());
}

}  // namespace
