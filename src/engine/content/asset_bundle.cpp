#include "engine/content/asset_bundle.h"

#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/app/runtime.h"
#include "engine/content/asset_loaders.h"
#include "engine/content/bundle_reader.h"
#include "engine/content/template_reader.h"
#include "engine/content/text_asset.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<AssetBundle*>& Loaded() {
    static std::vector<AssetBundle*> bundles;
    return bundles;
}

std::shared_ptr<const BundleReader> Read(base::Bytes bytes, const std::string& name) {
    try {
        return std::make_shared<const BundleReader>(std::move(bytes), name);
    } catch (const std::exception& e) {
        base::log::Error("bundle {} cannot be loaded: {}", name, e.what());
        return nullptr;
    }
}

}  // namespace

AssetBundle::AssetBundle(std::shared_ptr<const BundleReader> reader)
    : Object(reader->Name()), reader(std::move(reader)) {
    Loaded().push_back(this);
}

AssetBundle::~AssetBundle() {
    std::erase(Loaded(), this);
}

AssetBundle* AssetBundle::LoadFromMemory(base::Bytes bytes, const std::string& name) {
    auto reader = Read(std::move(bytes), name);
    return reader ? ObjectTable::Create<AssetBundle>(std::move(reader)) : nullptr;
}

AssetBundle* AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    try {
        return LoadFromMemory(base::ReadFileBytes(path), path.filename().string());
    } catch (const std::exception& e) {
        base::log::Error("bundle {} cannot be read: {}", path.string(), e.what());
        return nullptr;
    }
}

std::shared_ptr<AssetBundle::Load> AssetBundle::LoadFromMemoryAsync(base::Bytes bytes,
                                                                    const std::string& name) {
    auto load = std::make_shared<Load>();
    load->name = name;
    load->reading = std::async(std::launch::async, [bytes = std::move(bytes), name]() mutable {
        return Read(std::move(bytes), name);
    });
    return load;
}

std::shared_ptr<AssetBundle::Load> AssetBundle::LoadFromFileAsync(const std::filesystem::path& path) {
    auto load = std::make_shared<Load>();
    load->name = path.filename().string();
    load->reading = std::async(std::launch::async, [path]() -> std::shared_ptr<const BundleReader> {
        try {
            return Read(base::ReadFileBytes(path), path.filename().string());
        } catch (const std::exception& e) {
            base::log::Error("bundle {} cannot be read: {}", path.string(), e.what());
            return nullptr;
        }
    });
    return load;
}

bool AssetBundle::Load::IsDone() const {
    return taken || reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

AssetBundle* AssetBundle::Load::Bundle() {
    if (!taken) {
        taken = true;
        auto reader = reading.get();
        if (reader) bundle = ObjectTable::Create<AssetBundle>(std::move(reader));
    }
    return bundle.TryGet();
}

std::vector<AssetBundle*> AssetBundle::AllLoaded() {
    return Loaded();
}

void AssetBundle::UnloadAll(bool unloadAllObjects) {
    for (auto* bundle : AllLoaded()) bundle->Unload(unloadAllObjects);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    return reader->AssetPaths();
}

bool AssetBundle::Contains(std::string_view path) const {
    return reader->Contains(path);
}

Object* AssetBundle::LoadAsset(std::string_view path, const ObjectType& type) {
    const auto key = base::ToLowerAscii(path);
    const auto fileName = key.substr(key.find_last_of('/') + 1);
    const auto dot = fileName.find_last_of('.');
    const auto* loader =
        dot == std::string::npos ? nullptr : FindAssetLoader(std::string_view(fileName).substr(dot), type);
    // One file may be asked for as two kinds of asset (an image as a texture and as a sprite):
    // each kind is made once and kept under its own key.
    const auto cacheKey = loader ? key + "#" + std::string(loader->type->name) : key;
    auto found = loaded.find(cacheKey);
    if (found == loaded.end() || !found->second) {
        if (!reader->Contains(key)) return nullptr;
        Object* object = nullptr;
        try {
            auto bytes = reader->Read(key);
            const auto stem = fileName.substr(0, fileName.find('.'));
            if (loader) {
                object = loader->make(stem, bytes);
                if (!object) return nullptr;
            } else if (key.ends_with(".prefab")) {
                object = TemplateReader::ReadTemplate(base::AsText(bytes), Name() + ":" + key);
            } else if (Font::IsFontFile(key)) {
                object = Font::Load(std::move(bytes), stem);
            } else {
                object = ObjectTable::Create<TextAsset>(stem, std::move(bytes));
            }
        } catch (const std::exception& e) {
            base::log::Error("asset {} of bundle {} cannot be loaded: {}", key, Name(), e.what());
            return nullptr;
        }
        found = loaded.insert_or_assign(cacheKey, Handle<Object>(object)).first;
    }
    Object* object = found->second.TryGet();
    return object && object->Type().IsA(type) ? object : nullptr;
}

void AssetBundle::Unload(bool unloadAllObjects) {
    if (unloadAllObjects && Runtime::Exists())
        for (auto& [path, handle] : loaded)
            if (auto* object = handle.TryGet()) Runtime::Current().DestroyNow(object);
    loaded.clear();
    if (Runtime::Exists()) {
        Runtime::Current().DestroyNow(this);
    } else {
        ObjectTable::Delete(this);
    }
}

}  // namespace engine
