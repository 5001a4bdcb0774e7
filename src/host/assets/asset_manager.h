#pragma once

#include "base/bytes.h"
#include "base/delegate.h"
#include "engine/content/asset_bundle.h"
#include "engine/routines/routine.h"
#include "host/foundation/singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

/// Owns every bundle the host loads and answers which loaded bundle holds an asset. It lives on
/// "GameRunTimeModule" for the whole run. Bundles whose name contains "default" go to the default
/// table, all others to the normal one; lookups try the normal table first.
///
/// The bundle loaders live in bundle_loader.cpp and the descrambler in bundle_descrambler.cpp; the
/// tables, lookups and paths are here.
class AssetManager : public SingletonUtils<AssetManager> {
public:
    REELHOST_OBJECT(AssetManager, SingletonUtils<AssetManager>)

    using ProgressCallback = base::Delegate<void(float)>;
    using CompleteCallback = base::Delegate<void(engine::AssetBundle*)>;
    using FailedCallback = base::Delegate<void(std::int32_t, std::string)>;

    static constexpr std::string_view BUNDLETITLE = "VelloFS";
    static constexpr std::string_view HotResRoot = "Assets/HotAssets/HotRes/";

    /// The scrambler key of this build, which the player hands over from the deployment settings;
    /// every manager takes a copy at construction.
    static void SetBundleKey(base::Bytes key);

    AssetManager();

    void OnCreate() override;
    void OnDestroy() override;

    // Bundle tables.
    void AddBundle(const std::string& name, engine::AssetBundle* bundle);
    void AddDefaultBundle(const std::string& name, engine::AssetBundle* bundle);
    void AddAsset2Bundle(const std::string& asset, const std::string& bundle);
    void AddAsset2DefaultBundle(const std::string& asset, const std::string& bundle);
    bool HasBundle(const std::string& name) const;
    bool HasBundle(const engine::AssetBundle* bundle) const;
    bool HasDefaultBundle() const { return !DefaultBundleDict.empty(); }
    engine::AssetBundle* GetBundle(const std::string& name) const;
    static bool IsDefaultBundle(const std::string& bundleName);

    // Asset lookup.
    std::string GetAsset2Bundle(const std::string& asset) const;
    bool HasBundleAsset(const std::string& assetPath) const;
    bool HasAsset(const std::string& assetPath, const engine::ObjectType& assetType) const;
    engine::Object* GetAsset(const std::string& assetPath, const engine::ObjectType& assetType) const;
    /// By full project path (such as a script path), through the live instance.
    template <class T>
    static T* GetAsset(const std::string& assetPath) {
        return static_cast<T*>(GetAssetByFullPath(assetPath, T::StaticType(), true));
    }
    /// The same without the resource-mode test.
    template <class T>
    static T* GetDesignAsset(const std::string& assetPath) {
        return static_cast<T*>(GetAssetByFullPath(assetPath, T::StaticType(), false));
    }
    engine::Object* GetBundleAsset(const std::string& bundle, const std::string& asset) const;
    engine::Object* GetBundleAsset(const std::string& bundle, const std::string& asset,
                                   const engine::ObjectType& assetType) const;
    /// The editor's asset database; the player has none.
    engine::Object* GetEditorAsset(const std::string&, const engine::ObjectType&) const { return nullptr; }
    bool HasEditorAsset(const std::string&, const engine::ObjectType&) const { return false; }

    // Release.
    void ReleaseBundle(const std::string& bundleName, bool unloadAllObjectFlag);
    void ReleaseBundleDict(bool unloadAllObjectFlag);
    void WaitAsyncAssetBundleLoad();

    // Paths.
    static std::string StreamAssetsRoot();
    static std::string StreamAssetsBundleRoot();
    static std::string PersistentAssetsRoot();
    static std::string LocalConfigFile() { return GetLocalAssetPath("GameConfig.xml"); }
    static std::string LocalStorageConfigFile() { return GetLocalStoragePath("GameConfig.xml"); }
    static std::string GetLocalAssetPath(const std::string& relativePath) {
        return StreamAssetsRoot() + relativePath;
    }
    static std::string GetLocalAssetBundlePath(const std::string& relativePath) {
        return StreamAssetsBundleRoot() + relativePath;
    }
    static std::string GetLocalStoragePath(const std::string& relativePath) {
        return PersistentAssetsRoot() + relativePath;
    }

    // Package and storage state.
    void CheckNewPackage();
    bool IsNewPackage() const { return NewPackage; }
    bool CheckLocalStorageConfigFile() const;
    bool CheckLocalStorageComplete() const { return HasLocalStorageBundle("level_prefab"); }
    bool HasLocalStorageBundle(const std::string& bundleName) const;
    bool GetResourceValidFlag() const { return mResourceValidFlag; }

    // The editor's design list.
    static void LoadDesignConfig();
    static bool ContainDesignConfig(const std::string& configString);

    // Loaders.
    void LoadBundle(std::string name, ProgressCallback process, CompleteCallback onComplete,
                    FailedCallback onFailed);
    void LoadEncryptBundle(std::string name, ProgressCallback process, CompleteCallback onComplete,
                           FailedCallback onFailed);
    engine::AssetBundle* LoadBundleSync(const std::string& bundleName, bool cacheFlag);
    engine::AssetBundle* LoadEncryptBundleSync(const std::string& bundleName, bool cacheFlag);

    // The descrambler.
    void DecryptByte(base::Bytes& buffer) const;
    void CalcDecryptBuffer(base::Bytes& buffer, std::size_t startIndex, std::size_t endIndex) const;
    std::optional<base::Bytes> DecryptBundleFromFileSync(const std::string& path) const;

    static bool ReadFromServer;
    static std::vector<std::string> DesignConfigList;

    std::map<std::string, engine::Handle<engine::AssetBundle>> BundleDict;
    std::map<std::string, std::string> Asset2BundleDict;
    std::map<std::string, engine::Handle<engine::AssetBundle>> DefaultBundleDict;
    std::map<std::string, std::string> Asset2DefaultBundleDict;
    std::vector<std::shared_ptr<engine::AssetBundle::Load>> AssetBundleReqAsyncList;
    bool NewPackage = false;
    base::Bytes BUNDLEENCRYPTKEYARRAY;
    bool mResourceValidFlag = false;

private:
    static engine::Object* GetAssetByFullPath(const std::string& assetPath, const engine::ObjectType& type,
                                              bool honourEditorMode);
    void Register(const std::string& name, engine::AssetBundle& bundle);
    engine::Routine LoadBundleAsync(std::string name, ProgressCallback process, CompleteCallback onComplete,
                                    FailedCallback onFailed);
    engine::Routine LoadEncryptBundleAsync(std::string name, ProgressCallback process,
                                           CompleteCallback onComplete, FailedCallback onFailed);
};

}  // namespace host
