// The UI pass over a steady screen of 1,000 images beside handing the same 1,000 prepared items
// to the draw list: the difference is what the UI adds to a frame that changed nothing.
#include "bench_case.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <memory>

namespace {

// Only one engine runtime may exist, and other cases keep theirs: the screen joins the one there
// is, made on first use once every case is set up.
struct Screen {
    engine::ManualClock clock;
    std::unique_ptr<engine::Runtime> runtime =
        engine::Runtime::Exists() ? nullptr : std::make_unique<engine::Runtime>(clock);
    engine::DrawList list;
    std::vector<engine::DrawItem> prepared;

    Screen() {
        auto& ui = engine::UiSystem::Instance();
        ui.SetScreenSize(1080, 1920);
        auto* root = engine::SceneObject::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        auto* texture = engine::Create<engine::Texture2D>("atlas", 64, 64);
        auto* sprite = engine::Sprite::Create(*texture);
        for (int i = 0; i < 1000; ++i) {
            auto* object = engine::SceneObject::Create("Tile");
            auto& rect = engine::RectOf(*object);
            rect.SetParent(&root->GetTransform(), false);
            const int column = i % 25, row = i / 25;
            rect.SetAnchoredPosition({float(column) * 40 - 500, float(row) * 40 - 800});
            rect.SetSizeDelta({36, 36});
            object->AddComponent<engine::Image>().SetSprite(sprite);
        }
        ui.Draw(list);
        prepared = list.Items();
        list.Clear();
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

const bool registered = bench::Register([] {
    return std::vector<bench::Case>{{
        "ui: unchanged screen of 1,000 images",
        2.0,
        [](std::int64_t iterations) {
            auto& screen = TheScreen();
            auto& ui = engine::UiSystem::Instance();
            for (std::int64_t i = 0; i < iterations; ++i) {
                ui.Draw(screen.list);
                bench::Sink(static_cast<std::int64_t>(screen.list.Items().size()));
                screen.list.Clear();
            }
        },
        [](std::int64_t iterations) {
            auto& screen = TheScreen();
            for (std::int64_t i = 0; i < iterations; ++i) {
                for (const auto& item : screen.prepared) screen.list.Add(item);
                bench::Sink(static_cast<std::int64_t>(screen.list.Items().size()));
                screen.list.Clear();
            }
        },
    }};
});

}  // namespace
