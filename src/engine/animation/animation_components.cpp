#include "engine/animation/animation_components.h"

#include "base/error.h"
#include "engine/animation/animator.h"
#include "engine/app/runtime.h"
#include "engine/content/component_registry.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"

#include <fmt/core.h>

namespace engine {
namespace {

std::shared_ptr<const AnimatorController> LoadController(const std::string& path, std::string_view where) {
    auto* asset = Resources::Load<TextAsset>(path);
    if (!asset) throw base::FormatError(fmt::format("{} names the missing resource \"{}\"", where, path));
    const auto text = asset->Text();
    // The text is needed only while it is read; the controller is shared from then on.
    Runtime::Current().DestroyNow(asset);
    const auto source = fmt::format("{} (\"{}\")", where, path);
    return AnimatorController::FromJson(base::ParseJson(text, source), source);
}

}  // namespace

void RegisterAnimationComponents() {
    RegisterComponent<Animator>();
    // The controller is no plain field: it is read, checked and shared as one piece.
    ComponentKind kind = *ComponentRegistry::Find(Animator::StaticType());
    kind.read = [read = kind.read](Component& component, const base::Json& json, std::string_view where) {
        read(component, json, where);
        const auto found = json.find("controller");
        if (found == json.end()) return;
        const auto at = fmt::format("{}.controller", where);
        auto& animator = static_cast<Animator&>(component);
        if (found->is_string())
            animator.SetController(LoadController(found->get<std::string>(), at));
        else if (found->is_object())
            animator.SetController(AnimatorController::FromJson(*found, at));
        else
            throw base::FormatError(fmt::format("{} must be an object or a resource path", at));
    };
    kind.write = [write = kind.write](const Component& component) {
        auto json = write(component);
        const auto& animator = static_cast<const Animator&>(component);
        if (animator.HasController()) json["controller"] = animator.Controller()->ToJson();
        return json;
    };
    ComponentRegistry::Add(std::move(kind));
}

}  // namespace engine
