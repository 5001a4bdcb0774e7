#pragma once

#include <filesystem>

namespace testing_support {

/// Writes minimal templates of the four system windows (with the node paths the host looks up)
/// under `builtin`/Resources/Prefabs, for tests whose failures show a popup.
void WriteSystemPopupTemplates(const std::filesystem::path& builtin);

}  // namespace testing_support
