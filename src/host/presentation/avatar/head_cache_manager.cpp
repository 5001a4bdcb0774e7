#include "host/presentation/avatar/head_cache_manager.h"

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/object_table.h"
#include "host/assets/asset_manager.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/ov_thread_manager.h"

#include <fmt/core.h>

#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr const char* WriterName = "HeadCacheWrite";
constexpr const char* LoadConfigPath = "Assets/HotAssets/HotRes/Default/Datas/Config/LoadConfig.json";
constexpr std::int64_t TicksPerSecond = 10'000'000;

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// "id_width_height": the three parts, or nothing for any other shape.
std::optional<std::array<std::string, 3>> SplitName(const fs::path& file) {
    const auto stem = file.stem().string();
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = stem.find('_', start);
        parts.push_back(stem.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    if (parts.size() != 3) return std::nullopt;
    return std::array<std::string, 3>{parts[0], parts[1], parts[2]};
}

std::string_view TypeName(HeadType type) {
    return type == HeadType::FaceBook ? "FaceBook" : "Game";
}

}  // namespace

WriteTex2DInfo WriteTex2DInfo::Create(HeadType headType, std::string id, base::Bytes tex2DBuffer,
                                      std::int32_t width, std::int32_t height) {
    return {headType, std::move(id), std::move(tex2DBuffer), width, height};
}

bool HeadCacheManager::IdNamesAFile(const std::string& id) {
    return id.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

void HeadCacheManager::OnCreate() {
    SingletonUtils::OnCreate();
    persistentDataPath = engine::Platform::Current().Paths().persistent.string();
    saveFileTime = GetSaveFileSeconds();
    for (const auto type : {HeadType::Game, HeadType::FaceBook}) {
        headDict[type];
        fileNameDict[type];
        std::error_code ignored;
        fs::create_directories(GetHeadPathByType(type), ignored);
    }
    StartRoutine(CheckRemoveFile());
    OVThreadManager::GetInstance().CreateThread(WriterName, true,
                                                [this](OVThreadInfo& thread) { WriteTex2DToFile(thread); });
}

void HeadCacheManager::OnDestroy() {
    {
        const std::lock_guard guard(queueLock);
        writeTex2DInfoList.clear();
    }
    fileNameDict.clear();
    headDict.clear();
    OVThreadManager::GetInstance().StopThread(WriterName);
    SingletonUtils::OnDestroy();
}

std::int64_t HeadCacheManager::GetSaveFileSeconds() const {
    std::int64_t seconds = defaultSaveTime;
    if (BuildManager::ResMode != ResMode::Editor) {
        auto* assets = AssetManager::Instance();
        const engine::TextAsset* config = nullptr;
        std::string text;
        if (auto* bundle = assets ? assets->GetBundle("default_datas") : nullptr) {
            if (bundle->Contains(LoadConfigPath))
                config = bundle->LoadAsset<engine::TextAsset>(LoadConfigPath);
            if (config) text = config->Text();
        }
        if (assets) assets->ReleaseBundle("default_datas", false);
        if (!text.empty()) {
            try {
                const auto json = base::ParseJson(text, LoadConfigPath);
                if (json.is_object() && json.contains("headFileSaveTime")) {
                    const auto& member = json["headFileSaveTime"];
                    const auto value = member.is_string() ? member.get<std::string>() : member.dump();
                    if (const auto parsed = ParseNumber<std::int64_t>(value)) seconds = *parsed;
                }
            } catch (const base::Error& e) {
                base::log::Warning("HeadCacheManager: {}", e.what());
            }
        }
    }
    return seconds * TicksPerSecond;
}

std::string HeadCacheManager::GetHeadPathByType(HeadType headType) const {
    return fmt::format("{}/{}", persistentDataPath,
                       headType == HeadType::FaceBook ? "HeadFaceBook" : "HeadGame");
}

engine::Routine HeadCacheManager::CheckRemoveFile() {
    const auto faceBook = StartRoutine(CheckRemoveHeadByType(HeadType::FaceBook));
    co_yield faceBook;
    const auto game = StartRoutine(CheckRemoveHeadByType(HeadType::Game));
    co_yield game;
}

engine::Routine HeadCacheManager::CheckRemoveHeadByType(HeadType type) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(GetHeadPathByType(type), error), end; !error && it != end;
         it.increment(error))
        files.push_back(it->path());
    for (std::size_t index = 0; index < files.size(); ++index) {
        const auto& file = files[index];
        std::error_code missing;
        if (fs::is_regular_file(file, missing)) {
            const auto written = fs::last_write_time(file, missing);
            if (!missing) {
                const auto age = std::chrono::duration_cast<
                                     std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                                     fs::file_time_type::clock::now() - written)
                                     .count();
                const auto ticks = age < 0 ? -age : age;
                if (ticks < saveFileTime) {
                    if (const auto parts = SplitName(file))
                        fileNameDict[type].try_emplace((*parts)[0], file.string());
                } else {
                    fs::remove(file, missing);
                    base::log::Info(
                        "HeadCacheManager CheckRemoveHeadByType remove head file path: {}, writeDisTime: {}",
                        file.string(), ticks);
                }
            }
        }
        if (index % 10 == 0) co_yield engine::EndOfFrame{};
    }
}

