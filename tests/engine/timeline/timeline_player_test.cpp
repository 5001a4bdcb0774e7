/*
 * Runs a TimelinePlayer on a hand-driven clock and checks its time, its state and the calls its
 * clip behaviours get. A test adds clips to the fixture's asset, hands it over with SetAsset,
 * calls Play and moves time on with Frames. Behaviours of a RecordingClip write to one shared log,
 * which is compared as a whole list, so an extra or missing call fails just as a wrong order does.
 */
#include "engine/timeline/timeline_player.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Writes "name:call" for each call of its behaviours, and runs `onPlay` when a clip starts.
class RecordingClip : public ClipAsset {
public:
    RecordingClip(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    // May stay empty. It runs after "play" is logged, so whatever it sets off appears later in the
    // log.
    std::function<void()> onPlay;

    // The behaviour refers back to this clip for its name, log and callback, so the clip has to
    // live as long as the graph does.
    std::unique_ptr<ClipBehaviour> CreateBehaviour(SceneObject&) const override {
        struct Behaviour : ClipBehaviour {
            const RecordingClip& clip;
            explicit Behaviour(const RecordingClip& clip) : clip(clip) {}
            void Note(const char* call) const { clip.log.push_back(clip.name + ":" + call); }
            void OnGraphStart() override { Note("start"); }
            void OnBehaviourPlay() override {
                Note("play");
                if (clip.onPlay) clip.onPlay();
            }
            void OnBehaviourPause() override { Note("pause"); }
            void OnPlayableDestroy() override { Note("destroy"); }
        };
        return std::make_unique<Behaviour>(*this);
    }

    std::string name;
    std::vector<std::string>& log;
};

// Members are built from top to bottom and destroyed in reverse, so their order matters: the clock
// comes before the runtime that uses it, and the runtime before the object created in it.
struct TimelinePlayerTest : ::testing::Test {
    // Before the runtime: its shutdown tears the graphs down, and they write to the log.
    std::vector<std::string> log;
    std::shared_ptr<TimelineAsset> asset = std::make_shared<TimelineAsset>();
    ManualClock clock;
    Runtime runtime{clock};
    SceneObject* object = SceneObject::Create("Director");
    TimelinePlayer& player = object->AddComponent<TimelinePlayer>();

    // The first call makes the track and later calls reuse it, so clips of one test may overlap on
    // a single track.
    std::shared_ptr<RecordingClip> Clip(const std::string& name, double start, double duration) {
        auto clip = std::make_shared<RecordingClip>(name, log);
        if (asset->Tracks().empty()) asset->AddTrack("Track");
        asset->Tracks()[0]->AddClip(start, duration, clip);
        return clip;
    }
    // The clock moves before each step, so Frames(5, 0.25) plays 1.25 seconds in five steps.
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(seconds);
            runtime.Step();
        }
    }
};

using testing::ElementsAre;

}  // namespace

// Each wrap mode decides what the end of the timeline does to the time, the state and the graph.
TEST_F(TimelinePlayerTest, WrapModesDecideTheEnd) {
    struct Case {
        TimelineWrapMode mode;
        double time;
        PlayState state;
        bool graph;
        int stops;
    };
    // Five frames of 0.25 run past the end of a timeline of length 1: None stops and goes back to
    // 0, Hold stays at 1, and Loop wraps 1.25 to 0.25.
    const Case cases[] = {
        {TimelineWrapMode::None, 0, PlayState::Stopped, false, 1},
        {TimelineWrapMode::Hold, 1, PlayState::Playing, true, 0},
        {TimelineWrapMode::Loop, 0.25, PlayState::Playing, true, 0},
    };
    Clip("a", 0, 1);
    player.SetAsset(asset);
    for (const auto& c : cases) {
        // Ends the previous case before the new listener is added, so that this stop is not
        // counted.
        player.Stop();
        int stops = 0;
        const TimelinePlayerEvent::Listener count = [&](TimelinePlayer&) { ++stops; };
        player.stopped->AddListener(count);
        player.wrapMode = c.mode;
        player.Play();
        Frames(5, 0.25);
        EXPECT_DOUBLE_EQ(player.Time(), c.time) << static_cast<int>(c.mode);
        EXPECT_EQ(player.State(), c.state) << static_cast<int>(c.mode);
        EXPECT_EQ(player.HasGraph(), c.graph) << static_cast<int>(c.mode);
        EXPECT_EQ(stops, c.stops) << static_cast<int>(c.mode);
        // The listener refers to `stops`, which ends with this round of the loop, so it has to go
        // first.
        player.stopped->RemoveListener(count);
    }
}

