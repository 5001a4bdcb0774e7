/*
 * Builds the one Lua environment, finds script text for require and for direct runs, and passes
 * frame, scene, pause and quit calls on to the scripts. OnCreate makes the environment, LoadHotFix
 * runs the first script and creates the updater, and StartGame runs the main script; the scene,
 * quit, pause and resume hooks call no script until then. Script text runs through SafeDoString,
 * which logs errors, except in DoLuaFile. If the environment could not be built, the methods that
 * need it return early.
 */
#include "host/core/hotfixed_manager.h"

#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/app/runtime.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/assets/asset_manager.h"
#include "host/core/ui_lua_event.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/game_utility.h"
#include "lua/builtin_modules.h"

#include <fmt/core.h>

namespace host {

// A function-local static is built on first use, so a setup can be installed before any manager
// exists. It is read only in OnCreate, so a later install does not reach an environment already
// built.
static HotfixedManager::EnvironmentSetup& Setup() {
    static HotfixedManager::EnvironmentSetup setup;
    return setup;
}

void HotfixedManager::SetEnvironmentSetup(EnvironmentSetup setup) {
    Setup() = std::move(setup);
}

std::string QuoteLuaString(std::string_view text) {
    std::string quoted = "\"";
    // Unsigned, so that bytes from 128 up are copied unchanged; as negative values they would
    // count as below 32.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            // Lua reads up to three decimal digits here, so the padding matters: a newline
            // followed by the character 1 becomes \0101, while \101 would read as the letter A.
            quoted += fmt::format("\\{:03d}", c);
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

static void LogScriptError(const std::exception& error) {
    if (const auto* script = dynamic_cast<const lua::ScriptError*>(&error)) {
        base::log::Error("LuaEnv exception : {}\n {}", script->Message(), script->Trace());
    } else {
        base::log::Error("LuaEnv exception : {}\n ", error.what());
    }
}

void HotfixedManager::OnCreate() {
    SingletonUtils::OnCreate();
    try {
        HotfixEnv = std::make_unique<lua::Environment>();
    } catch (const std::exception& e) {
        base::log::Error("{}", e.what());
    }
    GameStarted = false;
    if (!HotfixEnv) {
        base::log::Error("InitHotfixEnv null!!!");
    } else {
        HotfixEnv->AddModuleLoader([](std::string_view name) -> std::optional<lua::ModuleChunk> {
            // CustomLoader rewrites its argument, so the name is copied first. The rewritten path
            // then names the chunk, "ui.shop" becoming "ui/shop.lua".
            std::string path(name);
            auto bytes = CustomLoader(path);
            if (!bytes) return std::nullopt;
            return lua::ModuleChunk{std::move(*bytes), path};
        });
        // "pb" and "ffi" join the built-in modules with the message catalogue and the foreign-function layer.
        lua::OpenBuiltinModules(*HotfixEnv);
        if (Setup()) Setup()(*HotfixEnv);
    }
    Owner().KeepAcrossSceneLoads();
}

// The place depends on the mode. Editor mode without design mode reads the loose file; design mode
// reads listed scripts from disk and the others as design assets; otherwise the asset manager is
// asked, with "ui/shop.lua" looked up as "Assets/HotAssets/LuaScriptPack/ui/shop.lua.txt".
std::optional<std::string> HotfixedManager::FindScript(const std::string& relativePath, bool designLogAsError,
                                                       bool logMissing) {
    const auto& data = engine::Platform::Current().Paths().data;
    const auto readFile = [](const std::filesystem::path& file) {
        return GameUtility::SafeReadAllText(file.string());
    };
    if (BuildManager::ResMode == ResMode::Editor && !BuildManager::DesignMode)
        return readFile(data / std::string(HotfixScriptsFolder) / relativePath);
    const auto assetPath = "Assets/HotAssets/LuaScriptPack/" + relativePath + ".txt";
    engine::TextAsset* asset = nullptr;
    if (BuildManager::DesignMode) {
        if (AssetManager::ContainDesignConfig(relativePath)) {
            if (designLogAsError) {
                base::log::Error("{}", relativePath);
            } else {
                base::log::Info("LoadLuaFile: {}", relativePath);
            }
            return readFile(data.string() + "/../EditorUse/LuaScript/" + relativePath);
        }
        asset = AssetManager::GetDesignAsset<engine::TextAsset>(assetPath);
    } else {
        asset = AssetManager::GetAsset<engine::TextAsset>(assetPath);
    }
    if (asset) return asset->Text();
    if (logMissing)
        base::log::Info("Load lua script failed : {}, You should preload lua assetbundle first!!!",
                        assetPath);
    return std::nullopt;
}

std::optional<std::string> HotfixedManager::CustomLoader(std::string& filePath) {
    // Every dot becomes a slash before the extension is added, so names must come without it:
    // "shop.lua" would turn into "shop/lua.lua".
    filePath = base::ReplaceAll(filePath, ".", "/") + ".lua";
    return FindScript(filePath, false, true);
}

// Runs the script on each call, without the caching of require. A script that is not found ends
// the call, and whatever DoString throws reaches the caller.
void HotfixedManager::DoLuaFile(const std::string& filePath, const std::string& trunkName,
                                const lua::Reference& tableEnv) {
    if (!HotfixEnv) return;
    const auto relativePath = base::ReplaceAll(filePath, ".", "/") + ".lua";
    const auto bytes = FindScript(relativePath, true, false);
    if (!bytes) return;
    HotfixEnv->DoString(*bytes, trunkName, tableEnv.IsNil() ? nullptr : &tableEnv);
}

void HotfixedManager::SafeDoString(const std::string& scriptContent) {
    if (!HotfixEnv) return;
    try {
        HotfixEnv->DoString(scriptContent, "chunk");
    } catch (const std::exception& e) {
        LogScriptError(e);
    }
}

void HotfixedManager::LoadScript(const std::string& scriptName) {
    // The name is quoted, so that whatever it holds it stays a name and never becomes code.
    SafeDoString(fmt::format("require({})", QuoteLuaString(scriptName)));
}

void HotfixedManager::LoadHotFix() {
    if (!HotfixEnv) return;
    LoadScript(std::string(InitializeScriptName));
    if (!HotfixUpdater) HotfixUpdater = std::make_unique<LuaUpdater>(*HotfixEnv);
    UILuaEvent::InitGlobalAction(*HotfixEnv);
    HotfixLoaded = true;
}

void HotfixedManager::StartGame() {
    if (!HotfixEnv) return;
    LoadScript(std::string(MainScriptName));
    SafeDoString("GameMain.Start()");
    GameStarted = true;
}

void HotfixedManager::ReloadScript(const std::string& scriptName) {
    // While package.loaded holds a value for the name, require returns it without running the
    // script, so the entry is cleared first.
    SafeDoString(fmt::format("package.loaded[{}] = nil", QuoteLuaString(scriptName)));
    LoadScript(scriptName);
}

bool HotfixedManager::HotfixEnabled() {
    const auto* manager = Instance();
    return manager && manager->HotfixLoaded;
}

bool HotfixedManager::GameEnabled() {
    const auto* manager = Instance();
    return manager && manager->GameStarted;
}

void HotfixedManager::OnUpdate() {
    auto& runtime = engine::Runtime::Current();
    if (HotfixUpdater) HotfixUpdater->Update(runtime.DeltaTime(), runtime.UnscaledDeltaTime());
    if (!HotfixEnv) return;
    HotfixEnv->Tick();
    // At the 60 frames per second that Loader sets as target, a full collection comes about every
    // 5 seconds.
    if (runtime.FrameCount() % 300 == 0) HotfixEnv->FullCollect();
}

void HotfixedManager::OnFixedUpdate() {
    if (HotfixUpdater) HotfixUpdater->FixedUpdate(engine::Runtime::Current().FixedDeltaTime());
}

void HotfixedManager::OnLateUpdate() {
    if (HotfixUpdater) HotfixUpdater->LateUpdate();
}

void HotfixedManager::OnSceneLoaded() {
    // Dispose leaves GameStarted set, so the environment is tested as well. Before StartGame the
    // GameMain table may not exist yet.
    if (HotfixEnv && GameStarted) SafeDoString("GameMain.OnLevelWasLoaded()");
}

void HotfixedManager::OnQuit() {
    base::log::Info("HotfixedManager OnApplicationQuit");
    if (HotfixEnv && GameStarted) SafeDoString("GameMain.OnApplicationQuit()");
}

void HotfixedManager::OnNativeResume() {
    base::log::Info("HotfixedManager OnNativeResume");
    if (HotfixEnv && GameStarted) SafeDoString("GameMain.OnNativeResume()");
}

void HotfixedManager::OnNativePause() {
    base::log::Info("HotfixedManager OnNativePause");
    if (HotfixEnv && GameStarted) SafeDoString("GameMain.OnNativePause()");
}

// The updater was built on the environment, so it goes first, and the global actions are cleared
// while the environment still exists. Once both pointers are null, a further call does nothing.
void HotfixedManager::Dispose() {
    if (HotfixUpdater) {
        HotfixUpdater->Dispose();
        HotfixUpdater.reset();
    }
    if (!HotfixEnv) return;
    try {
        UILuaEvent::ClearGlobalAction();
        HotfixEnv.reset();
    } catch (const std::exception& e) {
        LogScriptError(e);
    }
}

void HotfixedManager::OnDestroy() {
    StopAllRoutines();
    Dispose();
    SingletonUtils::OnDestroy();
}

}  // namespace host