engine::Texture2D* HeadCacheManager::GetHeadTex2D(HeadType headType, const std::string& id) {
    if (!id.empty()) {
        const auto map = headDict.find(headType);
        if (map != headDict.end()) {
            const auto found = map->second.find(id);
            if (found != map->second.end())
                if (auto* texture = found->second.TryGet()) return texture;
        }
    }
    return CheckLoadHeadTextureByFile(headType, id);
}

engine::Texture2D* HeadCacheManager::CheckLoadHeadTextureByFile(HeadType headType, const std::string& id) {
    const auto index = fileNameDict.find(headType);
    if (index == fileNameDict.end()) return nullptr;
    const auto entry = index->second.find(id);
    if (entry == index->second.end()) return nullptr;
    const fs::path file = entry->second;
    std::error_code error;
    if (fs::exists(file, error)) {
        const auto parts = SplitName(file);
        const auto width = parts ? ParseNumber<std::int32_t>((*parts)[1]).value_or(0) : 0;
        const auto height = parts ? ParseNumber<std::int32_t>((*parts)[2]).value_or(0) : 0;
        if (!id.empty() && width > 0 && height > 0) {
            try {
                const auto bytes = base::ReadFileBytes(file);
                auto* texture = engine::ObjectTable::Create<engine::Texture2D>(id, width, height);
                if (texture->TryLoadImage(bytes).empty()) {
                    PushHeadData(headType, id, texture, false);
                    return texture;
                }
                engine::ObjectTable::Delete(texture);
            } catch (const base::Error& e) {
                base::log::Warning("HeadCacheManager: {}: {}", file.string(), e.what());
            }
        }
    }
    // Unusable: forget it, so that the next download replaces it.
    fs::remove(file, error);
    index->second.erase(entry);
    return nullptr;
}

void HeadCacheManager::PushHeadData(HeadType headType, const std::string& id, engine::Texture2D* tex2D,
                                    bool writeFlag) {
    if (id.empty() || !tex2D) return;
    const auto map = headDict.find(headType);
    if (map == headDict.end()) {
        base::log::Error("HeadCacheManager PushHeadData headDict not contains key: {}", TypeName(headType));
        return;
    }
    const auto [slot, added] = map->second.try_emplace(id, engine::Handle<engine::Texture2D>(*tex2D));
    if (!added) {
        if (!writeFlag) return;
        slot->second = engine::Handle<engine::Texture2D>(*tex2D);
    } else if (!writeFlag) {
        return;
    }
    PushWriteWriteTex2DInfo(headType, id, tex2D);
}

