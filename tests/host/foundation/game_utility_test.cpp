/*
 * Checks the file helpers against real files in a temporary folder. The fixture installs a
 * platform whose data folder lies inside that folder and collects error lines from the log, so a
 * test can check both a helper's answer and whether it reported a failure. The helpers answer with
 * false or an empty optional instead of throwing.
 */
#include "host/foundation/game_utility.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/device/platform.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using host::GameUtility;

namespace {

struct FileHelpers : ::testing::Test {
    testing_support::TempFolder folder;
    // FullPathToAssetPath maps paths below this data folder to "Assets", so the path test builds
    // its input from it.
    engine::Platform platform{engine::DeviceProfile{},
                              engine::AppPaths{.data = folder / "data", .appData = folder.Path()}};
    std::vector<std::string> errors;
    int sink = 0;
    void SetUp() override {
        engine::Platform::Install(&platform);
        // The sink holds a pointer to the fixture and must be removed in TearDown, before the
        // error list is destroyed.
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        base::log::RemoveSink(sink);
        engine::Platform::Install(nullptr);
    }
    std::string At(const std::string& name) const { return (folder / name).string(); }
};

}  // namespace

// Renaming once deleted the destination first: a file renamed onto itself was lost.
TEST_F(FileHelpers, RenameAndCopyNeverLoseAFile) {
    base::WriteFileAtomically(At("a.txt"), std::string_view("a"));
    EXPECT_TRUE(GameUtility::SafeRenameFile(At("a.txt"), At("a.txt")));
    EXPECT_EQ(base::ReadFileText(At("a.txt")), "a");
    EXPECT_TRUE(GameUtility::SafeCopyFile(At("a.txt"), At("a.txt")));
    EXPECT_EQ(base::ReadFileText(At("a.txt")), "a");

    // A move that cannot happen (onto a non-empty folder) keeps both sides.
    base::WriteFileAtomically(At("dest.txt"), std::string_view("old"));
    // The inner folder makes "busy" non-empty, so neither a rename nor a copy can replace it.
    std::filesystem::create_directories(folder / "busy/inner");
    EXPECT_FALSE(GameUtility::SafeRenameFile(At("a.txt"), At("busy")));
    EXPECT_EQ(base::ReadFileText(At("a.txt")), "a");
    EXPECT_FALSE(GameUtility::SafeCopyFile(At("a.txt"), At("busy")));
    EXPECT_TRUE(std::filesystem::exists(folder / "busy/inner"));
    // One error for each of the two refused calls; renaming or copying a file onto itself counts
    // as success and logs nothing.
    EXPECT_EQ(errors.size(), 2u);

    // The target still holds "old", so this also proves that an existing file is replaced.
    EXPECT_TRUE(GameUtility::SafeRenameFile(At("a.txt"), At("dest.txt")));
    EXPECT_EQ(base::ReadFileText(At("dest.txt")), "a");
    EXPECT_FALSE(std::filesystem::exists(At("a.txt")));
    EXPECT_TRUE(GameUtility::SafeRenameFile(At("missing.txt"), At("dest.txt")));  // nothing to move
    EXPECT_EQ(base::ReadFileText(At("dest.txt")), "a");
}

TEST_F(FileHelpers, PathsAndListings) {
    // Mixes both separators on purpose: the result has forward slashes only.
    EXPECT_EQ(GameUtility::FullPathToAssetPath(At("data") + "\\Art/a.png"), "Assets/Art/a.png");
    EXPECT_EQ(GameUtility::FullPathToAssetPath("/elsewhere/a.png"), std::nullopt);
    EXPECT_EQ(GameUtility::GetFileExtension("Icon.PNG"), ".png");
    EXPECT_EQ(GameUtility::GetFileExtension("README"), "");
    GameUtility::SafeWriteAllText(At("tree/a.png"), "x");
    GameUtility::SafeWriteAllText(At("tree/deep/b.txt"), "x");
    GameUtility::SafeWriteAllText(At("tree/deep/c.PNG"), "x");
    // The extension list excludes files here. Of the three files only b.txt remains, and c.PNG is
    // dropped too, so the comparison ignores letter case.
    const auto others =
        GameUtility::GetSpecifyFilesInFolder(At("tree"), std::vector<std::string>{".png"}, true);
    ASSERT_TRUE(others);
    ASSERT_EQ(others->size(), 1u);
    EXPECT_TRUE(others->front().ends_with("b.txt"));
    // The question mark stands for one character, so a.png matches; c.PNG in the subfolder is not
    // counted.
    EXPECT_EQ(GameUtility::GetSpecifyFilesInFolder(At("tree"), "?.png")->size(), 1u);
    EXPECT_EQ(GameUtility::GetAllFilesInFolder(At("tree"))->size(), 3u);
    EXPECT_EQ(GameUtility::GetAllFilesInFolder(""), std::nullopt);
}

TEST_F(FileHelpers, SafeOperationsAnswerNeutrallyAndLogOnce) {
    EXPECT_EQ(GameUtility::SafeReadAllText(At("missing")), std::nullopt);
    // A missing file is an ordinary answer and stays out of the log, whereas reading a folder as a
    // file is logged.
    EXPECT_TRUE(errors.empty());
    std::filesystem::create_directories(folder / "a-folder");
    EXPECT_EQ(GameUtility::SafeReadAllText(At("a-folder")), std::nullopt);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test; the system's own error text after it may vary.
    EXPECT_EQ(errors[0].rfind("SafeReadAllText failed! path = " + At("a-folder") + " with err = ", 0), 0u);
    EXPECT_TRUE(GameUtility::SafeClearDir(""));
    EXPECT_FALSE(GameUtility::SafeWriteAllBytes("", {}));
    EXPECT_TRUE(GameUtility::SafeWriteAllLines(At("lines.txt"), {"one", "two"}));
    EXPECT_EQ(GameUtility::SafeReadAllLines(At("lines.txt")), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(GameUtility::SafeClearDir(At("tree2")));
    // Neither tree2 nor tree2/x exists yet, so the write has to create the parent folders.
    GameUtility::SafeWriteAllText(At("tree2/x/y.txt"), "y");
    EXPECT_TRUE(GameUtility::SafeDeleteDir(At("tree2")));
    EXPECT_FALSE(std::filesystem::exists(folder / "tree2"));
}
