#pragma once

#include "base/log.h"
#include "engine/animation/animation_components.h"
#include "engine/animation/animator.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

/// The loading screen's tips bubble: closed (its "Scale" child at scale 0) until "open" grows
/// it to 1 over 0.25 s; "close" shrinks it back over 0.2 s and rests in "qpClose". A stray
/// "close" while closed is used up there, so that it cannot cut the next opening short.
inline constexpr std::string_view tipsBubbleController = R"({
  "parameters": [{"name": "open", "type": "trigger"}, {"name": "close", "type": "trigger"}],
  "clips": [
    {"name": "qpClose", "curves": [
      {"path": "Scale", "property": "localScale", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    {"name": "qpOpen", "length": 0.25, "curves": [
      {"path": "Scale", "property": "localScale",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [1, 1, 1]}]}]},
    {"name": "qpCloseAnim", "length": 0.2, "curves": [
      {"path": "Scale", "property": "localScale",
       "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.2, "value": [0, 0, 0]}]}]}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "qpClose", "states": [
    {"name": "qpClose", "clip": "qpClose", "transitions": [
      {"to": "qpOpen", "conditions": [{"parameter": "open"}]},
      {"to": "qpClose", "conditions": [{"parameter": "close"}]}]},
    {"name": "qpOpen", "clip": "qpOpen", "transitions": [
      {"to": "qpCloseAnim", "conditions": [{"parameter": "close"}]}]},
    {"name": "qpCloseAnim", "clip": "qpCloseAnim", "transitions": [
      {"to": "qpOpen", "conditions": [{"parameter": "open"}]},
      {"to": "qpClose", "exitTime": 1}]}
  ]}]
})";

/// A behaviour that controller files may place as {"type": "Counting", "label": "..."}: it counts
/// the entries into and exits from its state.
struct CountingBehaviour : engine::PlacedBehaviour {
    static constexpr std::string_view typeName = "Counting";
    std::string label;
    int entered = 0, exited = 0;

    std::string_view Type() const override { return typeName; }
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, std::int32_t) override {
        ++entered;
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, std::int32_t) override { ++exited; }

    static auto Fields() { return std::tuple{base::Field{"label", &CountingBehaviour::label}}; }
};

/// A running engine with the animator and the counting behaviour registered, frames stepped by hand, and the
/// log's warnings and errors collected.
class AnimationTest : public ::testing::Test {
public:
    AnimationTest() {
        engine::RegisterAnimationComponents();
        engine::RegisterPlacedBehaviour<CountingBehaviour>();
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level != base::LogLevel::Info) problems.emplace_back(line);
        });
    }
    ~AnimationTest() override { base::log::RemoveSink(sink); }

    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(seconds);
            runtime.Step();
        }
    }

    /// An active object with a child "Scale" and an animator running `controller`.
    engine::Animator& Animated(std::string_view controller) {
        auto* root = engine::SceneObject::Create("QPAP");
        auto* scale = engine::SceneObject::Create("Scale");
        scale->GetTransform().SetParent(&root->GetTransform(), false);
        auto& animator = root->AddComponent<engine::Animator>();
        animator.SetController(
            engine::AnimatorController::FromJson(base::ParseJson(controller, "test"), "controller"));
        return animator;
    }
    static engine::Transform& ScaleOf(engine::Animator& animator) {
        return *animator.GetTransform().Find("Scale");
    }

    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    std::vector<std::string> problems;
    int sink = 0;
};

}  // namespace testing_support
