/*
 * Plays queued animations on numbered tracks, fades between them and reports their progress to
 * listeners. Each track holds its current entry, which links forward to queued entries through
 * next and back to the one being faded out through mixingFrom. Update moves time and queues
 * notices, then Deliver hands them out. Apply changes no entry and only writes the pose, so it has
 * to follow Update to show the new time. Animations set or cleared inside a listener add to the
 * queue already being delivered.
 */
#include "engine/skeleton/animation_state.h"

#include "base/error.h"
#include "engine/skeleton/animation_apply.h"

#include <fmt/core.h>

#include <cmath>

namespace engine {

void AnimationStateData::SetMix(std::string_view from, std::string_view to, float seconds) {
    const auto* a = data->FindAnimation(from);
    const auto* b = data->FindAnimation(to);
    if (!a || !b)
        throw base::ArgumentError(fmt::format("skeleton {} has no animation \"{}\"", data->name,
                                              a ? std::string(to) : std::string(from)));
    mixes[{a, b}] = seconds;
}

float AnimationStateData::GetMix(const SkeletonAnimation* from, const SkeletonAnimation* to) const {
    // The pair is ordered: a mix set from A to B does not count for B to A, which gets the default
    // unless set itself.
    const auto found = mixes.find({from, to});
    return found == mixes.end() ? defaultMix : found->second;
}

float TrackEntry::AnimationTime() const {
    const float duration = Duration();
    // A looping entry of duration 2 at track time 5 shows time 1. A duration of 0 must not reach
    // fmod, which would give NaN.
    if (loop && duration > 0) return std::fmod(trackTime, duration);
    return std::min(trackTime, duration);
}

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> shared) : data(std::move(shared)) {
    // Sized once, so that a steady frame allocates nothing.
    tracks.resize(kMaxTracks);
    pending.reserve(32);
    eventScratch.reserve(16);
}

const SkeletonAnimation& AnimationState::Find(std::string_view animation) const {
    const auto* found = data->Data().FindAnimation(animation);
    if (!found)
        throw base::ArgumentError(
            fmt::format("skeleton {} has no animation \"{}\"", data->Data().name, animation));
    return *found;
}

void AnimationState::CheckTrack(std::int32_t track) const {
    if (track < 0 || track >= kMaxTracks)
        throw base::ArgumentError(fmt::format("track {} is outside 0 to {}", track, kMaxTracks - 1));
}

TrackEntry* AnimationState::GetCurrent(std::int32_t track) const {
    return track < 0 || track >= kMaxTracks ? nullptr : tracks[track].get();
}

void AnimationState::EndChain(const std::shared_ptr<TrackEntry>& entry) {
    // A fade still running underneath ends with the entry it was fading into.
    for (auto from = entry; from; from = from->mixingFrom)
        if (from->started) pending.push_back({Notice::End, from, -1});
}

