#include "bindings/any_value.h"
#include "bindings/host/host_bindings.h"
#include "engine/content/asset_bundle.h"
#include "engine/text/font.h"
#include "host/core/local_manager.h"
#include "host/foundation/script_handles.h"

#include <optional>

namespace bindings {
namespace {

using host::LocalManager;

std::string CurLang() {
    return LocalManager::CurLang;
}
// The tables as parsed JSON, read the way the JSON helpers give them.
base::Json Texts() {
    return LocalManager::LocalDataObj;
}
base::Json Scales() {
    return LocalManager::LocalScaleDataObj;
}
base::Json Images() {
    return LocalManager::LocalImageDataObj;
}
base::Json Prefabs() {
    return LocalManager::LocalPrefabDataObj;
}
base::Json Fonts() {
    return LocalManager::LanguageFontCfgObj;
}
base::Json SupportLanguages() {
    return LocalManager::AIHelpLanguageCfgObj;
}
float Scale2(const std::string& module, const std::string& key) {
    return LocalManager::GetTextScale(module, key);
}
float Scale3(const std::string& module, const std::string& key, const std::string& lang) {
    return LocalManager::GetTextScale(module, key, lang);
}

}  // namespace

void BindLocalisation(lua::Namespace& host) {
    host.Class<LocalManager>("LocalManager")
        .StaticProperty<&CurLang>("CurLang")
        .StaticProperty<&Texts>("LocalDataObj")
        .StaticProperty<&Scales>("LocalScaleDataObj")
        .StaticProperty<&Images>("LocalImageDataObj")
        .StaticProperty<&Prefabs>("LocalPrefabDataObj")
        .StaticProperty<&Fonts>("LanguageFontCfgObj")
        .StaticProperty<&SupportLanguages>("AIHelpLanguageCfgObj")
        .Constant("HotFontCfgPath", std::string(LocalManager::HotFontCfgPath))
        .StaticProperty<&LocalManager::GetDefaultFontLegacyAsset>("legacyDefaultFont")
        .StaticProperty<&LocalManager::GetDefaultTmpFontAsset>("tmpDefaultFont")
        .Static<&LocalManager::Init>("Init")
        .Static<&LocalManager::ReloadData>("ReloadData")
        .Static<&LocalManager::SetLangType>("SetLangType")
        .Static<&LocalManager::SaveLangType>("SaveLangType")
        .Static<&Scale2, &Scale3>("GetTextScale")
        .Static<&LocalManager::GetImagePath>("GetImagePath")
        .Static<&LocalManager::GetPrefabPath>("GetPrefabPath")
        .Static<&LocalManager::GetAIHelpLanguageName>("GetAIHelpLanguageName");
}

}  // namespace bindings
