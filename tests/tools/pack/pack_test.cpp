/*
 * Runs the packer as a separate process on a small game in a temporary folder and reads the result
 * back with the engine's own manifest and bundle readers. MakeGame writes the sources, RunPacker
 * returns the exit code with both output streams, and Tree loads an output folder so that it can
 * be compared as a whole. The tests go through the package command, the publish command and the
 * errors that bad input must give. Those that need a game build their own, so they may change or
 * damage it.
 */
#include "base/digest.h"
#include "base/files.h"
#include "base/json.h"
#include "engine/content/bundle_file.h"
#include "engine/content/bundle_reader.h"
#include "engine/content/bundle_scrambler.h"
#include "engine/content/content_manifest.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;
using testing_support::TempFolder;

namespace {

// Written to deployment.json as hex and used again to descramble the script bundle, so both must
// come from this one value.
const base::Bytes Key = base::FromHex("4142434445464748494a4b4c4d4e4f50515253545556");
// The exact bytes matter, because the script read back out of the bundle is compared with them.
const std::string Lua = "local LoginPanel = {}\nreturn LoginPanel\n";

// Makes the folders on the way, so a test can name a file at any depth, and replaces a file that
// is already there.
void Put(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    base::WriteFileAtomically(path, text);
}

// Returns a new value on each call, so a test can change a single field and write the file again
// without affecting the others.
base::Json DeploymentJson() {
    return {{"contentServer", "http://127.0.0.1:8470/ovslot/"},
            {"payloadKey", "w7Rk#pB2m&Yt9cE!"},
            {"loginKeyBytes", "0a1b2c3d"},
            {"logKeyBytes", "00112233445566778899aabb"},
            {"messageAddend", 7919},
            {"socketKey", "mupa417026"},
            {"bundleKey", base::ToHex(Key)},
            {"aesPassword", "SamplePasswordAbc"},
            {"aesSalt", "c2FtcGxlLXNhbHQtMTZieQ=="},
            {"aesIv", "c2FtcGxlLWl2LTE2Ynl0ZQ=="},
            {"forceVersion", 84}};
}

// A small game: a script bundle, a data bundle, an on-demand bundle and some built-in content.
fs::path MakeGame(const TempFolder& folder) {
    // The bundles differ in the ways the packer must tell apart: `hotbundle` is marked as scripts
    // but also holds a file that is not Lua, `shop` is on demand, and `default_datas` has neither
    // mark. Scenes and Resources belong to no bundle.
    auto game = folder / "game";
    Put(game / "deployment.json", DeploymentJson().dump(2));
    Put(game / "bundles.json", R"({"hotbundle": {"folder": "HotAssets/LuaScript", "scripts": true},
                                   "default_datas": {"folder": "HotAssets/HotRes/Default/Datas"},
                                   "shop": {"folder": "HotAssets/HotRes/Shop", "onDemand": true}})");
    Put(game / "Assets/HotAssets/LuaScript/ui/login/LoginPanel.lua", Lua);
    Put(game / "Assets/HotAssets/LuaScript/Data/Words.json", "[]");
    Put(game / "Assets/HotAssets/HotRes/Default/Datas/Config/LoadConfig.json", R"({"headCacheDays": 7})");
    Put(game / "Assets/HotAssets/HotRes/Shop/ShopConfig.json", R"({"items": []})");
    Put(game / "Assets/Scenes/Login.json", R"({"objects": []})");
    Put(game / "Assets/Resources/Images/Logo.txt", "logo");
    return game;
}

// The code stays -1 unless the program ended by itself, so a crash cannot be mistaken for exit
// code 0.
struct Result {
    int code = -1;
    std::string out, err;
};

// Inside single quotes the shell takes everything as it stands, spaces included. The text itself
// must therefore contain no single quote.
std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

