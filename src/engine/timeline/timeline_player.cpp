/*
 * Plays a timeline by moving a time value and telling clip behaviours when it enters, runs through
 * and leaves them. BuildGraph makes a slot for each clip on an unmuted track, Apply compares the
 * time with every slot's range, and TearDown ends the behaviours; playing, stopping and the frame
 * update rest on these. A callback may stop or destroy the player, so loops over slots hold the
 * graph by shared pointer, and those that can end early check a handle to the player and the
 * graph's torn flag.
 */
#include "engine/timeline/timeline_player.h"

#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"

#include <cmath>
#include <limits>

namespace engine {

// Start and end are copied from the clips, so clips added to the asset later do not reach a graph
// already built.
struct TimelinePlayer::Graph {
    struct Slot {
        double start = 0, end = 0;
        std::unique_ptr<ClipBehaviour> behaviour;
        // Changed before the matching callback runs, so a teardown from inside OnBehaviourPlay
        // still sends the pause.
        bool inside = false;
    };
    std::vector<Slot> slots;
    double duration = 0;
    // The time of the last evaluation, so that a clip passed over within one frame still plays.
    double last = 0;
    // Set by TearDown to tell loops further up the call stack to quit.
    bool torn = false;
};

namespace {

// Behaviours run script callbacks; one that fails must not keep the others from their turn.
template <class F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        base::log::Error("timeline clip {}: {}", what, e.what());
    }
}

}  // namespace

TimelinePlayer::TimelinePlayer()
    : played(TimelinePlayerEvent::Make()),
      paused(TimelinePlayerEvent::Make()),
      stopped(TimelinePlayerEvent::Make()) {}

TimelinePlayer::~TimelinePlayer() = default;

void TimelinePlayer::SetAsset(std::shared_ptr<TimelineAsset> value) {
    if (value == asset) return;
    const Handle<Component> self(*this);
    Stop();
    // Stop runs callbacks that may destroy the player; assigning the asset after that would write
    // to a dead object.
    if (!self) return;
    asset = std::move(value);
}

void TimelinePlayer::BuildGraph() {
    auto built = std::make_shared<Graph>();
    built->duration = asset->Duration();
    // Starting from the current time keeps earlier clips from counting as passed over: at time 5,
    // a clip from 1 to 2 stays silent.
    built->last = time;
    for (const auto& track : asset->Tracks()) {
        if (track->muted) continue;
        for (const auto& clip : track->Clips())
            built->slots.push_back({clip.start, clip.End(), clip.asset->CreateBehaviour(Owner()), false});
    }
    // Stored only once every behaviour exists, so an exception while creating one leaves no
    // half-built graph.
    graph = std::move(built);
}

void TimelinePlayer::Play() {
    if (!asset || state == PlayState::Playing) return;
    // A paused player still has its graph, so resuming goes on with the same behaviours and their
    // state.
    if (!graph) BuildGraph();
    state = PlayState::Playing;
    const Handle<Component> self(*this);
    const auto built = graph;
    for (auto& slot : built->slots) {
        Guarded("start", [&] { slot.behaviour->OnGraphStart(); });
        if (!self || built->torn) return;
    }
    // Clips under the playhead begin at once instead of waiting for the next update.
    Apply();
    if (!self || built->torn) return;
    Fire(played);
}

void TimelinePlayer::Resume() {
    if (state == PlayState::Paused) Play();
}

void TimelinePlayer::Pause() {
    if (state != PlayState::Playing) return;
    state = PlayState::Paused;
    const Handle<Component> self(*this);
    const auto built = graph;
    for (auto& slot : built->slots) {
        if (!slot.inside) continue;
        // Cleared so that Apply calls OnBehaviourPlay again on resuming.
        slot.inside = false;
        Guarded("pause", [&] { slot.behaviour->OnBehaviourPause(); });
        if (!self || built->torn) return;
    }
    Fire(paused);
}

void TimelinePlayer::Stop() {
    // Without a graph no behaviour needs telling, and the stopped event does not fire.
    if (!graph) {
        state = PlayState::Stopped;
        time = 0;
        return;
    }
    const Handle<Component> self(*this);
    TearDown();
    if (!self) return;
    state = PlayState::Stopped;
    time = 0;
    Fire(stopped);
}

