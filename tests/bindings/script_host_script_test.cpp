#include "script_fixture.h"

#include "base/files.h"
#include "host/foundation/build_manager.h"

#include <fmt/core.h>

using testing_support::ScriptFixture;

using ScriptHostCalls = ScriptFixture;

// The loader's name is an argument that comes back rewritten; the script must get both the bytes
// and the relative path, and nil for a module that does not exist.
TEST_F(ScriptHostCalls, CustomLoaderTakesTheNameAndGivesBytesAndPath) {
    host::BuildManager::ResMode = host::ResMode::Editor;
    std::filesystem::create_directories(folder / "HotAssets/LuaScript/ui/login");
    base::WriteFileAtomically(folder / "HotAssets/LuaScript/ui/login/LoginPanel.lua",
                              std::string_view("return 7"));
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ui.login.LoginPanel", "return 7|ui/login/LoginPanel.lua"},
        {"ui.Missing", "nil|ui/Missing.lua"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Run(fmt::format("local bytes, path = Host.HotfixedManager.CustomLoader('{}') "
                                  "return tostring(bytes) .. '|' .. path",
                                  name)),
                  expected);
}
