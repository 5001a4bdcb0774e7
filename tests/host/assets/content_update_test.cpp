#include "engine/device/preferences.h"
#include "engine/web/web_service.h"
#include "host/assets/content_manifest.h"
#include "support/test_certificate.h"
#include "update_fixture.h"

#include <sys/resource.h>

#include <csignal>

using testing_support::Publication;
using testing_support::TestContentServer;
using testing_support::UpdateFixture;

namespace {

host::AssetInfoMap ReadManifest(const std::filesystem::path& path) {
    return host::ParseContentManifest(base::ReadFileText(path), path.string());
}

std::vector<host::AssetInfo> Ordinary(const Publication& publication) {
    std::vector<host::AssetInfo> out;
    for (const auto& entry : publication.entries)
        if (!entry.IsDLC) out.push_back(entry);
    return out;
}

}  // namespace

using ContentUpdate = UpdateFixture;

// Guards the comparison: only changed ordinary files are fetched, never on-demand ones.
TEST_F(ContentUpdate, NewInstallFetchesOnlyChangedOrdinaryFiles) {
    Publication shipped, served;
    shipped.Add("default_ui", "old ui");
    shipped.Add("hotbundle", "scripts v1");
    served.Add("default_ui", "new ui");
    served.Add("hotbundle", "scripts v1");
    served.Add("game_slot1", "slot one");
    served.Add("shop", "shop bundle", true);
    Ship(shipped);
    served.ServeOn(server, Folder);

    Outcome outcome;
    BeginDownload(outcome);
    ASSERT_TRUE(FramesUntil([&] { return outcome.completed == 1; }));
    EXPECT_EQ(ReadManifest(Stored("GameConfig.xml")).Entries(), Ordinary(served));
    EXPECT_EQ(StoredText("default_ui"), "new ui");
    EXPECT_EQ(StoredText("game_slot1"), "slot one");
    EXPECT_EQ(server.Gets(std::string(Folder) + "hotbundle"), 0);
    EXPECT_EQ(server.Gets(std::string(Folder) + "shop"), 0);
    EXPECT_EQ(outcome.progress.back(), (std::pair<std::int64_t, std::int64_t>{14, 14}));
    EXPECT_TRUE(Leftovers().empty());
}

// Guards against a download replacing the good file before its MD5 was checked.
TEST_F(ContentUpdate, WrongBodyNeverTakesThePlaceOfTheGoodFile) {
    Publication shipped, served;
    shipped.Add("default_ui", "old ui v1");
    served.Add("default_ui", "new ui v2");
    Ship(shipped);
    base::WriteFileAtomically(folder / "data/files/GameConfig.xml", shipped.Manifest());
    base::WriteFileAtomically(Stored("default_ui"), std::string_view("old ui v1"));
    served.ServeOn(server, Folder);
    const auto path = std::string(Folder) + "default_ui";
    server.PutOnce(path, {.body = "broken!!!"});
    server.PutOnce(path, {.body = "broken!!!"});

    std::vector<std::string> seen;
    Outcome outcome;
    manager->BeginDownload([&](std::int64_t, std::int64_t) { seen.push_back(StoredText("default_ui")); },
                           [&] { ++outcome.completed; }, {});
    ASSERT_TRUE(FramesUntil([&] { return outcome.completed == 1; }));
    EXPECT_EQ(server.Gets(path), 3);
    for (const auto& text : seen) EXPECT_TRUE(text == "old ui v1" || text == "new ui v2") << text;
    EXPECT_EQ(StoredText("default_ui"), "new ui v2");
    EXPECT_TRUE(Leftovers().empty());
}

// Guards against asking forever for a file whose body never passes its check.
TEST_F(ContentUpdate, AFileThatKeepsFailingItsCheckEndsTheUpdate) {
    Publication shipped, served;
    shipped.Add("default_ui", "old ui v1");
    served.Add("default_ui", "new ui v2");
    Ship(shipped);
    served.ServeOn(server, Folder);
    const auto path = std::string(Folder) + "default_ui";
    server.Put(path, std::string("broken!!!"));

    Outcome outcome;
    BeginDownload(outcome);
    ASSERT_TRUE(FramesUntil([&] { return Logged("Popup ErrorNet"); }));
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(server.Gets(path), 3);
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_FALSE(std::filesystem::exists(Stored("default_ui")));
}

