/*
 * Samples keyed timelines at a given time, blends the result into a skeleton's bones and slots,
 * and picks out the events passed between two times. A bone or colour value is mixed twice: first
 * between the two keys around the time, then between that result and what the skeleton already
 * holds. Since these writes build on the current pose, the order in which overlapping animations
 * are applied matters.
 */
#include "engine/skeleton/animation_apply.h"

#include <algorithm>

namespace engine {
namespace {

// The index of the last key at or before `time`; 0 when time is before the first key.
template <class Key>
std::size_t KeyAt(const std::vector<Key>& keys, float time) {
    // The search needs keys sorted by time. With keys at 0, 1 and 2 and a time of 1.5, it stops at
    // index 2, so the result is 1.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
}

// How far between key `index` and the next one `time` is: 0 to 1, or 0 when stepped or last.
template <class Key>
float Progress(const std::vector<Key>& keys, std::size_t index, float time, KeyCurve curve) {
    // A time before the first key also gives 0, so that key's value holds until its time comes.
    if (index + 1 >= keys.size() || curve == KeyCurve::Stepped || time <= keys[index].time) return 0;
    const float span = keys[index + 1].time - keys[index].time;
    return span <= 0 ? 1 : std::min(1.0f, (time - keys[index].time) / span);
}

float Mix(float from, float to, float alpha) {
    return from + (to - from) * alpha;
}

void ApplyBone(const BoneTimeline& timeline, Skeleton& skeleton, float time, float alpha) {
    const auto& keys = timeline.keys;
    const auto index = KeyAt(keys, time);
    const float t = Progress(keys, index, time, keys[index].curve);
    const auto& key = keys[index];
    const auto& next = keys[std::min(index + 1, keys.size() - 1)];
    const float a = Mix(key.a, next.a, t), b = Mix(key.b, next.b, t);
    auto& bone = skeleton.Bones()[timeline.bone];
    const auto& setup = *bone.data;
    switch (timeline.kind) {
        case BoneTimeline::Kind::Rotate:
            bone.rotation = Mix(bone.rotation, setup.rotation + a, alpha);
            break;
        case BoneTimeline::Kind::Translate:
            bone.x = Mix(bone.x, setup.x + a, alpha);
            bone.y = Mix(bone.y, setup.y + b, alpha);
            break;
        case BoneTimeline::Kind::Scale:
            // With a setup scale of 2, a key of 1.5 and the bone at 2, alpha 0.5 aims for 3 and
            // writes 2.5.
            bone.scaleX = Mix(bone.scaleX, setup.scaleX * a, alpha);
            bone.scaleY = Mix(bone.scaleY, setup.scaleY * b, alpha);
            break;
    }
}

// At alpha 1 the keyed colour replaces the slot's colour outright; unlike bone values, it is not
// relative to the setup pose.
void ApplyColor(const ColorTimeline& timeline, Skeleton& skeleton, float time, float alpha) {
    const auto& keys = timeline.keys;
    const auto index = KeyAt(keys, time);
    const float t = Progress(keys, index, time, keys[index].curve);
    const auto& from = keys[index].color;
    const auto& to = keys[std::min(index + 1, keys.size() - 1)].color;
    auto& color = skeleton.Slots()[timeline.slot].color;
    color = {Mix(color.r, Mix(from.r, to.r, t), alpha), Mix(color.g, Mix(from.g, to.g, t), alpha),
             Mix(color.b, Mix(from.b, to.b, t), alpha), Mix(color.a, Mix(from.a, to.a, t), alpha)};
}

bool Keys(const SkeletonAnimation& animation, const BoneTimeline& timeline) {
    return std::any_of(
        animation.boneTimelines.begin(), animation.boneTimelines.end(),
        [&](const auto& other) { return other.bone == timeline.bone && other.kind == timeline.kind; });
}

bool Keys(const SkeletonAnimation& animation, const ColorTimeline& timeline) {
    return std::any_of(animation.colorTimelines.begin(), animation.colorTimelines.end(),
                       [&](const auto& other) { return other.slot == timeline.slot; });
}

}  // namespace

void ApplyAnimation(const SkeletonAnimation& animation, Skeleton& skeleton, float time, float alpha,
                    bool attachments, const SkeletonAnimation* fadingInto, float fadeAlpha) {
    // A timeline that the incoming animation also keys stays at alpha, because that animation is
    // mixed over it afterwards; lowering both would let the pose beneath show through during the
    // fade.
    for (const auto& timeline : animation.boneTimelines)
        ApplyBone(timeline, skeleton, time, !fadingInto || Keys(*fadingInto, timeline) ? alpha : fadeAlpha);
    for (const auto& timeline : animation.colorTimelines)
        ApplyColor(timeline, skeleton, time, !fadingInto || Keys(*fadingInto, timeline) ? alpha : fadeAlpha);
    if (!attachments) return;
    for (const auto& timeline : animation.attachmentTimelines) {
        // Before the first key the slot keeps the attachment it has.
        if (time < timeline.keys.front().time) continue;
        skeleton.Slots()[timeline.slot].attachment = timeline.keys[KeyAt(timeline.keys, time)].attachment;
    }
}

void CollectEvents(const SkeletonAnimation& animation, float from, float to, std::vector<std::int32_t>& out) {
    const auto& events = animation.events;
    // The low end is normally left out, so that an event lying exactly on a frame boundary,
    // already taken by the previous range, is not taken twice.
    const auto add = [&](float low, float high, bool includeLow) {
        for (const auto& key : events)
            if ((key.time > low || (includeLow && key.time == low)) && key.time <= high)
                out.push_back(key.event);
    };
    if (to >= from) {
        // The very first frame of a play includes keys at time 0.
        add(from, to, from == 0 && to > 0);
    } else {
        // With a duration of 2, going from 1.8 to 0.1 takes the keys in (1.8, 2] and then those in
        // [0, 0.1].
        add(from, animation.duration, false);
        add(0, to, true);
    }
}

}  // namespace engine
