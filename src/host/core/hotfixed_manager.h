#pragma once

#include "host/core/lua_updater.h"
#include "host/foundation/singleton.h"
#include "lua/environment.h"
#include "lua/reference.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace host {

/// The host side of the scripts: one Lua environment for the whole run, the module loader that
/// maps a module name to a script asset, the start through "Initialize" and "GameMain", the
/// per-frame calls, and the scene, quit, pause and resume hooks. Its own calls into the scripts
/// are guarded; script errors are logged with their trace and the frame goes on.
class HotfixedManager : public SingletonUtils<HotfixedManager> {
public:
    REELHOST_OBJECT(HotfixedManager, SingletonUtils<HotfixedManager>)

    static constexpr std::string_view InitializeScriptName = "Initialize";
    static constexpr std::string_view MainScriptName = "GameMain";
    static constexpr std::string_view HotfixScriptsFolder = "HotAssets/LuaScript";

    /// What every new environment gets besides the built-in modules: the script bindings. The
    /// player installs it, since the bindings stand above the host.
    using EnvironmentSetup = std::function<void(lua::Environment&)>;
    static void SetEnvironmentSetup(EnvironmentSetup setup);

    lua::Environment* GetHotfixEnv() const { return HotfixEnv.get(); }
    void LoadHotFix();
    void StartGame();
    void SafeDoString(const std::string& scriptContent);
    void ReloadScript(const std::string& scriptName);
    void DoLuaFile(const std::string& filePath, const std::string& trunkName, const lua::Reference& tableEnv);
    /// Finds a module's bytes; rewrites `filePath` to the relative script path.
    static std::optional<std::string> CustomLoader(std::string& filePath);
    static bool HotfixEnabled();
    static bool GameEnabled();
    void OnNativePause();
    void OnNativeResume();
    void Dispose();
    void LoadScript(const std::string& scriptName);

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnSceneLoaded() override;
    void OnQuit() override;
    void OnDestroy() override;
    engine::PhaseMask Phases() const override {
        return engine::Phase::Update | engine::Phase::LateUpdate | engine::Phase::FixedUpdate;
    }

    std::unique_ptr<lua::Environment> HotfixEnv;
    std::unique_ptr<LuaUpdater> HotfixUpdater;
    bool HotfixLoaded = false;
    bool GameStarted = false;

private:
    /// The bytes of a script by relative path, as the resource mode finds them; `designLog`
    /// says how a design-list script is logged.
    static std::optional<std::string> FindScript(const std::string& relativePath, bool designLogAsError,
                                                 bool logMissing);
};

/// A Lua string literal that denotes exactly `text`, whatever bytes it holds.
std::string QuoteLuaString(std::string_view text);

}  // namespace host