// Guards against a cut or refused download leaving a part behind, and against the next start
// failing to finish what the broken one began.
TEST_F(ContentUpdate, BrokenTransferOffersRestartAndTheNextStartFinishes) {
    const TestContentServer::Answer broken[] = {{.body = "0123456789abcdef", .cutAfter = 5}, {.status = 404}};
    for (const auto& answer : broken) {
        Stop();
        std::filesystem::remove_all(folder / "data/files");
        std::filesystem::create_directories(folder / "data/files");
        Start();
        ClearLines();
        Publication shipped, served;
        shipped.Add("default_ui", "old");
        served.Add("default_ui", "0123456789abcdef");
        Ship(shipped);
        served.ServeOn(server, Folder);
        server.PutOnce(std::string(Folder) + "default_ui", answer);

        Outcome outcome;
        BeginDownload(outcome);
        ASSERT_TRUE(FramesUntil([&] { return Logged("Popup ErrorNet"); }));
        EXPECT_EQ(outcome.completed, 0);
        EXPECT_FALSE(std::filesystem::exists(Stored("default_ui")));
        EXPECT_TRUE(Leftovers().empty());

        Stop();  // the user restarts
        Start();
        Outcome again;
        BeginDownload(again);
        ASSERT_TRUE(FramesUntil([&] { return again.completed == 1; }));
        EXPECT_EQ(StoredText("default_ui"), "0123456789abcdef");
    }
}