Result RunPacker(const TempFolder& folder, const std::vector<std::string>& args) {
    std::string command = Quote(REELHOST_PACK);
    for (const auto& arg : args) command += " " + Quote(arg);
    // Both files lie beside the game folder and not in it, so they are never among the sources.
    // Another run in the same folder overwrites them.
    const auto out = folder / "stdout.txt", err = folder / "stderr.txt";
    command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    const int status = std::system(command.c_str());
    // The value from system() is a wait status and not the exit code, so it has to be taken apart
    // first.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, base::ReadFileText(out), base::ReadFileText(err)};
}

// Every file below `root`, by relative path.
std::map<std::string, base::Bytes> Tree(const fs::path& root) {
    std::map<std::string, base::Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Folders are skipped, so an empty one does not show in a comparison. Names are written
        // with forward slashes and relative to the root, which lets two output folders be compared
        // directly.
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(root).generic_string()] = base::ReadFileBytes(entry.path());
    }
    return files;
}

// Comparing names alone keeps a failure readable, as it prints no file contents.
std::set<std::string> Keys(const std::map<std::string, base::Bytes>& files) {
    std::set<std::string> keys;
    for (const auto& [name, bytes] : files) keys.insert(name);
    return keys;
}

// Each entry must describe the file of that name exactly, or the device would download forever.
void ExpectManifestMatches(const fs::path& folder, const fs::path& filesFolder,
                           const std::set<std::string>& dlc) {
    // The manifest and the files it describes are given separately because package keeps the
    // bundles in Bundle/ below the manifest, while publish puts them all in one folder.
    const auto entries =
        engine::ReadContentManifest(base::ReadFileText(folder / "GameConfig.xml"), "GameConfig.xml");
    for (const auto& entry : entries) {
        const auto bytes = base::ReadFileBytes(filesFolder / entry.name);
        // The expected entry is worked out afresh from the bytes on disk, and the on-demand mark
        // comes from `dlc`. The loop goes from entries to files, so how many entries there should
        // be is for the caller to check.
        EXPECT_EQ(entry, engine::DescribeFile(entry.name, bytes, dlc.contains(entry.name))) << entry.name;
    }
}

}  // namespace

TEST(Package, ShipsBuiltinContentAndTheBundlesThatAreNotOnDemand) {
    TempFolder folder;
    const auto game = MakeGame(folder);
    const auto out = folder / "package";
    const auto result = RunPacker(folder, {"package", game.string(), out.string()});
    ASSERT_EQ(result.code, 0) << result.err;

    const auto files = Tree(out);
    // `shop` is absent because it is on demand. Scenes and Resources keep their paths under
    // Builtin, and bundles.json stays behind.
    EXPECT_EQ(Keys(files), (std::set<std::string>{"Builtin/Resources/Images/Logo.txt",
                                                  "Builtin/Scenes/Login.json", "Bundle/default_datas",
                                                  "Bundle/hotbundle", "GameConfig.xml", "deployment.json"}));
    EXPECT_EQ(files.at("deployment.json"), base::ReadFileBytes(game / "deployment.json"));
    EXPECT_EQ(files.at("Builtin/Scenes/Login.json"), base::ReadFileBytes(game / "Assets/Scenes/Login.json"));
    const auto entries =
        engine::ReadContentManifest(base::AsText(files.at("GameConfig.xml")), "GameConfig.xml");
    // The entries come in order of name, although bundles.json mentions `hotbundle` first.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "default_datas");
    EXPECT_EQ(entries[1].name, "hotbundle");
    // No name is passed as on demand, so an entry that carries the mark fails here.
    ExpectManifestMatches(out, out / "Bundle", {});

    // Asset paths are stored in lower case and begin at Assets, whatever the spelling on disk.
    const engine::BundleReader datas(files.at("Bundle/default_datas"), "default_datas");
    EXPECT_EQ(datas.AssetPaths(),
              std::vector<std::string>{"assets/hotassets/hotres/default/datas/config/loadconfig.json"});
}

