// Posing 200 skeletons of 50 bones beside posing 100 of them: the cost must grow with the number
// of instances and no faster (limit 2.2), which holds only while instances share their data and a
// frame does no work per skeleton beyond its own pose.
#include "bench_case.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

#include <fmt/core.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kBones = 50;
constexpr float kFrame = 1.0f / 60;

// A chain of bones, each turning back and forth, and a slot on every fifth one.
std::string ChainJson() {
    std::string bones = R"({"name": "b0"})", slots, timelines;
    for (int i = 1; i < kBones; ++i)
        bones += fmt::format(R"(, {{"name": "b{}", "parent": "b{}", "x": 1}})", i, i - 1);
    for (int i = 0; i < kBones; ++i) {
        if (!timelines.empty()) timelines += ", ";
        timelines += fmt::format(R"("b{}": {{"rotate": [{{"time": 0, "angle": 0}}, {{"time": 1, "angle": {}}},
                                   {{"time": 2, "angle": 0}}]}})",
                                 i, 5 + i % 7);
        if (i % 5 != 0) continue;
        if (!slots.empty()) slots += ", ";
        slots += fmt::format(
            R"({{"name": "s{0}", "bone": "b{0}", "attachment": "dot", "attachments": {{"dot": {{}}}}}})", i);
    }
    return fmt::format(R"({{"name": "chain", "atlas": {{"size": [8, 8], "regions": {{"dot": [0, 0, 8, 8]}}}},
                           "bones": [{}], "slots": [{}], "animations": [{{"name": "sway", "bones": {{{}}}}}]}})",
                       bones, slots, timelines);
}

struct Crowd {
    std::vector<engine::Skeleton> skeletons;
    std::vector<engine::AnimationState> states;

    Crowd(const std::shared_ptr<const engine::SkeletonData>& data,
          const std::shared_ptr<engine::AnimationStateData>& mixes, int count) {
        skeletons.reserve(count);
        states.reserve(count);
        for (int i = 0; i < count; ++i) {
            skeletons.emplace_back(data);
            states.emplace_back(mixes).SetAnimation(0, "sway", true);
            states.back().Update(kFrame * static_cast<float>(i));  // not all in step
            if (skeletons.back().SharedData() != data) throw std::logic_error("an instance copied its data");
        }
    }
    void Pose() {
        for (std::size_t i = 0; i < skeletons.size(); ++i) {
            states[i].Update(kFrame);
            skeletons[i].SetToSetupPose();
            states[i].Apply(skeletons[i]);
            skeletons[i].UpdateWorldTransform();
        }
        bench::Sink(static_cast<std::int64_t>(skeletons.back().Bones().back().worldX * 1000));
    }
};

const bool registered = bench::Register([] {
    const auto data = engine::SkeletonData::Parse(ChainJson(), "chain.asset");
    const auto mixes = std::make_shared<engine::AnimationStateData>(data);
    auto many = std::make_shared<Crowd>(data, mixes, 200);
    auto few = std::make_shared<Crowd>(data, mixes, 100);
    return std::vector<bench::Case>{{
        "skeletons: posing 200 of 50 bones beside 100",
        2.2,
        [many](std::int64_t iterations) {
            for (std::int64_t i = 0; i < iterations; ++i) many->Pose();
        },
        [few](std::int64_t iterations) {
            for (std::int64_t i = 0; i < iterations; ++i) few->Pose();
        },
    }};
});

}  // namespace
