#include "host/assets/content_manifest.h"
#include "update_fixture.h"

#include <sys/resource.h>

#include <csignal>

using testing_support::Publication;
using testing_support::UpdateFixture;

namespace {

struct DlcDownloads : UpdateFixture {
    Publication served;

    void SetUp() override {
        UpdateFixture::SetUp();
        served.Add("default_ui", "ui");
        served.Add("shop", std::string(3000, 's'), true);
        served.Add("shop.manifest", "shop manifest", true);
        served.ServeOn(server, Folder);
        Publication local;
        local.Add("default_ui", "ui");
        base::WriteFileAtomically(Stored("GameConfig.xml"), local.Manifest());
        manager->ServerAssetInfos = host::ParseContentManifest(served.Manifest(), "server");
    }

    Outcome Download(const std::string& name) {
        Outcome outcome;
        manager->DownloadDlc(
            name,
            [&outcome](std::int64_t done, std::int64_t total) { outcome.progress.emplace_back(done, total); },
            [&outcome] { ++outcome.completed; },
            [&outcome](std::int32_t code, const std::string& message) {
                outcome.failures.emplace_back(code, message);
            });
        FramesUntil([&] { return !manager->IsDownloadingDlc(name); });
        return outcome;
    }
};

}  // namespace

// Guards the recording of a good download: both files with IsDLC and the HEAD size.
TEST_F(DlcDownloads, GoodDownloadIsRecordedAndEnabled) {
    EXPECT_TRUE(manager->CheckDlcFirstTime("shop"));
    const auto outcome = Download("shop");
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(StoredText("shop"), served.files["shop"]);
    const auto local = host::ParseContentManifest(StoredText("GameConfig.xml"), "local");
    ASSERT_NE(local.Find("shop"), nullptr);
    EXPECT_EQ(*local.Find("shop"), served.entries[1]);
    EXPECT_EQ(*local.Find("shop.manifest"), served.entries[2]);
    EXPECT_TRUE(manager->CheckDlcEnabled("shop"));
    EXPECT_FALSE(manager->CheckDlcFirstTime("shop"));
    EXPECT_TRUE(Leftovers().empty());
}

// Guards against a bad or unlisted download staying on disk where the loaders would take it.
TEST_F(DlcDownloads, BadOrUnlistedDownloadLeavesNothingBehind) {
    struct Case {
        std::string name;
        std::string body;
        int code;
    };
    const Case cases[] = {{"shop", std::string(3000, 'x'), -1}, {"extra", "not listed", -2}};
    for (const auto& c : cases) {
        server.Put(std::string(Folder) + c.name, c.body);
        if (c.name == "extra") {
            server.Put(std::string(Folder) + "extra.manifest", "companion");
            auto listed = served;
            listed.Add("extra.manifest", "companion", true);
            manager->ServerAssetInfos = host::ParseContentManifest(listed.Manifest(), "server");
        }
        const auto outcome = Download(c.name);
        ASSERT_EQ(outcome.failures.size(), 1u) << c.name;
        EXPECT_EQ(outcome.failures[0].first, c.code);
        EXPECT_FALSE(std::filesystem::exists(Stored(c.name)));
        EXPECT_FALSE(manager->CheckDlcEnabled(c.name));
        EXPECT_TRUE(manager->CheckDlcFirstTime(c.name));
        EXPECT_TRUE(Leftovers().empty());
    }
}

// Guards against on-demand names that would become paths outside the persistent folder.
TEST_F(DlcDownloads, UnsafeNamesFailWithoutWriting) {
    for (const std::string name : {"", ".", "..", "../shop", "/tmp/shop", "a/b", "GameConfig.xml"}) {
        const auto outcome = Download(name);
        ASSERT_EQ(outcome.failures.size(), 1u) << name;
        EXPECT_EQ(outcome.failures[0].first, -2);
        EXPECT_FALSE(manager->IsDownloadingDlc(name));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "data/shop"));
    EXPECT_FALSE(std::filesystem::exists(folder / "data/files/...manifest"));
}

// Guards against a failing write (a full disk) hanging the download or passing as success.
TEST_F(DlcDownloads, FailingWriteCallsTheFailureCallback) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const auto outcome = Download("shop");
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(outcome.completed, 0);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].first, 4);
    EXPECT_FALSE(std::filesystem::exists(Stored("shop")));
    EXPECT_TRUE(Leftovers().empty());
}

// The on-demand checks ask about one name: an element that the whole-manifest reader would refuse
// elsewhere in the file, or a stale first element of the name, must not decide the answer.
TEST_F(DlcDownloads, ChecksReadOnlyTheElementsOfTheirName) {
    const auto current = served.entries[1].MD5;
    base::WriteFileAtomically(
        Stored("GameConfig.xml"),
        "<Files>\n"
        "  <File Name=\"odd\" FileSize=\"\" CRC32=\"x\" MD5=\"\" IsDLC=\"maybe\" />\n"
        "  <File Name=\"shop\" FileSize=\"1\" CRC32=\"1\" MD5=\"stale\" IsDLC=\"True\" />\n"
        "  <File Name=\"shop\" FileSize=\"1\" CRC32=\"1\" MD5=\"" +
            current + "\" IsDLC=\"True\" />\n</Files>");
    const std::tuple<std::string, bool, bool> cases[] = {
        // name, first time, enabled
        {"shop", false, true},
        {"odd", false, false},  // listed, but the server does not list it
        {"shop.manifest", true, false},
    };
    for (const auto& [name, firstTime, enabled] : cases) {
        EXPECT_EQ(manager->CheckDlcFirstTime(name), firstTime) << name;
        EXPECT_EQ(manager->CheckDlcEnabled(name), enabled) << name;
    }
    EXPECT_FALSE(Logged("CheckDlcFirstTime Error"));
    EXPECT_TRUE(Logged("CheckDlcEnabled Error, BundleName: odd"));
}
