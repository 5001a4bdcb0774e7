#pragma once

#include "base/bytes.h"
#include "base/delegate.h"
#include "engine/content/asset_bundle.h"
#include "engine/routines/routine.h"
#include "host/assets/asset_info.h"
#include "host/assets/manifest_recorder.h"
#include "host/foundation/singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
class WebRequest;
}  // namespace engine

namespace host {

struct DownloadQueue;

/// Owns every bundle the host loads and answers which loaded bundle holds an asset. It lives on
/// "GameRunTimeModule" for the whole run. Bundles whose name contains "default" go to the default
/// table, all others to the normal one; lookups try the normal table first.
///
/// The bundle loaders live in bundle_loader.cpp, the descrambler in bundle_descrambler.cpp, the
/// manifest readers and writers in manifest_files.cpp, the content update in content_update.cpp,
/// the on-demand bundles in dlc_downloads.cpp and the web loaders in web_loaders.cpp; the tables,
/// lookups and paths are here.
class AssetManager : public SingletonUtils<AssetManager> {
public:
    REELHOST_OBJECT(AssetManager, SingletonUtils<AssetManager>)

    using ProgressCallback = base::Delegate<void(float)>;
    using CompleteCallback = base::Delegate<void(engine::AssetBundle*)>;
    using FailedCallback = base::Delegate<void(std::int32_t, std::string)>;
    using BytesCallback = base::Delegate<void(base::Bytes)>;
    using TextCallback = base::Delegate<void(std::string)>;
    using TextureCallback = base::Delegate<void(engine::Texture2D*)>;
    /// Bytes done, bytes in total.
    using DownloadProgressCallback = base::Delegate<void(std::int64_t, std::int64_t)>;
    using DoneCallback = base::Delegate<void()>;
    using ManifestCallback = std::function<void(const AssetInfoMap&)>;
    /// Code, file length, server MD5, computed MD5.
    using AssetInfoCallback = base::Delegate<void(std::int32_t, std::int64_t, std::string, std::string)>;

    static constexpr std::string_view BUNDLETITLE = "VelloFS";
    static constexpr std::string_view HotResRoot = "Assets/HotAssets/HotRes/";

    /// The scrambler key of this build, which the player hands over from the deployment settings;
    /// every manager takes a copy at construction.
    static void SetBundleKey(base::Bytes key);

