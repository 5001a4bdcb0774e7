/*
 * Runs the head picture cache inside an engine runtime on a hand-advanced clock and checks what it
 * holds in memory, what it writes as PNG files and what a new start finds again. Pictures go in
 * through PushHeadData, are written while the test waits, and come back by id from memory or from
 * the file. The index of files is built when the cache starts, so tests that depend on it stop and
 * start the app. The temporary folder outlives those restarts and carries the state between runs.
 */
#include "base/files.h"
#include "base/log.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/ov_thread_manager.h"
#include "host/presentation/avatar/head_cache_manager.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

using host::HeadCacheManager;
using host::HeadType;
namespace fs = std::filesystem;

namespace {

struct HeadCache : ::testing::Test {
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    std::unique_ptr<engine::Runtime> runtime;
    // Built from folder, which must therefore stay declared above it: members are initialised in
    // declaration order.
    engine::Platform platform{engine::DeviceProfile{},
                              engine::AppPaths{.persistent = folder / "files", .appData = folder.Path()}};
    engine::SceneObject* owner = nullptr;
    std::mutex linesLock;
    std::vector<std::string> errors;
    int sink = 0;

    // Platform, build settings and log sink come before the app, so the start-up scan works in the
    // temporary folder and errors logged during it are collected.
    void SetUp() override {
        engine::Platform::Install(&platform);
        host::BuildManager::SetBuildSettings(
            {.releaseServerUrl = "https://content.example/ovslot/", .resMode = host::ResMode::Editor});
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            const std::lock_guard guard(linesLock);
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
        StartApp();
    }
    // The sink captures this fixture and the platform is one of its members, so both are
    // unregistered here, after the app has stopped using them and before the fixture is destroyed.
    void TearDown() override {
        StopApp();
        host::OVThreadManager::GetInstance().Destroy();
        base::log::RemoveSink(sink);
        engine::Platform::Install(nullptr);
    }
    /// A start of the app: a new cache scans the folders.
    void StartApp() {
        runtime = std::make_unique<engine::Runtime>(clock);
        owner = engine::SceneObject::Create("GameRunTimeModule");
        owner->AddComponent<HeadCacheManager>();
        for (int i = 0; i < 5; ++i) Frame();
    }
    void StopApp() {
        // TearDown calls this even if a test has stopped the app and not started it again; the
        // second call then does nothing.
        if (!runtime) return;
        runtime->Shutdown();
        runtime.reset();
    }
    void Restart() {
        StopApp();
        StartApp();
    }
    // Looked up on every call because Restart replaces the component; a reference kept from before
    // would belong to the earlier run.
    HeadCacheManager& Cache() { return *HeadCacheManager::Instance(); }
    void Frame() {
        clock.Advance(1.0 / 60);
        runtime->Step();
    }
    engine::Texture2D* Picture(int width, int height, std::uint8_t red) {
        auto* texture = engine::ObjectTable::Create<engine::Texture2D>("head", width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) texture->SetPixel(x, y, {red, 20, 30, 255});
        return texture;
    }
    /// Lets the writer finish what was queued.
    void Written() {
        // One frame runs first, then the loop polls without stepping. It gives up after 2500 waits
        // of 2 ms, about five seconds, so a stuck writer shows up as a failed expectation and not
        // as a hang.
        Frame();
        for (int i = 0; i < 2500 && Cache().PendingWrites() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    fs::path Game() const { return folder / "files/HeadGame"; }
};

}  // namespace

TEST_F(HeadCache, APictureComesBackFromItsFileInTheNextRun) {
    Cache().PushHeadData(HeadType::Game, "1001", Picture(4, 3, 200), true);
    Written();
    ASSERT_TRUE(fs::exists(Game() / "1001_4_3.png"));
    // Empties memory but leaves the file, so the lookups below cannot be answered by the pushed
    // texture.
    Cache().ClearHeadCacheByType(HeadType::Game);
    // Pushed in this run and gone from memory: the index knows the file only from the next start.
    EXPECT_EQ(Cache().GetHeadTex2D(HeadType::Game, "1001"), nullptr);

    Restart();
    EXPECT_EQ(Cache().GetFileNameByID(HeadType::Game, "1001"), (Game() / "1001_4_3.png").string());
    auto* loaded = Cache().GetHeadTex2D(HeadType::Game, "1001");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 4);
    // PNG is lossless, so the red value must come back exactly.
    EXPECT_EQ(loaded->GetPixel(2, 1).r, 200);
    EXPECT_EQ(Cache().GetHeadTex2D(HeadType::Game, "1001"), loaded);  // from memory now
    // Only whole files: no temporary stayed beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Game())) ++files;
    EXPECT_EQ(files, 1);
}

// An unknown id is stored even without the flag, a known one is then kept, and with the flag it is
// replaced and written. The size is part of the file name, so a write by the first push would have
// left its own 7_2_2.png.
TEST_F(HeadCache, TheWriteFlagDecidesWhetherAKnownIdIsReplaced) {
    auto* first = Picture(2, 2, 10);
    Cache().PushHeadData(HeadType::FaceBook, "7", first, false);
    Cache().PushHeadData(HeadType::FaceBook, "7", Picture(2, 2, 99), false);
    EXPECT_EQ(Cache().GetHeadTex2D(HeadType::FaceBook, "7"), first);
    auto* bigger = Picture(3, 3, 50);
    Cache().PushHeadData(HeadType::FaceBook, "7", bigger, true);
    EXPECT_EQ(Cache().GetHeadTex2D(HeadType::FaceBook, "7"), bigger);
    Written();
    EXPECT_TRUE(fs::exists(folder / "files/HeadFaceBook/7_3_3.png"));
    EXPECT_FALSE(fs::exists(folder / "files/HeadFaceBook/7_2_2.png"));  // the first push wrote nothing
}

TEST_F(HeadCache, AnIdThatCannotNameAFileStaysInMemory) {
    // The last id needs its explicit length of 5: without it the string would end at the zero byte
    // and become the valid name "nul".
    for (const std::string& id :
         {std::string("../../escape"), std::string("a/b"), std::string("a\\b"), std::string("nul\0x", 5)}) {
        auto* picture = Picture(2, 2, 1);
        Cache().PushHeadData(HeadType::Game, id, picture, true);
        EXPECT_EQ(Cache().GetHeadTex2D(HeadType::Game, id), picture);
    }
    Written();
    // One error for each of the four refused ids.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_TRUE(fs::is_empty(Game()));
    // From files/HeadGame, "../../escape" climbs two levels to the temporary folder itself; the
    // next check covers a climb of one level.
    EXPECT_FALSE(fs::exists(folder / "escape_2_2.png"));
    EXPECT_FALSE(fs::exists(folder / "files/escape_2_2.png"));
}

TEST_F(HeadCache, TheStartUpScanKeepsYoungFilesAndDeletesOldOrBadOnes) {
    StopApp();
    const auto write = [&](const std::string& name, std::chrono::seconds age) {
        auto path = Game() / name;
        base::WriteFileAtomically(path, engine::Texture2D("p", 2, 2).EncodeToPng());
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
        return path;
    };
    // The limit is 259200 seconds, three days. The young file has a minute to spare for a slow
    // run, while one second is enough for the old one, as waiting only makes it older.
    const auto young = write("young_2_2.png", std::chrono::seconds(259200 - 60));
    const auto old = write("old_2_2.png", std::chrono::seconds(259200 + 1));
    const auto underscored = write("a_b_2_2.png", std::chrono::seconds(10));
    // The name is well formed and the file is new, so its content alone gives it away, and that is
    // not noticed until the picture is asked for.
    base::WriteFileAtomically(Game() / "damaged_2_2.png", std::string_view("not a picture"));
    StartApp();
    EXPECT_TRUE(fs::exists(young));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(underscored));  // neither indexed nor deleted
    EXPECT_FALSE(Cache().GetFileNameByID(HeadType::Game, "a").has_value());
    EXPECT_NE(Cache().GetHeadTex2D(HeadType::Game, "young"), nullptr);
    // A file that is no picture is deleted and forgotten on reading.
    EXPECT_EQ(Cache().GetHeadTex2D(HeadType::Game, "damaged"), nullptr);
    EXPECT_FALSE(fs::exists(Game() / "damaged_2_2.png"));
    EXPECT_FALSE(Cache().GetFileNameByID(HeadType::Game, "damaged").has_value());
}

TEST_F(HeadCache, AFolderDeletedByTheDebugPanelIsMadeAgainForTheNextPicture) {
    Cache().RemoveHeadDirectoryByType(HeadType::Game);
    EXPECT_FALSE(fs::exists(Game()));
    // No restart lies between the removal and this push, so the folder has to be made again on the
    // way to writing the file.
    Cache().PushHeadData(HeadType::Game, "42", Picture(2, 2, 5), true);
    Written();
    EXPECT_TRUE(fs::exists(Game() / "42_2_2.png"));
}
