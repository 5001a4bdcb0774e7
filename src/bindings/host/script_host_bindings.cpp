#include "bindings/host/host_bindings.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/ui_lua_event.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using host::HotfixedManager;
using host::UILuaEvent;

HotfixedManager* Instance() {
    return HotfixedManager::Instance();
}
void DoLuaFile(HotfixedManager& m, const std::string& path, const std::string& chunkName,
               const lua::Reference& environment) {
    m.DoLuaFile(path, chunkName, environment);
}
// The loader rewrites the name it is given; a script passes the name and receives the bytes and
// the relative path, as the module system does.
std::optional<std::string> CustomLoader(const std::string& filePath, std::string& relativePath) {
    relativePath = filePath;
    return HotfixedManager::CustomLoader(relativePath);
}
// The scripts of the environment see it as their table of globals; nil once it is released, or
// to a script of another environment.
std::optional<lua::Reference> HotfixEnv(HotfixedManager& m, lua_State* L) {
    const auto* env = m.GetHotfixEnv();
    if (!env || env->State() != L) return std::nullopt;
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    auto globals = lua::Reference::At(L, -1);
    lua_pop(L, 1);
    return globals;
}
void Create(HotfixedManager& m) {
    m.OnCreate();
}
void Destroy(HotfixedManager& m) {
    m.OnDestroy();
}

// The globals are read from the environment that runs the scripts.
void InitGlobalAction() {
    if (auto* manager = HotfixedManager::Instance())
        if (auto* env = manager->GetHotfixEnv()) UILuaEvent::InitGlobalAction(*env);
}

}  // namespace

void BindScriptHost(lua::Namespace& host) {
    host::RegisterEngineClass<HotfixedManager>();
    host::RegisterEngineClass<UILuaEvent>();
    host.Class<HotfixedManager, engine::Component>("HotfixedManager")
        .StaticProperty<&Instance>("Instance")
        .Constant("InitializeScriptName", std::string(HotfixedManager::InitializeScriptName))
        .Constant("MainScriptName", std::string(HotfixedManager::MainScriptName))
        .Constant("HotfixScriptsFolder", std::string(HotfixedManager::HotfixScriptsFolder))
        .Field<&HotfixedManager::HotfixLoaded>("HotfixLoaded")
        .Field<&HotfixedManager::GameStarted>("GameStarted")
        .Property<&HotfixEnv>("HotfixEnv")
        .Method<&HotfixEnv>("GetHotfixEnv")
        .Method<&HotfixedManager::LoadHotFix>("LoadHotFix")
        .Method<&HotfixedManager::StartGame>("StartGame")
        .Method<&HotfixedManager::SafeDoString>("SafeDoString")
        .Method<&HotfixedManager::ReloadScript>("ReloadScript")
        .Method<&DoLuaFile>("DoLuaFile")
        .Static<&CustomLoader>("CustomLoader")
        .Static<&HotfixedManager::HotfixEnabled>("HotfixEnabled")
        .Static<&HotfixedManager::GameEnabled>("GameEnabled")
        .Method<&HotfixedManager::OnNativePause>("OnNativePause")
        .Method<&HotfixedManager::OnNativeResume>("OnNativeResume")
        .Method<&HotfixedManager::Dispose>("Dispose")
        .Method<&Create>("Awake")
        .Method<&Destroy>("OnDestroy");
    host.Class<UILuaEvent, engine::Component>("UILuaEvent")
        .StaticProperty<&UILuaEvent::sAwakeAction>("sAwakeAction")
        .StaticProperty<&UILuaEvent::sDestroyAction>("sDestroyAction")
        .Static<&InitGlobalAction>("InitGlobalAction")
        .Static<&UILuaEvent::ClearGlobalAction>("ClearGlobalAction")
        .Static<&UILuaEvent::GetValidFlag>("GetValidFlag");
}

}  // namespace bindings