// Guards against output that the next pack would read again, or that would replace a source
// folder; packing into a folder of Assets/ that no bundle reads (as design mode does) is fine.
TEST(Package, WritesAnywhereButAmongWhatItReads) {
    // "." is the game folder itself. It is allowed because the package's own folders there are not
    // ones the packer reads.
    const std::pair<std::string_view, bool> cases[] = {
        {"Assets/StreamingAssets", true},
        {"Assets/HotAssets/LuaScript/packed", false},
        {"Assets/Scenes", false},
        {"Assets/HotAssets/HotRes/Shop", false},  // an on-demand bundle's folder is read all the same
        {".", true},
    };
    for (const auto& [out, allowed] : cases) {
        // A new game for each case, since an allowed run writes into the game folder.
        TempFolder folder;
        const auto game = MakeGame(folder);
        const auto result = RunPacker(folder, {"package", game.string(), (game / out).string()});
        EXPECT_EQ(result.code == 0, allowed) << out << ": " << result.err;
        if (!allowed) {
            // The message is checked as well, so that a run that fails for some other reason does
            // not count as the right refusal.
            EXPECT_NE(result.err.find("OUT must not overlap"), std::string::npos) << result.err;
        }
        // The sources must survive whether the run was allowed or refused.
        EXPECT_TRUE(fs::exists(game / "Assets/Scenes/Login.json")) << out;
    }
}

// The loader finds scripts by their script-pack path, and only after descrambling with the deployment's key.
TEST(Package, StoresScriptsUnderTheirScriptPackPathsAndScramblesTheirBundle) {
    TempFolder folder;
    const auto out = folder / "package";
    ASSERT_EQ(RunPacker(folder, {"package", MakeGame(folder).string(), out.string()}).code, 0);
    auto bytes = base::ReadFileBytes(out / "Bundle/hotbundle");
    // A scrambled bundle does not begin with the signature, while the data bundle does, so only
    // the script bundle is scrambled.
    EXPECT_FALSE(engine::BundleFile::BeginsWithSignature(bytes));
    EXPECT_TRUE(engine::BundleFile::BeginsWithSignature(base::ReadFileBytes(out / "Bundle/default_datas")));
    // Works on `bytes` in place, so the reader below gets the plain bundle.
    ASSERT_TRUE(engine::BundleScrambler::Descramble(bytes, Key));

    const engine::BundleReader scripts(bytes, "hotbundle");
    // The Lua file moves from luascript to luascriptpack and gains ".txt", while the JSON file
    // beside it keeps its path.
    EXPECT_EQ(scripts.AssetPaths(),
              (std::vector<std::string>{"assets/hotassets/luascript/data/words.json",
                                        "assets/hotassets/luascriptpack/ui/login/loginpanel.lua.txt"}));
    // Asked for in mixed case although the stored path is in lower case, so the lookup must not
    // depend on case.
    EXPECT_EQ(scripts.Read("Assets/HotAssets/LuaScriptPack/ui/login/LoginPanel.lua.txt"), base::ToBytes(Lua));
}

// The player reads a relative caFile from the package folder, so the file must travel with it; an
// absolute one is the machine's own and stays where it is.
TEST(Package, CarriesARelativeCaFileToTheSamePlace) {
    // The second path means the same file as the first once its dots are worked out, so it must
    // land in the same place. The absolute path adds nothing, and the file it names need not exist
    // here.
    const struct {
        std::string caFile;
        std::set<std::string> extra;  // beside the usual package files
    } cases[] = {{"certs/extra-root.pem", {"certs/extra-root.pem"}},
                 {"./certs/../certs/extra-root.pem", {"certs/extra-root.pem"}},
                 {"/etc/ssl/certs/unused-root.pem", {}}};
    for (const auto& c : cases) {
        TempFolder folder;
        const auto game = MakeGame(folder);
        auto json = DeploymentJson();
        json["caFile"] = c.caFile;
        Put(game / "deployment.json", json.dump(2));
        // Present in all three cases, so the last one also shows that a certificate nobody names
        // is not packed.
        Put(game / "certs/extra-root.pem", "-----BEGIN CERTIFICATE-----\n");
        const auto out = folder / "package";
        const auto result = RunPacker(folder, {"package", game.string(), out.string()});
        ASSERT_EQ(result.code, 0) << c.caFile << ": " << result.err;
        const auto files = Tree(out);
        std::set<std::string> expected = {"Builtin/Resources/Images/Logo.txt",
                                          "Builtin/Scenes/Login.json",
                                          "Bundle/default_datas",
                                          "Bundle/hotbundle",
                                          "GameConfig.xml",
                                          "deployment.json"};
        expected.insert(c.extra.begin(), c.extra.end());
        EXPECT_EQ(Keys(files), expected) << c.caFile;
        // The file is copied as it is, so the path in it stays as the game wrote it, dots
        // included.
        EXPECT_EQ(files.at("deployment.json"), base::ReadFileBytes(game / "deployment.json")) << c.caFile;
        for (const auto& name : c.extra) EXPECT_EQ(files.at(name), base::ReadFileBytes(game / name));
    }
}