// A clip shorter than a frame must still start and end, or a one-frame cue would be lost.
TEST_F(TimelinePlayerTest, AClipPassedOverWithinAFrameStillPlays) {
    // With no length at 0.1, the cue lies wholly inside the single step from 0 to 0.5.
    Clip("cue", 0.1, 0);
    Clip("long", 0, 2);
    player.SetAsset(asset);
    player.Play();
    // Play has already logged the starts and "long:play". Clearing them leaves only what the frame
    // itself causes.
    log.clear();
    Frames(1, 0.5);
    EXPECT_THAT(log, ElementsAre("cue:play", "cue:pause"));
}

TEST_F(TimelinePlayerTest, PauseAndResumeLeaveAndReenterTheClips) {
    Clip("a", 0, 2);
    player.SetAsset(asset);
    player.Play();
    Frames(1, 0.25);
    player.Pause();
    Frames(2, 0.25);
    EXPECT_DOUBLE_EQ(player.Time(), 0.25) << "a paused timeline keeps its time";
    player.Resume();
    player.Stop();
    // Resume starts the same behaviour again and does not make a new one, which is why "a:start"
    // comes twice but "a:destroy" once.
    EXPECT_THAT(log,
                ElementsAre("a:start", "a:play", "a:pause", "a:start", "a:play", "a:pause", "a:destroy"));
}

// A new graph brings new behaviours, so that their once-per-graph guards start clear.
TEST_F(TimelinePlayerTest, EachPlayFromStoppedBuildsAFreshGraph) {
    int built = 0;
    struct Counting : ClipAsset {
        // A reference, so that the const CreateBehaviour can raise the test's own counter.
        int& built;
        explicit Counting(int& built) : built(built) {}
        std::unique_ptr<ClipBehaviour> CreateBehaviour(SceneObject&) const override {
            ++built;
            return std::make_unique<ClipBehaviour>();
        }
    };
    asset->AddTrack("t")->AddClip(0, 1, std::make_shared<Counting>(built));
    asset->AddTrack("muted")->AddClip(0, 1, std::make_shared<Counting>(built));
    asset->Tracks()[1]->muted = true;
    player.SetAsset(asset);
    player.Play();
    player.Pause();
    player.Resume();
    EXPECT_EQ(built, 1) << "resuming keeps the graph; a muted track builds nothing";
    player.Stop();
    player.Play();
    EXPECT_EQ(built, 2);
}

// The bad input of a clip callback that destroys its own player: no crash, and every behaviour
// still hears that its graph is gone.
TEST_F(TimelinePlayerTest, DestroyingThePlayerInsideAClipCallbackIsSafe) {
    auto first = Clip("first", 0, 1);
    Clip("second", 0, 1);
    // Fires in the middle of Play, before the second clip has begun, so that one hears "destroy"
    // without "play" or "pause". After Play, `player` refers to a destroyed component and may not
    // be used.
    first->onPlay = [&] { runtime.DestroyNow(object); };
    player.SetAsset(asset);
    player.Play();
    Frames(2, 0.1);
    EXPECT_THAT(log, ElementsAre("first:start", "second:start", "first:play", "first:pause", "first:destroy",
                                 "second:destroy"));
}

TEST_F(TimelinePlayerTest, BadClipTimesAreRefused) {
    const auto clip = std::make_shared<RecordingClip>("x", log);
    // A duration of zero is not in this list, because a clip without length is allowed.
    const double bad[][2] = {{-1, 1}, {0, -1}, {std::nan(""), 1}, {0, INFINITY}};
    auto track = asset->AddTrack("t");
    for (const auto& [start, duration] : bad)
        EXPECT_THROW(track->AddClip(start, duration, clip), base::ArgumentError);
    EXPECT_THROW(player.SetTime(std::nan("")), base::ArgumentError);
}
