/*
 * Checks the manifest's text format and the recorder that keeps a manifest file up to date.
 * Parsing either gives a map of entries or throws FormatError for the whole text, so one bad
 * element is enough to refuse it. The recorder writes its first record at once and holds later
 * ones until its interval has passed, and the test reads the file back through the parser to see
 * what has really been written.
 */
#include "host/assets/content_manifest.h"
#include "base/error.h"
#include "base/files.h"
#include "host/assets/manifest_recorder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Everything but the name is acceptable here, so a refusal can only be due to the name. The flag's
// spaces and lower case are there for the lenient reading checked below.
std::string OneFile(const std::string& name) {
    return "<Files><File Name=\"" + name +
           "\" FileSize=\"1\" CRC32=\"2\" MD5=\"\" IsDLC=\" true \"/></Files>";
}

}  // namespace

// Guards against manifest names becoming paths outside the persistent folder.
TEST(ContentManifest, NamesThatCannotBeFilesMakeItUnreadable) {
    for (const std::string name :
         {"", ".", "..", "../a", "/etc/passwd", "a/b", "a\\b", "GameConfig.xml", "a.partial-1"})
        EXPECT_THROW(host::ParseContentManifest(OneFile(name), "test"), base::FormatError) << name;
    // A dot inside a name is fine; only the forms listed above are refused.
    const auto map = host::ParseContentManifest(OneFile("shop.manifest"), "test");
    ASSERT_EQ(map.Count(), 1u);
    EXPECT_TRUE(map.Entries()[0].IsDLC);  // any letter case, white space around
}

// Guards the format's round trip and its strictness on values and duplicates.
TEST(ContentManifest, ReadsWhatItWritesAndRefusesBadValues) {
    // 4294967295 is the largest 32-bit unsigned value and would not survive a signed read. The
    // second entry shows that a size of 0 and an empty MD5 are valid.
    const std::vector<host::AssetInfo> entries = {{"a", 10, 4294967295u, "00ff", false},
                                                  {"b", 0, 0, "", true}};
    EXPECT_EQ(host::ParseContentManifest(host::WriteContentManifest(entries), "test").Entries(), entries);
    // Each text has a single flaw: an empty size, a negative CRC, a flag that is neither true nor
    // false, and a name listed twice.
    const std::string bad[] = {
        "<Files><File Name=\"a\" FileSize=\"\" CRC32=\"1\" MD5=\"\" IsDLC=\"False\"/></Files>",
        "<Files><File Name=\"a\" FileSize=\"1\" CRC32=\"-1\" MD5=\"\" IsDLC=\"False\"/></Files>",
        "<Files><File Name=\"a\" FileSize=\"1\" CRC32=\"1\" MD5=\"\" IsDLC=\"yes\"/></Files>",
        "<Files><File Name=\"a\" FileSize=\"1\" CRC32=\"1\" MD5=\"\" IsDLC=\"False\"/>"
        "<File Name=\"a\" FileSize=\"1\" CRC32=\"1\" MD5=\"\" IsDLC=\"False\"/></Files>",
    };
    for (const auto& text : bad)
        EXPECT_THROW(host::ParseContentManifest(text, "test"), base::FormatError) << text;
}

// Guards against an update that rewrites the whole manifest for every file (N² for N files) and
// against records that never reach the disk.
TEST(ManifestRecorder, WritesTheFirstRecordAtOnceAndTheRestInBatches) {
    testing_support::TempFolder folder;
    const auto path = (folder / "GameConfig.xml").string();
    base::WriteFileAtomically(path, host::WriteContentManifest({{"old", 1, 0, "aa", false}}));
    host::ManifestRecorder recorder(path);
    // Reads the file anew on each call, so records still held in memory are not counted.
    const auto onDisk = [&] { return host::ParseContentManifest(base::ReadFileText(path), path).Count(); };
    recorder.Record({"first", 2, 0, "bb", false});
    EXPECT_EQ(onDisk(), 2u);
    recorder.Record({"second", 3, 0, "cc", false});
    // This name is already in the manifest, so its entry is replaced: the final count is 3, not 4.
    recorder.Record({"old", 4, 0, "dd", false});
    EXPECT_EQ(onDisk(), 2u);
    EXPECT_TRUE(recorder.Pending());
    std::this_thread::sleep_for(host::ManifestRecorder::WriteInterval);
    // No further record arrives, so the waiting ones reach the disk only through this call.
    recorder.FlushIfDue();
    const auto written = host::ParseContentManifest(base::ReadFileText(path), path);
    EXPECT_EQ(written.Count(), 3u);
    EXPECT_EQ(written.Find("old")->MD5, "dd");
    EXPECT_FALSE(recorder.Pending());
}
