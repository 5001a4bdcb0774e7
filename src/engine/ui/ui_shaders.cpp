#include "engine/ui/ui_shaders.h"

#include "engine/render/shader_library.h"

#include <string_view>
#include <utility>

namespace engine {

void RegisterUiShaderNames() {
    // Masking is the draw list's clip rectangle here, so the masked variants need no shader of
    // their own; the one that adds a colour tints the grey by _TintColor.
    static constexpr std::pair<std::string_view, std::string_view> aliases[] = {
        {"Custom/UIGray", "UI/Grey"},
        {"Custom/UIMaskGray", "UI/Grey"},
        {"Custom/UIMaskGrayAddColor", "UI/GreyTint"},
    };
    for (const auto& [alias, shader] : aliases) {
        if (ShaderLibrary::Find(alias)) continue;
        const auto* source = ShaderLibrary::Find(shader);
        if (!source) continue;
        auto copy = *source;
        copy.name = std::string(alias);
        ShaderLibrary::Register(std::move(copy));
    }
}

}  // namespace engine