TEST(Package, SameGameGivesSameBytes) {
    TempFolder folder;
    const auto game = MakeGame(folder);
    // The second run goes to another folder, so the output path must not find its way into any
    // file either.
    ASSERT_EQ(RunPacker(folder, {"package", game.string(), (folder / "first").string()}).code, 0);
    // A later file time must not change anything either.
    fs::last_write_time(game / "Assets/HotAssets/LuaScript/ui/login/LoginPanel.lua",
                        fs::file_time_type::clock::now());
    ASSERT_EQ(RunPacker(folder, {"package", game.string(), (folder / "second").string()}).code, 0);
    EXPECT_EQ(Tree(folder / "first"), Tree(folder / "second"));
}

TEST(Publish, WritesTheVersionFileAndAFlatFolderOfEveryBundle) {
    TempFolder folder;
    const auto out = folder / "server";
    const auto result =
        RunPacker(folder, {"publish", MakeGame(folder).string(), out.string(), "--version", "1.0.84.12",
                           "--host", "http://127.0.0.1:8470/ovslot/", "--force-update"});
    ASSERT_EQ(result.code, 0) << result.err;

    // The full version names the folder below Android, and the bundles lie straight in it. `shop`
    // is included this time, with a companion file that the other two bundles do not get.
    EXPECT_EQ(Keys(Tree(out)),
              (std::set<std::string>{"VersionConfig_GP84.json", "Android/1.0.84.12/GameConfig.xml",
                                     "Android/1.0.84.12/default_datas", "Android/1.0.84.12/hotbundle",
                                     "Android/1.0.84.12/shop", "Android/1.0.84.12/shop.manifest"}));
    const auto version = base::ParseJson(base::ReadFileText(out / "VersionConfig_GP84.json"), "version file");
    // ForceUpdate is true because of --force-update, and Host repeats the --host value unchanged.
    EXPECT_EQ(version, (base::Json{{"Version", "1.0.84.12"},
                                   {"ForceUpdate", true},
                                   {"Host", "http://127.0.0.1:8470/ovslot/"}}));

    const auto root = out / "Android/1.0.84.12";
    // The companion file is listed in the manifest too and carries the same on-demand mark as its
    // bundle.
    ExpectManifestMatches(root, root, {"shop", "shop.manifest"});
    const auto companion = base::ParseJson(base::ReadFileText(root / "shop.manifest"), "shop.manifest");
    ASSERT_EQ(companion["assets"].size(), 1u);
    EXPECT_EQ(companion["assets"][0]["path"], "assets/hotassets/hotres/shop/shopconfig.json");
    // This digest covers the source file's own bytes, while the one below covers the whole bundle
    // as it was written.
    EXPECT_EQ(companion["assets"][0]["md5"], base::Md5Hex(base::AsBytes(R"({"items": []})")));
    EXPECT_EQ(companion["md5"], base::Md5Hex(base::ReadFileBytes(root / "shop")));
}

