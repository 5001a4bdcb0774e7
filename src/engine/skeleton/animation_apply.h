#pragma once

#include "engine/skeleton/skeleton.h"

#include <vector>

namespace engine {

/// Writes an animation's pose at `time` onto the skeleton, blended by `alpha` (0 keeps what the
/// skeleton has, 1 replaces it). Bone values are relative to the setup pose: rotation and
/// translation add to it, scale multiplies it. `attachments` says whether the attachment keys are
/// applied (a cross-fade switches them halfway). Times past the last key hold its value.
///
/// For the animation being faded out, `fadingInto` names the one taking over: timelines that it
/// does not key are applied with `fadeAlpha` instead, so that they fade towards what lies beneath
/// rather than snapping back when the fade ends.
void ApplyAnimation(const SkeletonAnimation& animation, Skeleton& skeleton, float time, float alpha,
                    bool attachments, const SkeletonAnimation* fadingInto = nullptr, float fadeAlpha = 0);

/// Appends the events keyed in (from, to], in time order, to `out`; when `to` < `from` the
/// animation has looped and the range wraps through its end.
void CollectEvents(const SkeletonAnimation& animation, float from, float to, std::vector<std::int32_t>& out);

}  // namespace engine