void HeadCacheManager::PushWriteWriteTex2DInfo(HeadType headType, const std::string& id,
                                               engine::Texture2D* tex2D) {
    if (id.empty() || !tex2D || tex2D->Width() <= 0 || tex2D->Height() <= 0) return;
    if (!IdNamesAFile(id)) {
        // Part of a file name: a separator would write outside the head folder.
        std::string shown;
        for (const char c : id) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
        base::log::Error(
            "HeadCacheManager: the id \"{}\" cannot name a file; the picture stays in memory only", shown);
        return;
    }
    StartRoutine(HandleTex2DEncode(headType, id, engine::Handle<engine::Texture2D>(*tex2D)));
}

engine::Routine HeadCacheManager::HandleTex2DEncode(HeadType type, std::string id,
                                                    engine::Handle<engine::Texture2D> texture) {
    {
        // Encoded before the queue is locked, so the writer is not kept waiting meanwhile.
        base::Bytes bytes;
        if (auto* live = texture.TryGet()) bytes = live->EncodeToPng();
        if (!bytes.empty()) {
            auto* live = texture.TryGet();
            const std::lock_guard guard(queueLock);
            writeTex2DInfoList.push_back(
                WriteTex2DInfo::Create(type, id, std::move(bytes), live->Width(), live->Height()));
            queueSignal.notify_all();
        } else {
            base::log::Error("HeadCacheManager HandleTex2DEncode Error! id: {}", id);
        }
    }
    co_yield engine::NextFrame{};
}

void HeadCacheManager::WriteTex2DToFile(OVThreadInfo& threadInfo) {
    std::unique_lock guard(queueLock);
    if (!writeTex2DInfoList.empty() && !persistentDataPath.empty()) {
        const auto info = std::move(writeTex2DInfoList.front());
        writeTex2DInfoList.pop_front();
        // Written unlocked: the main thread queues the next picture without waiting for the disk.
        ++writing;
        guard.unlock();
        if (!info.tex2DBuffer.empty() && info.width > 0 && info.height > 0 && !info.id.empty()) {
            const auto folder = GetHeadPathByType(info.headType);
            const auto path = fmt::format("{}/{}_{}_{}.png", folder, info.id, info.width, info.height);
            try {
                // The debug panel may have deleted the folder; a later picture is kept all the same.
                fs::create_directories(folder);
                base::WriteFileAtomically(path, info.tex2DBuffer);
                base::log::Info("HeadCacheManager WriteTex2DToFile path: {}", path);
            } catch (const std::exception& e) {
                base::log::Error("HeadCacheManager WriteTex2DToFile failed, the picture is dropped: {}: {}",
                                 path, e.what());
            }
        }
        guard.lock();
        --writing;
    }
    if (writeTex2DInfoList.empty())
        queueSignal.wait(guard, threadInfo.StopToken(), [this] { return !writeTex2DInfoList.empty(); });
}

std::size_t HeadCacheManager::PendingWrites() const {
    const std::lock_guard guard(queueLock);
    return writeTex2DInfoList.size() + writing;
}

std::optional<std::string> HeadCacheManager::GetFileNameByID(HeadType headType, const std::string& id) const {
    const auto index = fileNameDict.find(headType);
    if (index == fileNameDict.end()) return std::nullopt;
    const auto entry = index->second.find(id);
    if (entry == index->second.end()) return std::nullopt;
    return entry->second;
}

void HeadCacheManager::ClearHeadCacheByType(HeadType headType) {
    const auto map = headDict.find(headType);
    if (map != headDict.end()) map->second.clear();
}

void HeadCacheManager::RemoveHeadDirectoryByType(HeadType headType) {
    std::error_code error;
    const fs::path folder = GetHeadPathByType(headType);
    if (fs::exists(folder, error)) fs::remove_all(folder, error);
    if (error) base::log::Error("HeadCacheManager: cannot delete {}: {}", folder.string(), error.message());
}

}  // namespace host