// Whoever runs the packer must see at once which file or option is wrong.
TEST(PackErrors, BadInputGivesOneLineNamingTheFault) {
    // `damage` spoils a good game before the run and may be null when only the options are wrong.
    // `named` is the text the error line must contain.
    const struct {
        const char* fault;
        std::function<void(const fs::path& game)> damage;
        std::vector<std::string> args;  // after the command and GAME OUT
        std::string named;
    } cases[] = {
        {"no bundles.json",
         [](const fs::path& game) { fs::remove(game / "bundles.json"); },
         {},
         "bundles.json"},
        {"bundles.json not JSON",
         [](const fs::path& game) { Put(game / "bundles.json", "{\"a\": "); },
         {},
         "bundles.json"},
        {"bundle folder missing",
         [](const fs::path& game) {
             // The JSON is well formed and only the folder it names is missing, so the message
             // must name that folder and not the file.
             Put(game / "bundles.json", R"({"x": {"folder": "HotAssets/Missing"}})");
         },
         {},
         "HotAssets/Missing"},
        {"game folder missing", [](const fs::path& game) { fs::remove_all(game); }, {}, "game"},
        {"plain http off loopback",
         [](const fs::path& game) {
             auto json = DeploymentJson();
             json["contentServer"] = "http://cdn.example.com/ovslot/";
             Put(game / "deployment.json", json.dump());
         },
         {},
         "contentServer"},
        {"short bundle key",
         [](const fs::path& game) {
             // Two bytes, where the sample key has 22.
             auto json = DeploymentJson();
             json["bundleKey"] = "4142";
             Put(game / "deployment.json", json.dump());
         },
         {},
         "bundleKey"},
        {"caFile outside the game folder",
         [](const fs::path& game) {
             auto json = DeploymentJson();
             json["caFile"] = "certs/../../outside.pem";
             Put(game / "deployment.json", json.dump());
             // The file does exist, one level above the game, so the refusal must be about where
             // it lies and not about a missing file.
             Put(game / "../outside.pem", "-----BEGIN CERTIFICATE-----\n");
         },
         {},
         "caFile"},
        {"caFile missing",
         [](const fs::path& game) {
             auto json = DeploymentJson();
             // This path stays inside the game folder, so here the missing file is the only fault.
             json["caFile"] = "certs/absent-root.pem";
             Put(game / "deployment.json", json.dump());
         },
         {},
         "absent-root.pem"},
        {"version of three parts",
         nullptr,
         {"--version", "1.0.84", "--host", "https://cdn.example.com/"},
         "--version"},
        {"host without a slash",
         nullptr,
         {"--version", "1.0.84.12", "--host", "https://cdn.example.com"},
         "--host"},
        {"host missing", nullptr, {"--version", "1.0.84.12"}, "--host"},
    };
    // Each case gets a whole new game, so one fault cannot hide or cause another.
    for (const auto& c : cases) {
        TempFolder folder;
        const auto game = MakeGame(folder);
        if (c.damage) c.damage(game);
        std::vector<std::string> args = {c.args.empty() ? "package" : "publish", game.string(),
                                         (folder / "out").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = RunPacker(folder, args);
        EXPECT_NE(result.code, 0) << c.fault;
        // Exactly one newline means one complete line, with no usage text or second error after
        // it.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.fault << ": " << result.err;
        EXPECT_NE(result.err.find(c.named), std::string::npos) << c.fault << ": " << result.err;
        // Package writes its manifest straight into OUT, so a refused run must not leave one
        // there.
        EXPECT_FALSE(fs::exists(folder / "out" / "GameConfig.xml")) << c.fault;
    }
}

TEST(PackErrors, HelpDescribesBothCommands) {
    TempFolder folder;
    // Help needs no game and goes to standard output with exit code 0, unlike the errors above.
    const auto result = RunPacker(folder, {"--help"});
    EXPECT_EQ(result.code, 0);
    EXPECT_NE(result.out.find("package"), std::string::npos);
    EXPECT_NE(result.out.find("publish"), std::string::npos);
}