// Makes entry the track's current one and either fades from the old entry or ends it. An old entry
// still waiting for its delay is dropped without a fade or an End notice.
void AnimationState::Replace(std::int32_t track, const std::shared_ptr<TrackEntry>& entry) {
    auto& current = tracks[track];
    if (current && current->started) {
        entry->mixDuration = data->GetMix(current->animation, entry->animation);
        if (entry->mixDuration > 0) {
            // Only the newest fade is kept; older ones end now.
            if (current->mixingFrom) EndChain(current->mixingFrom);
            current->mixingFrom = nullptr;
            current->next = nullptr;
            entry->mixingFrom = current;
        } else {
            EndChain(current);
        }
    }
    if (current) current->next = nullptr;
    current = entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(std::int32_t track, std::string_view animation,
                                                         bool loop) {
    // This check and the name lookup below can throw; both come before Replace, so a bad argument
    // leaves the track as it was.
    CheckTrack(track);
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = &Find(animation);
    entry->track = track;
    entry->loop = loop;
    Replace(track, entry);
    entry->started = true;
    pending.push_back({Notice::Start, entry, -1});
    // Inside a listener, the Deliver loop already running picks up the new notices, so no nested
    // one is started.
    if (!delivering) Deliver();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(std::int32_t track, std::string_view animation,
                                                         bool loop, float delay) {
    CheckTrack(track);
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = &Find(animation);
    entry->track = track;
    entry->loop = loop;
    entry->delay = std::max(0.0f, delay);
    auto last = tracks[track];
    if (!last) {
        tracks[track] = entry;
        return entry;
    }
    while (last->next) last = last->next;
    entry->mixDuration = data->GetMix(last->animation, entry->animation);
    last->next = entry;
    return entry;
}

void AnimationState::ClearTrack(std::int32_t track) {
    if (track < 0 || track >= kMaxTracks || !tracks[track]) return;
    auto entry = std::move(tracks[track]);
    tracks[track] = nullptr;
    entry->next = nullptr;
    EndChain(entry);
    if (!delivering) Deliver();
}

void AnimationState::ClearTracks() {
    for (std::int32_t track = 0; track < kMaxTracks; ++track) ClearTrack(track);
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float seconds) {
    if (!entry->started) {
        entry->delay -= seconds;
        if (entry->delay > 0) return;
        // Time beyond the delay is carried over: with 0.3 left and a step of 0.5, the entry starts
        // 0.2 in.
        seconds = -entry->delay;
        entry->delay = 0;
        entry->started = true;
        pending.push_back({Notice::Start, entry, -1});
    }
    if (auto& from = entry->mixingFrom) {
        from->trackTime += seconds * from->timeScale;
        entry->mixTime += seconds;
        if (entry->mixTime >= entry->mixDuration) {
            EndChain(from);
            from = nullptr;
        }
    }
    const float duration = entry->Duration();
    const float last = entry->trackTime;
    const float now = last + seconds;
    entry->trackTime = now;
    eventScratch.clear();
    if (entry->loop && duration > 0) {
        CollectEvents(*entry->animation, std::fmod(last, duration), std::fmod(now, duration), eventScratch);
        // Complete is due when the number of finished loops rises: with a duration of 2, going
        // from 1.9 to 2.1 takes it from 0 to 1.
        if (std::floor(now / duration) > std::floor(last / duration))
            pending.push_back({Notice::Complete, entry, -1});
    } else if (last < duration || (last == 0 && seconds > 0)) {
        // The condition above keeps a finished entry from completing again, while its second half
        // lets an animation of duration 0 complete on its first step.
        CollectEvents(*entry->animation, last, std::min(now, duration), eventScratch);
        if (now >= duration) pending.push_back({Notice::Complete, entry, -1});
    }
    for (const auto event : eventScratch) pending.push_back({Notice::Event, entry, event});

    auto next = entry->next;
    if (!next) return;
    // Compared with the total track time, so a looping entry also gives way, after its first loop
    // plus the delay. With duration 2 and delay 0.5, reaching 2.6 switches and starts the next
    // entry 0.1 in.
    const float threshold = duration + next->delay;
    if (entry->trackTime < threshold) return;
    const float over = entry->trackTime - threshold;
    next->delay = 0;
    Replace(entry->track, next);
    Advance(next, over);
}

void AnimationState::Update(float seconds) {
    const float scaled = seconds * timeScale;
    for (std::int32_t track = 0; track < kMaxTracks; ++track) {
        // Held by value: the track may move on to the next entry inside.
        if (auto entry = tracks[track]) Advance(entry, scaled * entry->timeScale);
    }
    // Waits until the loop has moved the tracks, so that listeners do not see some of them still
    // at the old time.
    Deliver();
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Tracks are applied in rising order, so a higher one mixes over what the lower ones wrote.
    for (const auto& entry : tracks) {
        if (!entry || !entry->started) continue;
        if (const auto& from = entry->mixingFrom) {
            // At mixTime 0.1 of 0.4, mix is 0.25. With an entry alpha of 1, the old animation is
            // applied at 1, or at 0.75 where the new one has no matching timeline, and the new one
            // goes over it at 0.25.
            const float mix =
                entry->mixDuration > 0 ? std::min(1.0f, entry->mixTime / entry->mixDuration) : 1;
            // Attachments switch halfway through the fade: a slot shows one image, not two.
            ApplyAnimation(*from->animation, skeleton, from->AnimationTime(), entry->alpha, mix < 0.5f,
                           entry->animation, entry->alpha * (1 - mix));
            ApplyAnimation(*entry->animation, skeleton, entry->AnimationTime(), entry->alpha * mix,
                           mix >= 0.5f);
        } else {
            ApplyAnimation(*entry->animation, skeleton, entry->AnimationTime(), entry->alpha, true);
        }
    }
}

void AnimationState::Deliver() {
    delivering = true;
    // A listener that throws still leaves the state ready for the next update.
    struct Reset {
        AnimationState& state;
        ~Reset() {
            state.pending.clear();
            state.delivering = false;
        }
    } reset{*this};
    // By index: a listener may set animations, which appends further notices.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // Copied, because a listener may make pending grow and move its contents, and the copy
        // keeps the entry alive during the call.
        const auto notice = pending[i];
        switch (notice.notice) {
            case Notice::Start:
                if (onStart) onStart(*notice.entry);
                break;
            case Notice::Complete:
                if (onComplete) onComplete(*notice.entry);
                break;
            case Notice::End:
                if (onEnd) onEnd(*notice.entry);
                break;
            case Notice::Event:
                if (onEvent) onEvent(*notice.entry, data->Data().events[notice.event]);
                break;
        }
    }
}

}  // namespace engine
