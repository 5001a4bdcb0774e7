/*
 * Exposes timelines to Lua: a script fills a TimelineAsset with tracks and clips, gives it to a
 * TimelinePlayer as playableAsset and drives it with Play, Pause, Resume, Stop and Evaluate. The
 * player reports back through three listener lists that scripts subscribe to. The free functions
 * give getters, counts and listener calls the form the class descriptions need, with the object as
 * first argument.
 */
#include "bindings/engine/engine_bindings.h"
#include "engine/timeline/timeline_player.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using namespace engine;

// The three notifications are shared lists, so a script may keep one while the player goes.
std::shared_ptr<TimelinePlayerEvent> Played(TimelinePlayer& player) {
    return player.played;
}
std::shared_ptr<TimelinePlayerEvent> Paused(TimelinePlayer& player) {
    return player.paused;
}
std::shared_ptr<TimelinePlayerEvent> Stopped(TimelinePlayer& player) {
    return player.stopped;
}
// Hands out a shared owner, so a script can keep the asset after the player has let go of it.
std::shared_ptr<TimelineAsset> AssetOf(TimelinePlayer& player) {
    return player.Asset();
}
void AddListener(TimelinePlayerEvent& event, TimelinePlayerEvent::Listener listener) {
    event.AddListener(std::move(listener));
}
void RemoveListener(TimelinePlayerEvent& event, const TimelinePlayerEvent::Listener& listener) {
    event.RemoveListener(listener);
}
std::int32_t ClipCount(TimelineTrack& track) {
    return static_cast<std::int32_t>(track.Clips().size());
}
// The vector is a copy but its elements are shared with the asset: adding to the list adds no
// track, while muting a track found in it mutes the asset's own.
std::vector<std::shared_ptr<TimelineTrack>> Tracks(TimelineAsset& asset) {
    return asset.Tracks();
}

}  // namespace

void BindTimelines(lua::Namespace& engine) {
    // Only the player is registered with the host here; tracks, assets and events travel as
    // shared_ptr instead.
    host::RegisterEngineClass<TimelinePlayer>();

    engine.Enum<TimelineWrapMode>("TimelineWrapMode", {{"Hold", TimelineWrapMode::Hold},
                                                       {"Loop", TimelineWrapMode::Loop},
                                                       {"None", TimelineWrapMode::None}});
    engine.Enum<PlayState>(
        "PlayState",
        {{"Stopped", PlayState::Stopped}, {"Paused", PlayState::Paused}, {"Playing", PlayState::Playing}});
    // Bound without members, so a script can hold a clip but not look inside it.
    engine.Class<ClipAsset>("ClipAsset");
    engine.Class<TimelineTrack>("TimelineTrack")
        .Field<&TimelineTrack::name>("name")
        .Field<&TimelineTrack::muted>("muted")
        .Method<&TimelineTrack::AddClip>("AddClip")
        .Property<&ClipCount>("clipCount");
    engine.Class<TimelineAsset>("TimelineAsset")
        .Constructor<>()
        .Constructor<std::string>()
        .Field<&TimelineAsset::name>("name")
        .Method<&TimelineAsset::AddTrack>("AddTrack")
        .Method<&Tracks>("GetTracks")
        .Property<&TimelineAsset::Duration>("duration");
    // Nothing that raises the event is bound, so scripts can listen but not notify.
    engine.Class<TimelinePlayerEvent>("TimelinePlayerEvent")
        .Method<&AddListener>("AddListener")
        .Method<&RemoveListener>("RemoveListener")
        .Method<&TimelinePlayerEvent::RemoveAllListeners>("RemoveAllListeners");
    // wrapMode goes by the script name extrapolationMode. The three events have getters only: a
    // script can add listeners to a list but not replace it.
    engine.Class<TimelinePlayer, Component>("TimelinePlayer")
        .Fields()
        .Field<&TimelinePlayer::wrapMode>("extrapolationMode")
        .Property<&AssetOf, &TimelinePlayer::SetAsset>("playableAsset")
        .Property<&TimelinePlayer::Time, &TimelinePlayer::SetTime>("time")
        .Property<&TimelinePlayer::Duration>("duration")
        .Property<&TimelinePlayer::State>("state")
        .Property<&Played>("played")
        .Property<&Paused>("paused")
        .Property<&Stopped>("stopped")
        .Method<&TimelinePlayer::Play>("Play")
        .Method<&TimelinePlayer::Pause>("Pause")
        .Method<&TimelinePlayer::Resume>("Resume")
        .Method<&TimelinePlayer::Stop>("Stop")
        .Method<&TimelinePlayer::Evaluate>("Evaluate");
}

}  // namespace bindings
