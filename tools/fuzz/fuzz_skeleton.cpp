// Skeleton data, then what every instance does with data that parsed: pose it and play each
// animation across its length.
#include "engine/skeleton/animation_apply.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "fuzz_input.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Refusable([&] {
        // A refusal thrown by Parse leaves the whole lambda, so the steps below see only data that
        // parsed.
        const auto skeletonData = engine::SkeletonData::Parse(fuzz::Text(data, size), "fuzz.asset");
        engine::Skeleton skeleton(skeletonData);
        skeleton.SetToSetupPose();
        skeleton.UpdateWorldTransform();
        std::vector<std::int32_t> events;
        for (const auto& animation : skeletonData->animations) {
            // Before the start, at the start, halfway and past the end: a duration of 2 gives -1,
            // 0, 1 and 3.
            for (const float time : {-1.0f, 0.0f, animation.duration * 0.5f, animation.duration + 1}) {
                engine::ApplyAnimation(animation, skeleton, time, 0.5f, true);
                skeleton.UpdateWorldTransform();
            }
            // The range is asked for forwards and then backwards, so a start later than the end is
            // covered too.
            engine::CollectEvents(animation, 0, animation.duration, events);
            engine::CollectEvents(animation, animation.duration, 0, events);
        }
    });
    return 0;
}
