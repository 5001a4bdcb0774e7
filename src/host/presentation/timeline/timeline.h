#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/timeline/timeline_player.h"

#include <memory>
#include <vector>

namespace host {

/// Sits beside a timeline player and lets the scripts play, stop, pause and resume it, switch
/// between the timelines in `asset`, and hear when it plays, pauses and stops. Every callback
/// added is recorded, so that ClearEvent (also run on destruction and at quit) can unsubscribe
/// them all.
class Timeline : public engine::Component {
public:
    REELHOST_OBJECT(Timeline, engine::Component)

    using Action = base::Delegate<void(engine::TimelinePlayer&)>;

    /// The timelines this component can switch between.
    std::vector<std::shared_ptr<engine::TimelineAsset>> asset;

    void AddEndAction(Action action);
    void AddPlayAction(Action action);
    void AddPausedAction(Action action);
    /// Unsubscribes; the record keeps the callback.
    void RemoveEndAction(const Action& action);
    void RemovePlayAction(const Action& action);
    void RemovePausedAction(const Action& action);

    /// The player's own operations. Without a player on the object they throw DestroyedError.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    /// Makes asset[index] the player's timeline and plays it; throws ArgumentError outside `asset`.
    void playTimeLine(std::int32_t index);
    void ClearEvent();

    /// The player taken at creation, or nullptr once gone.
    engine::TimelinePlayer* Player() const { return _playable.TryGet(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnQuit() override;

private:
    engine::TimelinePlayer& Playable() const { return _playable.Get(); }

    engine::Handle<engine::TimelinePlayer> _playable;
    std::vector<Action> _recordEndAction, _recordPlayAction, _recordPausedAction;
};

}  // namespace host