// Guards the promise after a kill at any moment: the next start fetches no recorded file again
// and ends with exactly the server's content.
TEST_F(ContentUpdate, KilledMidUpdateFinishesWithoutFetchingRecordedFilesAgain) {
    Publication shipped, served;
    for (int i = 0; i < 5; ++i) {
        shipped.Add("game_" + std::to_string(i), "old " + std::to_string(i));
        served.Add("game_" + std::to_string(i), "new content " + std::to_string(i));
    }
    Ship(shipped);
    served.ServeOn(server, Folder);
    const auto held = std::string(Folder) + "game_3";
    server.PutOnce(held, {.body = "new content 3", .hold = true});

    Outcome outcome;
    BeginDownload(outcome);
    const auto recorded = [&] {
        if (server.Gets(held) == 0) return 0;
        int count = 0;
        const auto local = ReadManifest(Stored("GameConfig.xml"));
        for (const auto& entry : served.entries)
            if (const auto* found = local.Find(entry.Name); found && found->MD5 == entry.MD5) ++count;
        return count;
    };
    ASSERT_TRUE(FramesUntil([&] { return recorded() == 3; }));
    Stop();  // killed while game_3 is on its way
    server.Release();

    Start();
    Outcome again;
    BeginDownload(again);
    ASSERT_TRUE(FramesUntil([&] { return again.completed == 1; }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(server.Gets(std::string(Folder) + "game_" + std::to_string(i)), 1) << i;
    EXPECT_EQ(ReadManifest(Stored("GameConfig.xml")).Entries(), Ordinary(served));
    for (const auto& [name, body] : served.files) EXPECT_EQ(StoredText(name), body) << name;
    EXPECT_TRUE(Leftovers().empty());
}

// Guards against a kill during a new install's update costing every file fetched so far: unless
// the force code is on disk once a file is recorded under it, the next start takes the recorded
// files for an older build's content and cleans them all.
TEST_F(ContentUpdate, ForceCodeIsOnDiskOnceAFileIsRecorded) {
    host::PlatformManager::ForceCode = 0;  // a device that has never finished an update
    Publication shipped, served;
    shipped.Add("default_ui", "old ui");
    shipped.Add("hotbundle", "scripts v1");
    served.Add("default_ui", "new ui");
    served.Add("hotbundle", "scripts v2");
    Ship(shipped);
    served.ServeOn(server, Folder);
    server.PutOnce(std::string(Folder) + "hotbundle", {.body = "scripts v2", .hold = true});

    Outcome outcome;
    BeginDownload(outcome);
    ASSERT_TRUE(FramesUntil([&] {
        return std::filesystem::exists(Stored("GameConfig.xml")) &&
               ReadManifest(Stored("GameConfig.xml")).Find("default_ui")->MD5 == served.entries[0].MD5;
    }));
    const engine::Preferences onDisk(folder / "data/preferences.json");
    EXPECT_EQ(onDisk.GetInt("ForceCode", 0), host::BuildManager::ForceVersion);
    Stop();
    server.Release();
}

// Guards the file downloads trusting exactly what the runtime's web client trusts: the manifest
// and the files travel through different transports, and both must take the extra root.
TEST_F(ContentUpdate, HttpsUpdateTrustsTheWebClientsExtraRootOnly) {
    const auto certificates = testing_support::WriteTestCertificates(folder.Path(), "IP:127.0.0.1");
    TestContentServer secure(certificates.certificate, certificates.key);
    host::PlatformManager::HotRootUrl = secure.Root();
    Publication shipped, served;
    shipped.Add("default_ui", "old ui");
    served.Add("default_ui", "new ui");
    served.Add("game_slot1", "slot one");
    Ship(shipped);
    served.ServeOn(secure, Folder);

    Outcome refused;
    BeginDownload(refused);
    ASSERT_TRUE(FramesUntil([&] { return Logged("Popup ErrorNet"); }));
    EXPECT_EQ(secure.Gets(std::string(Folder) + "GameConfig.xml"), 0);
    EXPECT_FALSE(std::filesystem::exists(Stored("default_ui")));

    runtime->Web().SetExtraCaFile(certificates.authority);
    Outcome trusted;
    BeginDownload(trusted);
    ASSERT_TRUE(FramesUntil([&] { return trusted.completed == 1; }));
    EXPECT_EQ(StoredText("default_ui"), "new ui");
    EXPECT_EQ(StoredText("game_slot1"), "slot one");
    Stop();  // closes the kept-alive connections, which the server would otherwise wait out
}

// Guards against names from the server becoming paths outside the persistent folder.
TEST_F(ContentUpdate, HostileServerManifestMakesTheUpdateFail) {
    const std::string names[] = {
        "", ".", "..", "../escaped", "/tmp/escaped", "sub/file", "GameConfig.xml", "x.partial-1"};
    Publication shipped;
    shipped.Add("default_ui", "old");
    Ship(shipped);
    for (const auto& name : names) {
        ClearLines();
        Publication served;
        served.Add("default_ui", "new");
        served.Add(name, "hostile");
        served.ServeOn(server, Folder);
        Outcome outcome;
        BeginDownload(outcome);
        ASSERT_TRUE(FramesUntil([&] { return Logged("Popup (restart) Failed: LoadConfigFile Error!"); }))
            << name;
        EXPECT_EQ(outcome.completed, 0);
        EXPECT_FALSE(std::filesystem::exists(folder / "data/escaped"));
        EXPECT_FALSE(std::filesystem::exists(Stored("default_ui")));
    }
}

// Any failure of the local manifest's read, its callback's included, deletes the manifest, so
// that the next start is a new install.
TEST_F(ContentUpdate, AFailedLocalManifestReadDeletesTheManifest) {
    Publication sound;
    sound.Add("default_ui", "ui");
    const auto path = Stored("GameConfig.xml").string();
    base::WriteFileAtomically(path, sound.Manifest());
    manager->LoadPersistConfigFile(path,
                                   [](const host::AssetInfoMap&) { throw base::Error("callback failed"); });
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(Logged("Error loading persistConfig file! Reason: callback failed"));

    const std::string broken[] = {
        "<Files><File Name=\"a\" FileSize=\"\" CRC32=\"1\" MD5=\"\" IsDLC=\"False\"/></Files>",
        "<Files><File Name=\"../a\" FileSize=\"1\" CRC32=\"1\" MD5=\"\" IsDLC=\"False\"/></Files>",
        "not xml"};
    for (const auto& text : broken) {
        base::WriteFileAtomically(path, std::string_view(text));
        bool called = false;
        manager->LoadPersistConfigFile(path, [&](const host::AssetInfoMap&) { called = true; });
        EXPECT_FALSE(called);
        EXPECT_FALSE(std::filesystem::exists(path)) << text;
    }
}

// Guards against the forced clean giving a downloaded on-demand file the shipped MD5.
TEST_F(ContentUpdate, ForcedCleanKeepsTheEntryOfADownloadedOnDemandFile) {
    Publication shipped, local, served;
    shipped.Add("default_ui", "shipped ui");
    shipped.Add("shop", "shop as shipped", true);
    local.Add("default_ui", "downloaded ui");
    local.Add("shop", "shop as downloaded", true);
    served = shipped;
    Ship(shipped);
    served.ServeOn(server, Folder);
    base::WriteFileAtomically(Stored("GameConfig.xml"), local.Manifest());
    base::WriteFileAtomically(Stored("default_ui"), std::string_view("downloaded ui"));
    base::WriteFileAtomically(Stored("shop"), std::string_view("shop as downloaded"));
    host::PlatformManager::ForceCode = 0;  // an older build's content: below the force version

    Outcome outcome;
    BeginDownload(outcome);
    ASSERT_TRUE(FramesUntil([&] { return outcome.completed == 1; }));
    EXPECT_FALSE(std::filesystem::exists(Stored("default_ui")));
    const auto after = ReadManifest(Stored("GameConfig.xml"));
    ASSERT_NE(after.Find("shop"), nullptr);
    EXPECT_EQ(after.Find("shop")->MD5, local.entries[1].MD5);
}

// The entry writer edits the document: one element's odd values or a name listed twice must not
// stop it, and only the first element of a name changes.
TEST_F(ContentUpdate, EntryWriterChangesTheFirstElementOfANameAndLeavesTheRest) {
    const auto path = Stored("GameConfig.xml");
    base::WriteFileAtomically(path, std::string_view(R"(<?xml version="1.0" encoding="UTF-8"?>
<Files>
  <File Name="shop" FileSize="1" CRC32="1" MD5="old" IsDLC="True" />
  <File Name="odd" FileSize="" CRC32="x" MD5="" IsDLC="yes" />
  <File Name="shop" FileSize="2" CRC32="2" MD5="second" IsDLC="True" />
</Files>)"));
    manager->UpdateLocalDlcFileConfig("shop", 30, 7, "new", "True");
    manager->UpdateLocalDlcFileConfig("extra", 5, 9, "e", "False");
    const auto text = base::ReadFileText(path);
    const std::string_view expected[] = {
        R"(<File Name="shop" FileSize="30" CRC32="7" MD5="new" IsDLC="True" />)",
        R"(<File Name="odd" FileSize="" CRC32="x" MD5="" IsDLC="yes" />)",
        R"(<File Name="shop" FileSize="2" CRC32="2" MD5="second" IsDLC="True" />)",
        R"(<File Name="extra" FileSize="5" CRC32="9" MD5="e" IsDLC="False" />)",
    };
    std::size_t at = 0;
    for (const auto line : expected) {
        const auto found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in order in\n" << text;
        at = found + line.size();
    }
    EXPECT_FALSE(Logged("UpdateLocalDlcFileConfig Error!"));
}

// The forced clean reads the local manifest's flags leniently: an element whose flag or size no
// reader would take is an ordinary file to delete, not a reason to leave everything in place.
TEST_F(ContentUpdate, ForcedCleanTakesAnOddFlagForAnOrdinaryFile) {
    Publication shipped;
    shipped.Add("default_ui", "shipped ui");
    Ship(shipped);
    shipped.ServeOn(server, Folder);
    base::WriteFileAtomically(Stored("GameConfig.xml"), std::string_view(R"(<Files>
  <File Name="default_ui" FileSize="" CRC32="1" MD5="x" IsDLC="False" />
  <File Name="game_old" FileSize="3" CRC32="1" MD5="y" IsDLC="maybe" />
  <File Name="../outside" FileSize="3" CRC32="1" MD5="y" IsDLC="False" />
</Files>)"));
    base::WriteFileAtomically(Stored("default_ui"), std::string_view("downloaded ui"));
    base::WriteFileAtomically(Stored("game_old"), std::string_view("old game"));
    host::PlatformManager::ForceCode = 0;

    Outcome outcome;
    BeginDownload(outcome);
    ASSERT_TRUE(FramesUntil([&] { return outcome.completed == 1; }));
    EXPECT_FALSE(Logged("ForceCleanLocalStorage Error!"));
    EXPECT_FALSE(std::filesystem::exists(Stored("default_ui")));
    EXPECT_FALSE(std::filesystem::exists(Stored("game_old")));
    const auto after = ReadManifest(Stored("GameConfig.xml"));
    EXPECT_EQ(after.Entries(), shipped.entries);
}

// Guards against a failing write (a full disk) hanging the update or passing as success.
TEST_F(ContentUpdate, FailingWriteEndsInTheFailedPopup) {
    Publication shipped, served;
    shipped.Add("default_ui", "old");
    served.Add("default_ui", std::string(std::size_t{256} * 1024, 'u'));
    Ship(shipped);
    served.ServeOn(server, Folder);
    base::WriteFileAtomically(Stored("GameConfig.xml"), shipped.Manifest());

    // Files of this process may grow to 64 KiB only, as on a nearly full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = rlim_t{64} * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    Outcome outcome;
    BeginDownload(outcome);
    const bool failed =
        FramesUntil([&] { return Logged("Popup (restart) Failed: DownloadNewAsset Error!"); });
    for (int i = 0; i < 20; ++i) Frame();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_TRUE(failed);
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(server.Gets(std::string(Folder) + "default_ui"), 1);
    EXPECT_TRUE(Leftovers().empty());
}
