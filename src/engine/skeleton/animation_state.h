#pragma once

#include "engine/skeleton/skeleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Cross-fade durations between pairs of animations of one skeleton. Every instance of the
/// skeleton shares one, so changing a mix changes it for all of them.
class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : data(std::move(data)) {}

    const SkeletonData& Data() const { return *data; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data; }
    /// Seconds a change between two animations without a mix of its own takes.
    float defaultMix = 0;
    /// Throws ArgumentError naming an animation that the skeleton lacks.
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(const SkeletonAnimation* from, const SkeletonAnimation* to) const;

private:
    std::shared_ptr<const SkeletonData> data;
    std::map<std::pair<const SkeletonAnimation*, const SkeletonAnimation*>, float> mixes;
};

/// One animation on a track: playing, waiting for its delay, or queued behind another.
struct TrackEntry {
    const SkeletonAnimation* animation = nullptr;
    std::int32_t track = 0;
    bool loop = false;
    /// Before the entry starts: seconds still to wait. A queued entry waits this long after the
    /// entry ahead of it has played through once.
    float delay = 0;
    float timeScale = 1;
    /// How strongly the entry is applied over the tracks below it.
    float alpha = 1;
    /// Seconds played since the entry started.
    float trackTime = 0;
    /// The cross-fade from the entry it replaced, which keeps playing underneath until it ends.
    float mixDuration = 0, mixTime = 0;
    std::shared_ptr<TrackEntry> mixingFrom;
    std::shared_ptr<TrackEntry> next;
    bool started = false;

    /// The time inside the animation: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    float Duration() const { return animation->duration; }
};

/// Plays a skeleton's animations on numbered tracks; higher tracks apply over lower ones. Each
/// track has a current entry and a queue behind it. Changing animation cross-fades by the mix
/// durations of the shared state data. Listeners hear of starts, completions (each pass through
/// the animation), ends (an entry replaced, cleared or faded out) and keyed events; they are called
/// after the update that caused them, so they may set or queue animations themselves.
class AnimationState {
public:
    static constexpr std::int32_t kMaxTracks = 8;

    explicit AnimationState(std::shared_ptr<AnimationStateData> data);

    /// Replaces the track's entry and queue, fading from the current one. Throws ArgumentError for
    /// an unknown animation or a track outside 0 to kMaxTracks - 1.
    std::shared_ptr<TrackEntry> SetAnimation(std::int32_t track, std::string_view animation, bool loop);
    /// Queues behind the track's last entry; on an empty track it starts after `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(std::int32_t track, std::string_view animation, bool loop,
                                             float delay);
    void ClearTrack(std::int32_t track);
    void ClearTracks();
    /// nullptr for an empty track.
    TrackEntry* GetCurrent(std::int32_t track) const;

    /// Moves every track on by `seconds` times `timeScale`, then calls the listeners.
    void Update(float seconds);
    /// Writes the tracks' poses over what the skeleton has (callers reset it to the setup pose first).
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;

    std::function<void(const TrackEntry&)> onStart, onComplete, onEnd;
    std::function<void(const TrackEntry&, const EventData&)> onEvent;

private:
    enum class Notice : std::uint8_t { Start, Complete, End, Event };
    struct Pending {
        Notice notice;
        std::shared_ptr<TrackEntry> entry;
        std::int32_t event;
    };

    const SkeletonAnimation& Find(std::string_view animation) const;
    void CheckTrack(std::int32_t track) const;
    void Advance(const std::shared_ptr<TrackEntry>& entry, float seconds);
    void Replace(std::int32_t track, const std::shared_ptr<TrackEntry>& entry);
    void EndChain(const std::shared_ptr<TrackEntry>& entry);
    void Deliver();

    std::shared_ptr<AnimationStateData> data;
    std::vector<std::shared_ptr<TrackEntry>> tracks;
    std::vector<Pending> pending;
    std::vector<std::int32_t> eventScratch;
    bool delivering = false;
};

}  // namespace engine