    AssetManager();
    ~AssetManager() override;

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
    static std::string ServerAssetRoot();
    static std::string ServerConfigFile();
    static std::string ServerVersionConfigFile();
    static std::string GetServerAssetPath(const std::string& relativePath) {
        return ServerAssetRoot() + relativePath;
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
    /// Registers again the skeletons of the bundles that "default_datas" lists in
    /// GameAndDefaultSpine.json, after clearing the skeleton registry. Throws FormatError for a
    /// list that is not a JSON object.
    void ReloadDefaultAndGameSpine();

    // Web loaders. Each starts a routine on the manager and returns at once.
    void LoadBytes(std::string url, ProgressCallback process, BytesCallback onComplete,
                   FailedCallback onFailed);
    void LoadText(std::string url, ProgressCallback process, TextCallback onComplete,
                  FailedCallback onFailed);
    /// Decodes the body into a texture, which keeps its pixels readable, and hands it to
    /// `onFinished` (player avatars come this way). A web failure reaches `onFailed` with its
    /// result and no popup; a body that gives no texture, or no image, fails with -1; an exception
    /// out of `process` or `onFinished` at the end is logged.
    void LoadWebSprite(std::string url, ProgressCallback process, TextureCallback onFinished,
                       FailedCallback onFailed);
    /// The body as text (T = std::string) or bytes (T = base::Bytes); no progress.
    template <class T>
    void LoadWebRequest(std::string url, base::Delegate<void(T)> onComplete, FailedCallback onFailed);

    // The content manifest.
    /// Reads a manifest file at once. A file that cannot be read is deleted; any failure, also one
    /// raised by `onComplete`, ends in the restart popup.
    void LoadPersistConfigFile(const std::string& filePath, const ManifestCallback& onComplete);
    /// Reads a manifest through a web request; `onComplete` runs in a later frame.
    void LoadConfigFile(const std::string& filePath, const ManifestCallback& onComplete);
    /// Sets or adds one entry of the local manifest; a failure is logged and leaves the file.
    void UpdateLocalDlcFileConfig(const std::string& fileName, std::uint64_t fileSize, std::uint32_t crc32,
                                  const std::string& md5, const std::string& isDlc);

    // The content update.
    void DownloadVersionConfigFile(TextCallback onComplete, FailedCallback onFailed);
    static bool CheckForceVersionUpdate();
    void BeginDownload(const DownloadProgressCallback& onDownloading, const DoneCallback& onComplete,
                       FailedCallback onFailed);
    std::vector<std::string> GetGameConfigInfo() const;
    void ForceCleanLocalStorage();
    void ResetLocalDlcMD5(const std::string& bundleName);
    std::int64_t GetAssetBundleSize(const std::string& bundName) const;

    // On-demand bundles.
    void DownloadDlc(const std::string& dlcBundleName, DownloadProgressCallback onProgress,
                     DoneCallback onComplete, FailedCallback onFailed);
    bool IsDownloadingDlc(const std::string& dlcBundleName) const;
    void StopDownloadDlc(const std::string& dlcBundleName);
    void StopAllDlcDownloadCor();
    bool CheckDlcFirstTime(const std::string& dlcBundleName) const;
    bool CheckDlcEnabled(const std::string& dlcBundleName) const;
    void GetAssetInfoAsync(const std::string& bundleName, const AssetInfoCallback& callBack) const;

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
    std::optional<AssetInfoMap> LocalAssetInfos;
    std::optional<AssetInfoMap> ServerAssetInfos;
    /// The download list with its lock and counts, shared with the MD5 worker.
    std::shared_ptr<DownloadQueue> Downloads;
    std::vector<AssetInfo> FixedDownloadList;
    std::map<AssetInfo, std::int64_t> DownloadTimeCostDict;
    std::unique_ptr<ManifestRecorder> CheckedFiles;
    struct DlcDownload {
        engine::RoutineHandle routine;
        std::uint64_t id = 0;
    };
    std::map<std::string, DlcDownload> dlcDownloadDict;
    bool IsUpdateLocalConfigFile = false;
    bool NewPackage = false;
    base::Bytes BUNDLEENCRYPTKEYARRAY;
    bool mResourceValidFlag = false;

private:
    engine::Routine LoadBytesCoroutine(std::string url, ProgressCallback process, BytesCallback onComplete,
                                       FailedCallback onFailed);
    engine::Routine LoadTextCoroutine(std::string url, ProgressCallback process, TextCallback onComplete,
                                      FailedCallback onFailed);
    engine::Routine LoadWebSpriteCoroutine(std::string url, ProgressCallback process,
                                           TextureCallback onFinished, FailedCallback onFailed);
    engine::Routine LoadWebRequestCoroutine(std::string url,
                                            std::function<void(const engine::WebRequest&)> action,
                                            FailedCallback onFailed);
    static std::string BodyText(const engine::WebRequest& request);
    static base::Bytes BodyBytes(const engine::WebRequest& request);

    void ForceClean(const AssetInfoMap& shipped);
    void ProcessDownload(const DownloadProgressCallback& onDownloading, const DoneCallback& onComplete);
    void CompareVersion();
    void DownloadNewAsset(DownloadProgressCallback onProgress, DoneCallback onComplete);
    engine::Routine DownloadAssetFile(AssetInfo entry, DownloadProgressCallback onProgress,
                                      DoneCallback onComplete);
    engine::Routine CheckFileMD5OnComplete(std::string downloadPath, AssetInfo newInfo);
    void UpdateLocalConfigFile(const DoneCallback& onComplete);
    void FailStore(const std::string& message);
    /// Records a checked file of the content update (see ManifestRecorder); a record that cannot
    /// be stored ends the update in the restart popup.
    void RecordCheckedFile(const AssetInfo& entry);
    /// Writes the update's pending records, before the update stops or another writer takes the
    /// local manifest. Failures are logged: the files stay whole and are fetched again.
    void FlushCheckedFiles();

    engine::Routine DownloadDlcAsync(std::string dlcBundleName, DownloadProgressCallback onProgress,
                                     DoneCallback onComplete, FailedCallback onFailed, std::uint64_t id);
    engine::Routine DownloadDlcAsyncByPath(std::string bundleName, std::string serverUrl,
                                           std::string savePath, DownloadProgressCallback onProgress,
                                           DoneCallback onComplete, FailedCallback onFailed);

    static engine::Object* GetAssetByFullPath(const std::string& assetPath, const engine::ObjectType& type,
                                              bool honourEditorMode);
    void Register(const std::string& name, engine::AssetBundle& bundle);
    engine::Routine LoadBundleAsync(std::string name, ProgressCallback process, CompleteCallback onComplete,
                                    FailedCallback onFailed);
    engine::Routine LoadEncryptBundleAsync(std::string name, ProgressCallback process,
                                           CompleteCallback onComplete, FailedCallback onFailed);
};

template <class T>
void AssetManager::LoadWebRequest(std::string url, base::Delegate<void(T)> onComplete,
                                  FailedCallback onFailed) {
    std::function<void(const engine::WebRequest&)> action = [onComplete](const engine::WebRequest& request) {
        if (!onComplete) return;
        if constexpr (std::is_same_v<T, std::string>) {
            onComplete(BodyText(request));
        } else if constexpr (std::is_same_v<T, base::Bytes>) {
            onComplete(BodyBytes(request));
        }
    };
    StartRoutine(LoadWebRequestCoroutine(std::move(url), std::move(action), std::move(onFailed)));
}

}  // namespace host
