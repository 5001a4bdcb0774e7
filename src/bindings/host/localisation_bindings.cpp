#include "bindings/host/host_bindings.h"
#include "engine/content/asset_bundle.h"
#include "host/core/local_manager.h"
#include "host/foundation/script_handles.h"

#include <optional>

namespace bindings {
namespace {

using host::LocalManager;

std::string CurLang() {
    return LocalManager::CurLang;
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
