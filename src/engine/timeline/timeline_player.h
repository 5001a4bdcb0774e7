#pragma once

#include "base/fields.h"
#include "engine/scene/component.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/ui_event.h"

#include <memory>
#include <vector>

namespace engine {

/// What the player does when its time passes the timeline's duration.
enum class TimelineWrapMode : std::uint8_t {
    /// Stays on the last frame and keeps playing until stopped.
    Hold,
    /// Starts again from 0 with the same graph.
    Loop,
    /// Stops, which tears the graph down and rewinds.
    None,
};

enum class PlayState : std::uint8_t { Stopped, Paused, Playing };

class TimelinePlayer;
using TimelinePlayerEvent = UiEvent<TimelinePlayer&>;

/// Plays a timeline asset on its object. Playing builds a graph: one behaviour per clip of every
/// unmuted track. Each update moves the time on by the frame's scaled seconds and tells each
/// behaviour whether the playhead entered, stayed in or left its clip. Stopping (by hand, at the
/// end without wrapping, on a new asset, or on destruction) tears the graph down.
///
/// A behaviour or listener may pause, stop or replace the timeline, or destroy the player or its
/// object; the player then leaves the rest of that evaluation undone. One that throws is logged
/// and the others still run.
class TimelinePlayer : public Component {
public:
    REELHOST_OBJECT(TimelinePlayer, Component)

    TimelinePlayer();
    ~TimelinePlayer() override;

    TimelineWrapMode wrapMode = TimelineWrapMode::None;
    bool playOnAwake = false;

    /// Replacing the asset stops the old one.
    void SetAsset(std::shared_ptr<TimelineAsset> value);
    const std::shared_ptr<TimelineAsset>& Asset() const { return asset; }

    /// From stopped: builds the graph and plays from the current time. From paused: resumes.
    /// Without an asset nothing happens.
    void Play();
    void Pause();
    /// Plays again after a pause; does nothing otherwise.
    void Resume();
    void Stop();

    PlayState State() const { return state; }
    double Time() const { return time; }
    /// Moves the playhead; the next evaluation tells the clips. Clamped to [0, Duration()].
    void SetTime(double seconds);
    double Duration() const { return asset ? asset->Duration() : 0; }
    bool HasGraph() const { return graph != nullptr; }
    /// Applies the current time to the graph now, as a frame would, building it when needed.
    void Evaluate();

    /// Listeners get the player: after Play or Resume, after Pause, after the graph is torn down.
    const std::shared_ptr<TimelinePlayerEvent> played, paused, stopped;

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    PhaseMask Phases() const override { return Wants(Phase::Update); }

    static auto Fields() { return std::tuple{base::Field{"playOnAwake", &TimelinePlayer::playOnAwake}}; }

private:
    struct Graph;
    void BuildGraph();
    /// Tells every clip where the playhead is now.
    void Apply();
    void TearDown();
    void Fire(const std::shared_ptr<TimelinePlayerEvent>& event);

    std::shared_ptr<TimelineAsset> asset;
    std::shared_ptr<Graph> graph;
    PlayState state = PlayState::Stopped;
    double time = 0;
};

}  // namespace engine
