#include "base/files.h"
#include "base/error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace base;

TEST(WriteFileAtomically, ReplacesContentAndLeavesNoLeftover) {
    testing_support::TempFolder folder;
    const auto path = folder / "prefs.json";
    WriteFileAtomically(path, std::string_view("old"));
    WriteFileAtomically(path, std::string_view("new content"));
    EXPECT_EQ(ReadFileText(path), "new content");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++entries;
        EXPECT_FALSE(IsAtomicWriteLeftover(entry.path()));
    }
    EXPECT_EQ(entries, 1);
}

// A write that cannot happen must fail loudly and leave the old file alone.
TEST(WriteFileAtomically, FailureKeepsTheOldContent) {
    testing_support::TempFolder folder;
    const auto path = folder / "data";
    WriteFileAtomically(path, std::string_view("kept"));
    std::filesystem::create_directory(folder / "blocker");
    EXPECT_THROW(WriteFileAtomically(folder / "blocker", std::string_view("x")), IoError);
    EXPECT_THROW(WriteFileAtomically(folder / "missing" / "data", std::string_view("x")), IoError);
    EXPECT_EQ(ReadFileText(path), "kept");
}

TEST(ReadFileBytes, MissingFileIsAnIoErrorNamingIt) {
    try {
        ReadFileBytes("/nonexistent/file.bin");
        FAIL();
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/file.bin"), std::string::npos);
    }
}
