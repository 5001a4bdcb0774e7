/*
 * Writes small JSON prefabs that share one shape: a root named after the window, then Canvas, then
 * UIRoot, whose children are the nodes the caller passes in.
 */
#include "support/system_popups.h"

#include <fstream>

namespace testing_support {

// `nodes` is pasted between the brackets unescaped, so it must already be JSON objects separated
// by commas.
static void Write(const std::filesystem::path& file, std::string_view rootName, std::string_view nodes) {
    std::ofstream(file)
        << R"({"name": ")" << rootName
        << R"(", "children": [{"name": "Canvas", "children": [{"name": "UIRoot", "children": [)" << nodes
        << "]}]}]}";
}

void WriteSystemPopupTemplates(const std::filesystem::path& builtin) {
    const auto folder = builtin / "Resources/Prefabs";
    std::filesystem::create_directories(folder);
    const std::string_view popup1 =
        R"({"name": "PP1_TitleTxt", "components": [{"type": "Label", "richText": true}]},
        {"name": "PP1_ContentTxt", "components": [{"type": "Label", "richText": true}]},
        {"name": "PP1_ConfirmBtn", "components": [{"type": "Image"}, {"type": "Button"}]})";
    Write(folder / "Popup1Panel.prefab", "Popup1Panel", popup1);
    // The restart window reuses the first window's nodes, so they keep the PP1_ prefix and only
    // the root name differs.
    Write(folder / "PopupRestartPanel.prefab", "PopupRestartPanel", popup1);
    Write(folder / "Popup2Panel.prefab", "Popup2Panel",
          R"({"name": "PP2_ConfirmBtn", "components": [{"type": "Image"}, {"type": "Button"}]})");
    Write(folder / "WeakNetPanel.prefab", "WeakNetPanel",
          R"({"name": "WNP_ContentImg", "components": [{"type": "Image"}]})");
}

}  // namespace testing_support
