#include "bindings/host/host_bindings.h"
#include "engine/content/asset_bundle.h"
#include "host/core/local_manager.h"
#include "host/foundation/script_handles.h"
#include "host/platform/platform_manager.h"

#include <optional>

namespace bindings {
namespace {

using host::LocalManager;

std::string CurLang() {
    return LocalManager::CurLang;
}
float Scale2(std::string module, std::string key) {
    return LocalManager::GetTextScale(module, key);
}
float Scale3(std::string module, std::string key, std::string lang) {
    return LocalManager::GetTextScale(module, key, lang);
}

}  // namespace

using host::PlatformManager;

PlatformManager* PlatformInstance() {
    return PlatformManager::Instance();
}
bool Initialize(PlatformManager&, std::string configString) {
    return PlatformManager::Initialize(configString);
}
bool CheckForceUpdate(PlatformManager&) {
    return PlatformManager::CheckForceUpdate();
}
std::optional<std::string> GetServerRoot(PlatformManager&) {
    return PlatformManager::GetServerRoot();
}
std::string GetServerConfigFile(PlatformManager&) {
    return PlatformManager::GetServerConfigFile();
}
std::string GetServerVersionConfigFile(PlatformManager&) {
    return PlatformManager::GetServerVersionConfigFile();
}
std::int32_t PlatType(PlatformManager&) {
    return static_cast<std::int32_t>(PlatformManager::PlatType());
}

void BindLocalisation(lua::Namespace& host) {
    host.Class<LocalManager>("LocalManager")
        .StaticProperty<&CurLang>("CurLang")
        .Static<&LocalManager::Init>("Init")
        .Static<&LocalManager::ReloadData>("ReloadData")
        .Static<&LocalManager::SetLangType>("SetLangType")
        .Static<&LocalManager::SaveLangType>("SaveLangType")
        .Static<&Scale2, &Scale3>("GetTextScale")
        .Static<&LocalManager::GetImagePath>("GetImagePath")
        .Static<&LocalManager::GetPrefabPath>("GetPrefabPath")
        .Static<&LocalManager::GetAIHelpLanguageName>("GetAIHelpLanguageName");
    host::RegisterEngineClass<host::PlatformManager>();
    host.Class<host::PlatformManager, engine::Component>("PlatformManager")
        .StaticProperty<&PlatformInstance>("Instance")
        .Static<&PlatformManager::GetLanguage>("GetLanguage")
        .Method<&Initialize>("Initialize")
        .Method<&CheckForceUpdate>("CheckForceUpdate")
        .Static<&PlatformManager::CheckForceUpdateDone>("CheckForceUpdateDone")
        .Static<&PlatformManager::SaveForceCode>("SaveForceCode")
        .Static<&PlatformManager::SaveHotCode>("SaveHotCode")
        .Static<&PlatformManager::GetHotCode>("GetHotCode")
        .Static<&PlatformManager::GetForceCode>("GetForceCode")
        .Method<&GetServerRoot>("GetServerRoot")
        .Method<&GetServerConfigFile>("GetServerConfigFile")
        .Method<&GetServerVersionConfigFile>("GetServerVersionConfigFile")
        .Static<&PlatformManager::CheckServerName>("CheckServerName")
        .Property<&PlatType>("PlatType");
}

}  // namespace bindings
