#include "base/log.h"
#include "engine/scene/handle.h"
#include "engine/text/font.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct BuiltInState {
    // Debian and Fedora place the Latin and Chinese font here; Android phones carry one of the others.
    std::vector<fs::path> paths{
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
        "/system/fonts/NotoSansCJK-Regular.ttc",
        "/system/fonts/DroidSansFallback.ttf",
    };
    Handle<Font> font;
    bool searched = false;
    bool reported = false;
};

BuiltInState& State() {
    static BuiltInState state;
    return state;
}

}  // namespace

Font* Font::BuiltIn() {
    auto& state = State();
    if (auto* font = state.font.TryGet()) return font;
    // Searched once: a label asks every time it lays out, and the answer does not change. The
    // font object itself is made again if the engine has deleted it since.
    if (state.searched && state.reported) return nullptr;
    state.searched = true;
    for (const auto& path : state.paths) {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) continue;
        try {
            auto* font = LoadFromFile(path);
            state.font = font;
            return font;
        } catch (const std::exception& e) {
            base::log::Error("the built-in font {} cannot be used: {}", path.string(), e.what());
        }
    }
    if (!state.reported) {
        state.reported = true;
        std::string looked;
        for (const auto& path : state.paths) looked += (looked.empty() ? "" : ", ") + path.string();
        base::log::Error("no built-in font was found (looked for {}); text without a font draws nothing",
                         looked.empty() ? "nothing" : looked);
    }
    return nullptr;
}

const std::vector<std::filesystem::path>& Font::BuiltInSearchPaths() {
    return State().paths;
}

void Font::SetBuiltInSearchPaths(std::vector<std::filesystem::path> paths) {
    auto& state = State();
    state.paths = std::move(paths);
    state.font = nullptr;
    state.searched = false;
    state.reported = false;
}

}  // namespace engine
