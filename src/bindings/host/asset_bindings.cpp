#include "bindings/engine_type.h"
#include "bindings/host/host_bindings.h"
#include "engine/render/texture_2d.h"
#include "host/assets/asset_manager.h"
#include "host/foundation/object_utils.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using host::AssetManager;

AssetManager* Instance() {
    return AssetManager::Instance();
}
bool HasAsset(AssetManager& m, const std::string& path, EngineType type) {
    return m.HasAsset(path, *type.type);
}
engine::Object* GetAsset(AssetManager& m, const std::string& path, EngineType type) {
    return m.GetAsset(path, *type.type);
}
engine::Object* GetBundleAsset2(AssetManager& m, const std::string& bundle, const std::string& asset) {
    return m.GetBundleAsset(bundle, asset);
}
engine::Object* GetBundleAsset3(AssetManager& m, const std::string& bundle, const std::string& asset,
                                EngineType type) {
    return m.GetBundleAsset(bundle, asset, *type.type);
}
engine::Object* GetEditorAsset(AssetManager& m, const std::string& path, EngineType type) {
    return m.GetEditorAsset(path, *type.type);
}
bool HasBundleByName(AssetManager& m, const std::string& name) {
    return m.HasBundle(name);
}
bool HasBundleObject(AssetManager& m, engine::AssetBundle* bundle) {
    return m.HasBundle(bundle);
}
void Create(AssetManager& m) {
    m.OnCreate();
}
void Destroy(AssetManager& m) {
    m.OnDestroy();
}
void ActiveObj(AssetManager& m) {
    host::ObjectUtils::ActiveObj(&m);
}
void FreezeObj(AssetManager& m) {
    host::ObjectUtils::FreezeObj(&m);
}

}  // namespace

void BindAssets(lua::Namespace& host) {
    host::RegisterEngineClass<AssetManager>();
    host.Class<AssetManager, engine::Component>("AssetManager")
        .StaticProperty<&Instance>("Instance")
        .Method<&AssetManager::GetResourceValidFlag>("GetResourceValidFlag")
        .Method<&AssetManager::CheckNewPackage>("CheckNewPackage")
        .Method<&AssetManager::IsNewPackage>("IsNewPackage")
        .Method<&AssetManager::CheckLocalStorageConfigFile>("CheckLocalStorageConfigFile")
        .Method<&AssetManager::CheckLocalStorageComplete>("CheckLocalStorageComplete")
        .Method<&AssetManager::HasLocalStorageBundle>("HasLocalStorageBundle")
        .Method<&AssetManager::AddBundle>("AddBundle")
        .Method<&AssetManager::AddDefaultBundle>("AddDefaultBundle")
        .Method<&HasAsset>("HasAsset")
        .Method<&AssetManager::GetBundle>("GetBundle")
        .Method<&GetBundleAsset2, &GetBundleAsset3>("GetBundleAsset")
        .Method<&GetEditorAsset>("GetEditorAsset")
        .Static<&AssetManager::ContainDesignConfig>("ContainDesignConfig")
        .Static<&AssetManager::LoadDesignConfig>("LoadDesignConfig")
        .Method<&GetAsset>("GetAsset")
        .Method<&AssetManager::HasDefaultBundle>("HasDefaultBundle")
        .Method<&HasBundleByName, &HasBundleObject>("HasBundle")
        .Method<&AssetManager::ReleaseBundle>("ReleaseBundle")
        .Method<&AssetManager::ReleaseBundleDict>("ReleaseBundleDict")
        .Static<&AssetManager::IsDefaultBundle>("IsDefaultBundle")
        .Static<&AssetManager::GetLocalAssetPath>("GetLocalAssetPath")
        .Static<&AssetManager::GetLocalAssetBundlePath>("GetLocalAssetBundlePath")
        .Static<&AssetManager::GetLocalStoragePath>("GetLocalStoragePath")
        .StaticProperty<&AssetManager::StreamAssetsRoot>("StreamAssetsRoot")
        .StaticProperty<&AssetManager::StreamAssetsBundleRoot>("StreamAssetsBundleRoot")
        .StaticProperty<&AssetManager::PersistentAssetsRoot>("PersistentAssetsRoot")
        .StaticProperty<&AssetManager::ReadFromServer>("ReadFromServer")
        .Method<&AssetManager::LoadBundle>("LoadBundle")
        .Method<&AssetManager::LoadEncryptBundle>("LoadEncryptBundle")
        .Method<&AssetManager::LoadBundleSync>("LoadBundleSync")
        .Method<&AssetManager::LoadEncryptBundleSync>("LoadEncryptBundleSync")
        .Method<&AssetManager::ReloadDefaultAndGameSpine>("ReloadDefaultAndGameSpine")
        .Static<&AssetManager::GetServerAssetPath>("GetServerAssetPath")
        .Method<&AssetManager::LoadBytes>("LoadBytes")
        .Method<&AssetManager::LoadText>("LoadText")
        .Method<&AssetManager::LoadWebSprite>("LoadWebSprite")
        .Method<&AssetManager::GetGameConfigInfo>("GetGameConfigInfo")
        .Method<&AssetManager::ForceCleanLocalStorage>("ForceCleanLocalStorage")
        .Method<&AssetManager::ResetLocalDlcMD5>("ResetLocalDlcMD5")
        .Method<&AssetManager::DownloadVersionConfigFile>("DownloadVersionConfigFile")
        .Method<&AssetManager::BeginDownload>("BeginDownload")
        .Static<&AssetManager::CheckForceVersionUpdate>("CheckForceVersionUpdate")
        .Method<&AssetManager::GetAssetBundleSize>("GetAssetBundleSize")
        .Method<&AssetManager::DownloadDlc>("DownloadDlc")
        .Method<&AssetManager::IsDownloadingDlc>("IsDownloadingDlc")
        .Method<&AssetManager::StopDownloadDlc>("StopDownloadDlc")
        .Method<&AssetManager::StopAllDlcDownloadCor>("StopAllDlcDownloadCor")
        .Method<&AssetManager::CheckDlcFirstTime>("CheckDlcFirstTime")
        .Method<&AssetManager::CheckDlcEnabled>("CheckDlcEnabled")
        .Method<&AssetManager::GetAssetInfoAsync>("GetAssetInfoAsync")
        .Method<&ActiveObj>("ActiveObj")
        .Method<&FreezeObj>("FreezeObj")
        .Method<&Create>("Awake")
        .Method<&Destroy>("OnDestroy");
}

}  // namespace bindings
