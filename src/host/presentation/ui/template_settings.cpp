/*
 * Applies small per-object settings: a sorting layer written to the object's drawers at start, a
 * curve looked up by index, and an object kept across scene loads from its creation. The
 * components share no state.
 */
#include "host/presentation/ui/template_settings.h"

#include "base/error.h"
#include "engine/effects/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_changes.h"

#include <string>

namespace host {

const char* SortingLayerName(SortingLayerType layer) {
    switch (layer) {
        case SortingLayerType::Default:
            return "Default";
        case SortingLayerType::SceneLayer:
            return "SceneLayer";
        case SortingLayerType::UISystemLayer:
            return "UISystemLayer";
        case SortingLayerType::SlotLayer:
            return "SlotLayer";
        case SortingLayerType::TipsLayer:
            return "TipsLayer";
    }
    // Reached only by a number outside the enum, such as one cast from an integer.
    throw base::ArgumentError("no sorting layer " + std::to_string(static_cast<std::int32_t>(layer)));
}

void SortingLayerSelector::OnStart() {
    // Resolved first, so a bad layer throws before any drawer has changed.
    const std::string name = SortingLayerName(SortLayer);
    if (auto* canvas = Owner().GetComponent<engine::Canvas>()) canvas->SetSortingLayerName(name);
    // Each drawer that sorts by layer is a renderer here; an object carries at most one of them.
    bool renamed = false;
    const auto rename = [&](auto* renderer) {
        if (!renderer) return;
        renderer->sortingLayerName = name;
        renamed = true;
    };
    rename(Owner().GetComponent<engine::SpriteRenderer>());
    rename(Owner().GetComponent<engine::LineRenderer>());
    rename(Owner().GetComponent<engine::SkeletonRenderer>());
    // The renderers' names are plain fields written directly, so the change is announced here,
    // once and only if one was written.
    if (renamed) engine::UiChanges::Bump();
}

std::shared_ptr<engine::Curve> OVCustromDoTween::GetCurvesByIndex(std::int32_t index) const {
    if (index < 0) throw base::ArgumentError("curve index " + std::to_string(index) + " is negative");
    // The cast follows the negative test, since −1 would turn into a huge index and return nullptr
    // instead of throwing.
    if (static_cast<std::size_t>(index) >= curves.size()) return nullptr;
    return curves[static_cast<std::size_t>(index)];
}

void UIDontDestroyOnLoad::OnCreate() {
    Owner().KeepAcrossSceneLoads();
}

}  // namespace host
