#pragma once

#include "base/bytes.h"
#include "base/enum_range.h"
#include "engine/routines/routine.h"
#include "engine/scene/handle.h"
#include "host/foundation/singleton.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine {
class Texture2D;
}

namespace host {

class OVThreadInfo;

enum class HeadType : std::int32_t { Game = 0, FaceBook = 1 };

}  // namespace host

template <>
struct base::EnumRange<host::HeadType> {
    static constexpr host::HeadType first = host::HeadType::Game;
    static constexpr host::HeadType last = host::HeadType::FaceBook;
};

namespace host {

/// One queued file write of an avatar picture.
struct WriteTex2DInfo {
    HeadType headType = HeadType::Game;
    std::string id;
    base::Bytes tex2DBuffer;
    std::int32_t width = 0;
    std::int32_t height = 0;

    static WriteTex2DInfo Create(HeadType headType, std::string id, base::Bytes tex2DBuffer,
                                 std::int32_t width, std::int32_t height);
};

/// Keeps the players' avatar pictures: in this run from memory, in later runs from PNG files under
/// the persistent folder, one folder per head type. Files are written on the "HeadCacheWrite"
/// thread; files older than the configured lifetime go at start-up. Main thread, but for the
/// writer, which shares only the queue.
class HeadCacheManager : public SingletonUtils<HeadCacheManager> {
public:
    REELHOST_OBJECT(HeadCacheManager, SingletonUtils<HeadCacheManager>)

    static constexpr std::int64_t defaultSaveTime = 259200;  // seconds: three days

    std::string persistentDataPath;
    std::map<HeadType, std::map<std::string, engine::Handle<engine::Texture2D>>> headDict;
    std::map<HeadType, std::map<std::string, std::string>> fileNameDict;
    /// The file lifetime in 100-nanosecond ticks.
    std::int64_t saveFileTime = 0;

    void OnCreate() override;
    void OnDestroy() override;

    /// From memory, else from the indexed file; none when neither has a usable picture (a bad
    /// file is deleted and forgotten).
    engine::Texture2D* GetHeadTex2D(HeadType headType, const std::string& id);
    /// Keeps the picture in memory; with `writeFlag` a new or replaced picture is also written.
    void PushHeadData(HeadType headType, const std::string& id, engine::Texture2D* tex2D, bool writeFlag);
    void PushWriteWriteTex2DInfo(HeadType headType, const std::string& id, engine::Texture2D* tex2D);
    std::optional<std::string> GetFileNameByID(HeadType headType, const std::string& id) const;
    void ClearHeadCacheByType(HeadType headType);
    void RemoveHeadDirectoryByType(HeadType headType);
    std::string GetHeadPathByType(HeadType headType) const;
    /// The lifetime from the start-up configuration, in ticks.
    std::int64_t GetSaveFileSeconds() const;
    engine::Texture2D* CheckLoadHeadTextureByFile(HeadType headType, const std::string& id);

    /// The writer's body: one queued file, or a wait for the next.
    void WriteTex2DToFile(OVThreadInfo& threadInfo);
    /// Pictures queued or being written (tests).
    std::size_t PendingWrites() const;

    /// Whether an id can name a file: no path separator and no NUL. Other ids stay in memory.
    static bool IdNamesAFile(const std::string& id);

private:
    engine::Routine CheckRemoveFile();
    engine::Routine CheckRemoveHeadByType(HeadType type);
    engine::Routine HandleTex2DEncode(HeadType type, std::string id,
                                      engine::Handle<engine::Texture2D> texture);

    mutable std::mutex queueLock;
    std::condition_variable_any queueSignal;
    std::deque<WriteTex2DInfo> writeTex2DInfoList;  // guarded by queueLock
    std::size_t writing = 0;  // taken from the list, not yet on disk; guarded by queueLock
};

}  // namespace host
