#pragma once

#include "base/bytes.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BundleReader;

/// A loaded bundle: its asset paths, and its assets made into engine objects when asked for.
/// Templates (".prefab") become template scene objects, fonts (".ttf", ".ttc", ".otf") Font
/// objects, files with a registered asset loader (images) that loader's assets, everything else a
/// TextAsset.
class AssetBundle : public Object {
public:
    REELHOST_OBJECT(AssetBundle, Object)

    /// The bundle in `bytes`, or nullptr (with an error line naming it) when they are not one.
    static AssetBundle* LoadFromMemory(base::Bytes bytes, const std::string& name);
    static AssetBundle* LoadFromFile(const std::filesystem::path& path);

    class Load;
    /// Starts reading and checking the bundle off the main thread.
    static std::shared_ptr<Load> LoadFromMemoryAsync(base::Bytes bytes, const std::string& name);
    static std::shared_ptr<Load> LoadFromFileAsync(const std::filesystem::path& path);

    /// Every bundle that is loaded and not unloaded.
    static std::vector<AssetBundle*> AllLoaded();
    /// Unloads every loaded bundle.
    static void UnloadAll(bool unloadAllObjects);

    explicit AssetBundle(std::shared_ptr<const BundleReader> reader);
    ~AssetBundle() override;

    /// Lower-case asset paths, in order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view path) const;

    /// The asset at the path (any letter case) as that type, or nullptr when the bundle does not
    /// hold it or it is of another type. Damaged data is logged and gives nullptr. The same object
    /// is handed out on every call until the bundle is unloaded.
    Object* LoadAsset(std::string_view path, const ObjectType& type);
    template <class T>
    T* LoadAsset(std::string_view path) {
        return static_cast<T*>(LoadAsset(path, T::StaticType()));
    }

    /// Forgets the bundle; with `unloadAllObjects` the assets made from it are destroyed too.
    void Unload(bool unloadAllObjects);

private:
    std::shared_ptr<const BundleReader> reader;
    std::map<std::string, Handle<Object>> loaded;
};

/// A bundle being read off the main thread. Poll `IsDone()` once a frame; `Bundle()` waits for a
/// read still running, as the engine completes a load before it hands over the bundle.
class AssetBundle::Load {
public:
    bool IsDone() const;
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }
    /// The bundle, or nullptr when the data was not one. Main thread only.
    AssetBundle* Bundle();

private:
    friend class AssetBundle;
    std::string name;
    std::future<std::shared_ptr<const BundleReader>> reading;
    bool taken = false;
    Handle<AssetBundle> bundle;
};

}  // namespace engine
