#pragma once

#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <memory>

namespace ui_testing {

/// An engine with the UI pass and a renderer over the null back end, on a 800 × 600 screen.
struct UiFixture : ::testing::Test {
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::NullBackend* backend = new engine::NullBackend;
    engine::Renderer renderer{std::unique_ptr<engine::RenderBackend>(backend), 800, 600};

    UiFixture() {
        engine::UiSystem::Install(runtime);
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        runtime.AddFrameHook(engine::FrameStage::Drawing, [this] { renderer.Render(); });
    }

    void Frame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        runtime.Step();
    }

    /// A root overlay canvas with a raycaster.
    engine::Canvas& NewCanvas(const char* name = "Canvas") {
        auto* object = engine::SceneObject::Create(name);
        auto& canvas = object->AddComponent<engine::Canvas>();
        object->AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }

    /// A child of `parent` with a rectangle at a position and size (centre anchors and pivot).
    static engine::RectTransform& NewRect(engine::Component& parent, const char* name, base::Vector2 position,
                                          base::Vector2 size) {
        auto* object = engine::SceneObject::Create(name);
        auto& rect = engine::RectOf(*object);
        rect.SetParent(&parent.GetTransform(), false);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    static engine::Image& NewImage(engine::Component& parent, const char* name, base::Vector2 position,
                                   base::Vector2 size) {
        return NewRect(parent, name, position, size).Owner().AddComponent<engine::Image>();
    }
};

}  // namespace ui_testing

namespace ui_testing {

/// Feeds one finger through the engine's input, a frame per call, as the window would.
struct Finger {
    UiFixture& ui;
    std::int32_t id = 0;

    void Down(base::Vector2 at) {
        Step([&](auto& input) { input.TouchDown(id, at); });
    }
    void Move(base::Vector2 at) {
        Step([&](auto& input) { input.TouchMove(id, at); });
    }
    void Up(base::Vector2 at) {
        Step([&](auto& input) { input.TouchUp(id, at); });
    }
    void Tap(base::Vector2 at) {
        Down(at);
        Up(at);
    }

    template <class F>
    void Step(F&& report) {
        auto& input = engine::Input::Current();
        input.BeginFrame();
        report(input);
        ui.Frame();
    }
};

}  // namespace ui_testing
