/*
 * Forwards playback calls to the timeline player found on the same object and keeps a record of
 * the callbacks subscribed through it. Adding a callback both records it and attaches it to the
 * player's event; ClearEvent walks the records to detach them again. The player is looked up once,
 * in OnCreate, so the calls that need it have to come after that.
 */
#include "host/presentation/timeline/timeline.h"

#include "base/error.h"
#include "engine/scene/scene_object.h"

#include <fmt/core.h>

namespace host {

void Timeline::OnCreate() {
    _playable = Owner().GetComponent<engine::TimelinePlayer>();
}

void Timeline::AddEndAction(Action action) {
    // The copy for the record has to come first, since the next line moves the action away.
    _recordEndAction.push_back(action);
    Playable().stopped->AddListener(std::move(action));
}
void Timeline::AddPlayAction(Action action) {
    _recordPlayAction.push_back(action);
    Playable().played->AddListener(std::move(action));
}
void Timeline::AddPausedAction(Action action) {
    _recordPausedAction.push_back(action);
    Playable().paused->AddListener(std::move(action));
}

void Timeline::RemoveEndAction(const Action& action) {
    Playable().stopped->RemoveListener(action);
}
void Timeline::RemovePlayAction(const Action& action) {
    Playable().played->RemoveListener(action);
}
void Timeline::RemovePausedAction(const Action& action) {
    Playable().paused->RemoveListener(action);
}

void Timeline::Play() {
    Playable().Play();
}
void Timeline::Stop() {
    Playable().Stop();
}
void Timeline::Pause() {
    Playable().Pause();
}
void Timeline::Resume() {
    Playable().Resume();
}

// With three timelines, index 2 plays the last one, while 3 and -1 throw before the player is
// touched.
void Timeline::playTimeLine(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= asset.size())
        throw base::ArgumentError(
            fmt::format("timeline index {} is outside the {} timelines", index, asset.size()));
    auto& player = Playable();
    // A local handle, so the last step reads no member of this component after callbacks have run;
    // if the player is gone, Get() throws instead of using a dead reference.
    const engine::Handle<engine::TimelinePlayer> keep(player);
    player.SetAsset(asset[static_cast<std::size_t>(index)]);
    // Stopping the old timeline runs its stop callbacks, which may have destroyed the player.
    keep.Get().Play();
}

void Timeline::ClearEvent() {
    // TryGet rather than Playable(), which would throw here when the player has been destroyed
    // first. The records are emptied either way, so a second run, such as quit followed by
    // destruction, finds nothing to do.
    if (auto* player = _playable.TryGet()) {
        for (const auto& action : _recordEndAction) player->stopped->RemoveListener(action);
        for (const auto& action : _recordPlayAction) player->played->RemoveListener(action);
        for (const auto& action : _recordPausedAction) player->paused->RemoveListener(action);
    }
    _recordEndAction.clear();
    _recordPlayAction.clear();
    _recordPausedAction.clear();
}

void Timeline::OnDestroy() {
    ClearEvent();
}

void Timeline::OnQuit() {
    ClearEvent();
}

}  // namespace host