void TimelinePlayer::TearDown() {
    // Taken out of the member first, so a callback that calls Stop finds no graph and cannot tear
    // it down twice.
    const auto built = std::move(graph);
    graph = nullptr;
    built->torn = true;
    // Every behaviour hears of the end even when one of them destroys the player meanwhile, so
    // that what they changed (the time scale) is put back.
    for (auto& slot : built->slots) {
        if (!slot.inside) continue;
        slot.inside = false;
        Guarded("pause", [&] { slot.behaviour->OnBehaviourPause(); });
    }
    // A second pass, so every pause is delivered before the first destroy.
    for (auto& slot : built->slots) Guarded("destroy", [&] { slot.behaviour->OnPlayableDestroy(); });
}

// Only moves the playhead; behaviours notice at the next Apply, through Evaluate or an update.
void TimelinePlayer::SetTime(double seconds) {
    if (!std::isfinite(seconds)) throw base::ArgumentError("a timeline's time must be finite");
    time = std::clamp(seconds, 0.0, Duration());
}

// Shows the current time without changing the play state or calling OnGraphStart.
void TimelinePlayer::Evaluate() {
    if (!asset) return;
    if (!graph) BuildGraph();
    Apply();
}

void TimelinePlayer::Apply() {
    const Handle<Component> self(*this);
    const auto built = graph;
    // Copied, so a callback that moves the time does not change it for the remaining slots.
    const double now = time;
    const double last = built->last;
    built->last = now;
    const bool atEnd = now >= built->duration;
    for (auto& slot : built->slots) {
        // A clip that reaches the end stays in while the player holds the last frame.
        const bool inside = now >= slot.start && (now < slot.end || (atEnd && slot.end >= built->duration));
        // With the last time at 0.99 and now at 1.03, a clip from 1.00 to 1.02 gets play, one
        // frame at local time 0.02 and pause, all in this pass. Moving backwards passes over
        // nothing.
        const bool passedOver = !inside && !slot.inside && last < slot.start && now >= slot.end;
        if (inside || passedOver) {
            if (!slot.inside) {
                slot.inside = true;
                Guarded("play", [&] { slot.behaviour->OnBehaviourPlay(); });
                if (!self || built->torn) return;
            }
            Guarded("frame", [&] { slot.behaviour->ProcessFrame(std::min(now, slot.end) - slot.start); });
            if (!self || built->torn) return;
        }
        if (!inside && slot.inside) {
            slot.inside = false;
            Guarded("pause", [&] { slot.behaviour->OnBehaviourPause(); });
            if (!self || built->torn) return;
        }
    }
}

void TimelinePlayer::Fire(const std::shared_ptr<TimelinePlayerEvent>& event) {
    // The event outlives the player if a listener destroys it.
    const auto keep = event;  // NOLINT(performance-unnecessary-copy-initialization)
    keep->Invoke(*this);
}

void TimelinePlayer::OnStart() {
    if (playOnAwake) Play();
}

void TimelinePlayer::OnUpdate() {
    if (state != PlayState::Playing || !graph) return;
    const double duration = graph->duration;
    time += Runtime::Current().DeltaTime();
    if (time < duration) {
        Apply();
        return;
    }
    const Handle<Component> self(*this);
    const auto built = graph;
    switch (wrapMode) {
        // The state stays Playing, so every later update lands here again and processes the last
        // frame.
        case TimelineWrapMode::Hold:
            time = duration;
            Apply();
            break;
        case TimelineWrapMode::Loop: {
            // With a duration of 4, a time of 9.5 leaves 1.5. Whole loops skipped in one frame are
            // not replayed; the end is applied once, then the remainder.
            const double overshoot = duration > 0 ? std::fmod(time, duration) : 0;
            time = duration;
            Apply();
            if (!self || built->torn) return;
            time = overshoot;
            // Lies before every start, so even a clip at 0 that the overshoot has already cleared
            // counts as passed over.
            built->last = -std::numeric_limits<double>::infinity();
            Apply();
            break;
        }
        case TimelineWrapMode::None:
            // The end is applied before Stop sets the time back to 0, so the final clips get their
            // last frame.
            time = duration;
            Apply();
            if (!self || built->torn) return;
            Stop();
            break;
    }
}

// Disabling stops rather than pauses: the graph is gone and the time returns to 0.
void TimelinePlayer::OnDisable() {
    Stop();
}

// Uses TearDown rather than Stop, so behaviours are ended without firing the stopped event.
void TimelinePlayer::OnDestroy() {
    // Destroyed from inside one of its own callbacks, the graph is already being torn down.
    if (graph) TearDown();
}

}  // namespace engine
