#include "host/assets/asset_manager.h"

#include "base/error.h"
#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "host/assets/download_queue.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/object_pool.h"
#include "host/platform/platform_manager.h"
// Upward: the skeleton registry follows the bundles it came from.
#include "host/presentation/skeleton/spine_manager.h"

#include <pugixml.hpp>

#include <filesystem>

namespace host {

namespace fs = std::filesystem;
using engine::AssetBundle;
using engine::RuntimePlatform;

bool AssetManager::ReadFromServer = false;
std::vector<std::string> AssetManager::DesignConfigList;

static base::Bytes& BuildBundleKey() {
    static base::Bytes key;
    return key;
}

void AssetManager::SetBundleKey(base::Bytes key) {
    BuildBundleKey() = std::move(key);
}

AssetManager::AssetManager()
    : Downloads(std::make_shared<DownloadQueue>()), BUNDLEENCRYPTKEYARRAY(BuildBundleKey()) {}

AssetManager::~AssetManager() = default;

void AssetManager::OnCreate() {
    SingletonUtils::OnCreate();
    mResourceValidFlag = true;
    ReadFromServer = true;
    Owner().KeepAcrossSceneLoads();
}

void AssetManager::OnDestroy() {
    FlushCheckedFiles();
    {
        const std::lock_guard lock(Downloads->lock);
        Downloads->NeededDownloadList.clear();
    }
    mResourceValidFlag = false;
    SpineManager::Clear();
    ObjectPool::Release();
    LocalAssetInfos.reset();
    ServerAssetInfos.reset();
    FixedDownloadList.clear();
    DownloadTimeCostDict.clear();
    dlcDownloadDict.clear();
    DesignConfigList.clear();
    ReleaseBundleDict(true);
    SingletonUtils::OnDestroy();
}

bool AssetManager::IsDefaultBundle(const std::string& bundleName) {
    return bundleName.find("default") != std::string::npos;
}

void AssetManager::AddBundle(const std::string& name, AssetBundle* bundle) {
    BundleDict.try_emplace(name, bundle);
}

void AssetManager::AddDefaultBundle(const std::string& name, AssetBundle* bundle) {
    DefaultBundleDict.try_emplace(name, bundle);
}

void AssetManager::AddAsset2Bundle(const std::string& asset, const std::string& bundle) {
    Asset2BundleDict.try_emplace(asset, bundle);
}

void AssetManager::AddAsset2DefaultBundle(const std::string& asset, const std::string& bundle) {
    Asset2DefaultBundleDict.try_emplace(asset, bundle);
}

bool AssetManager::HasBundle(const std::string& name) const {
    return BundleDict.contains(name) || DefaultBundleDict.contains(name);
}

bool AssetManager::HasBundle(const AssetBundle* bundle) const {
    if (!bundle) return false;
    for (const auto* table : {&BundleDict, &DefaultBundleDict})
        for (const auto& [name, handle] : *table)
            if (handle.Id() == bundle->Id()) return true;
    return false;
}

AssetBundle* AssetManager::GetBundle(const std::string& name) const {
    for (const auto* table : {&BundleDict, &DefaultBundleDict}) {
        const auto found = table->find(name);
        if (found != table->end()) return found->second.TryGet();
    }
    base::log::Error("AB包资源({})不存在，请检查资源路径是否正确", name);
    return nullptr;
}

std::string AssetManager::GetAsset2Bundle(const std::string& asset) const {
    for (const auto* map : {&Asset2BundleDict, &Asset2DefaultBundleDict}) {
        const auto found = map->find(asset);
        if (found != map->end()) return found->second;
    }
    base::log::Error("AB资源名-AB包名映射({})不存在，请检查资源路径是否正确", asset);
    return {};
}

bool AssetManager::HasBundleAsset(const std::string& assetPath) const {
    return Asset2BundleDict.contains(assetPath) || Asset2DefaultBundleDict.contains(assetPath);
}

bool AssetManager::HasAsset(const std::string& assetPath, const engine::ObjectType&) const {
    if (BuildManager::ResMode == ResMode::Editor) return false;
    return HasBundleAsset(base::ToLowerAscii(std::string(HotResRoot) + assetPath));
}

engine::Object* AssetManager::GetAsset(const std::string& assetPath,
                                       const engine::ObjectType& assetType) const {
    if (BuildManager::ResMode == ResMode::Editor) return nullptr;
    const auto fullPath = std::string(HotResRoot) + assetPath;
    const auto name = GetAsset2Bundle(base::ToLowerAscii(fullPath));
    if (name.empty()) return nullptr;
    return GetBundleAsset(name, fullPath, assetType);
}

engine::Object* AssetManager::GetAssetByFullPath(const std::string& assetPath, const engine::ObjectType& type,
                                                 bool honourEditorMode) {
    if (honourEditorMode && BuildManager::ResMode == ResMode::Editor)
        return nullptr;  // no editor database here
    auto* manager = Instance();
    if (!manager) return nullptr;
    const auto name = manager->GetAsset2Bundle(base::ToLowerAscii(assetPath));
    if (name.empty()) return nullptr;
    return manager->GetBundleAsset(name, assetPath, type);
}

engine::Object* AssetManager::GetBundleAsset(const std::string& bundle, const std::string& asset) const {
    return GetBundleAsset(bundle, asset, engine::Object::StaticType());
}

engine::Object* AssetManager::GetBundleAsset(const std::string& bundle, const std::string& asset,
                                             const engine::ObjectType& assetType) const {
    for (const auto* table : {&BundleDict, &DefaultBundleDict}) {
        const auto found = table->find(bundle);
        if (found == table->end()) continue;
        auto* loaded = found->second.TryGet();
        return loaded ? loaded->LoadAsset(asset, assetType) : nullptr;
    }
    base::log::Error("AB包资源({})不存在，请检查资源路径是否正确", bundle);
    return nullptr;
}

// The member names of a JSON object as the file lists them: registration stops at the first
// bundle that fails, so which ones are registered depends on the order.
static std::vector<std::string> MemberNamesInOrder(std::string_view text, std::string_view source) {
    // Read once by the shared reader first, for its depth limit and its messages.
    if (!base::ParseJson(text, source).is_object())
        throw base::FormatError(std::string(source) + ": not a JSON object");
    const auto document = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names;
    for (const auto& [name, value] : document.items()) names.push_back(name);
    return names;
}

void AssetManager::ReloadDefaultAndGameSpine() {
    SpineManager::Clear();
    if (BuildManager::ResMode == ResMode::Editor) return;
    auto* datas = GetBundle("default_datas");
    constexpr const char* ListPath = "Assets/HotAssets/HotRes/Default/Datas/Config/GameAndDefaultSpine.json";
    const auto* list =
        datas && datas->Contains(ListPath) ? datas->LoadAsset<engine::TextAsset>(ListPath) : nullptr;
    if (!list) return;
    for (const auto& name : MemberNamesInOrder(list->Text(), ListPath))
        if (auto* bundle = GetBundle(name)) SpineManager::LoadSpine(*bundle);
}

void AssetManager::ReleaseBundle(const std::string& bundleName, bool unloadAllObjectFlag) {
    base::log::Info("ReleaseBundle Name: {},unloadFlag: {}", bundleName,
                    unloadAllObjectFlag ? "True" : "False");
    const auto release = [&](auto& table, auto& map) {
        const auto found = table.find(bundleName);
        if (found == table.end()) return;
        if (auto* bundle = found->second.TryGet()) {
            SpineManager::RemoveBundleNameList(*bundle);
            bundle->Unload(unloadAllObjectFlag);
        }
        table.erase(found);
        std::erase_if(map, [&](const auto& entry) { return entry.second == bundleName; });
    };
    release(BundleDict, Asset2BundleDict);
    release(DefaultBundleDict, Asset2DefaultBundleDict);
}

void AssetManager::ReleaseBundleDict(bool unloadAllObjectFlag) {
    base::log::Info("ReleaseBundleDict: {}", unloadAllObjectFlag ? "True" : "False");
    WaitAsyncAssetBundleLoad();
    for (auto* table : {&BundleDict, &DefaultBundleDict}) {
        for (auto& [name, handle] : *table)
            if (auto* bundle = handle.TryGet()) bundle->Unload(unloadAllObjectFlag);
        table->clear();
    }
    Asset2BundleDict.clear();
    Asset2DefaultBundleDict.clear();
    AssetBundle::UnloadAll(true);
}

void AssetManager::WaitAsyncAssetBundleLoad() {
    base::log::Info("AssetManager WaitAsyncAssetBundleLoad Begin Count: {}", AssetBundleReqAsyncList.size());
    for (const auto& load : AssetBundleReqAsyncList)
        if (auto* bundle = load->Bundle()) bundle->Unload(true);
    base::log::Info("AssetManager WaitAsyncAssetBundleLoad end");
    AssetBundleReqAsyncList.clear();
}

static std::string PlatformRoot(const fs::path& folder, bool fileScheme) {
    return (fileScheme ? "file://" : "") + folder.string() + "/";
}

std::string AssetManager::StreamAssetsRoot() {
    const auto& platform = engine::Platform::Current();
    const auto& folder = platform.Paths().streaming;
    switch (platform.Profile().platform) {
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer:
            return PlatformRoot(folder, true);
        case RuntimePlatform::Android:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor:
            return PlatformRoot(folder, false);
        default:
            return {};
    }
}

std::string AssetManager::StreamAssetsBundleRoot() {
    auto root = StreamAssetsRoot();
    if (root.empty()) return root;
    root.pop_back();
    return root + "/Bundle/";
}

std::string AssetManager::PersistentAssetsRoot() {
    const auto& platform = engine::Platform::Current();
    const auto& folder = platform.Paths().persistent;
    switch (platform.Profile().platform) {
        case RuntimePlatform::OSXPlayer:
            return PlatformRoot(folder, true);
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::Android:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor:
            return PlatformRoot(folder, false);
        default:
            return {};
    }
}

std::string AssetManager::ServerAssetRoot() {
    if (!ReadFromServer) return StreamAssetsRoot();
    return PlatformManager::GetServerRoot().value_or("");
}

std::string AssetManager::ServerConfigFile() {
    return PlatformManager::GetServerConfigFile();
}

std::string AssetManager::ServerVersionConfigFile() {
    return PlatformManager::GetServerVersionConfigFile();
}

void AssetManager::CheckNewPackage() {
    NewPackage = !CheckLocalStorageConfigFile();
}

bool AssetManager::CheckLocalStorageConfigFile() const {
    std::error_code error;
    return fs::is_regular_file(LocalStorageConfigFile(), error);
}

bool AssetManager::HasLocalStorageBundle(const std::string& bundleName) const {
    std::error_code error;
    return fs::is_regular_file(GetLocalStoragePath(bundleName), error);
}

void AssetManager::LoadDesignConfig() {
    const auto file = engine::Platform::Current().Paths().data / "../EditorUse/LuaScriptConfig.xml";
    pugi::xml_document document;
    const auto parsed = document.load_file(file.c_str());
    if (!parsed) {
        base::log::Info("Error Copy EditorUse LuaScriptFile! {}", parsed.description());
        return;
    }
    for (const auto& node : document.select_nodes("/Configs/Config"))
        DesignConfigList.emplace_back(node.node().attribute("Path").value());
}

bool AssetManager::ContainDesignConfig(const std::string& configString) {
    for (const auto& entry : DesignConfigList)
        if (entry == configString) return true;
    return false;
}

void AssetManager::Register(const std::string& name, AssetBundle& bundle) {
    const bool isDefault = IsDefaultBundle(name);
    for (const auto& path : bundle.GetAllAssetNames()) {
        if (isDefault) {
            AddAsset2DefaultBundle(path, name);
        } else {
            AddAsset2Bundle(path, name);
        }
    }
    if (isDefault) {
        AddDefaultBundle(name, &bundle);
    } else {
        AddBundle(name, &bundle);
    }
}

}  // namespace host
