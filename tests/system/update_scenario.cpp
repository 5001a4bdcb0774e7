#include "system/update_scenario.h"

#include "base/files.h"
#include "base/json.h"
#include "host/assets/content_manifest.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

void RunTool(const std::vector<std::string>& arguments) {
    PlayerProcess tool(arguments);
    if (tool.Wait() != 0) throw std::runtime_error(arguments[1] + " failed: " + tool.Output());
}

void Append(const fs::path& path, std::string_view text) {
    base::WriteFileAtomically(path, base::ReadFileText(path) + std::string(text));
}

// The newer version: every shipped bundle changes and one is added.
void MakeNewerGame(const fs::path& game) {
    fs::copy(REELHOST_SAMPLE, game, fs::copy_options::recursive);
    const auto assets = game / "Assets/HotAssets";
    base::WriteFileAtomically(assets / "LuaScript/Game/Edition.lua",
                              std::string_view("return { name = \"published by the test\" }\n"));
    base::WriteFileAtomically(assets / "HotRes/Default/Datas/Config/LoadConfig.json",
                              std::string_view("{\"headCacheDays\": 8, \"maxGameLoadCount\": \"3\"}\n"));
    Append(assets / "HotRes/Default/Fonts/README.txt", "Published again.\n");
    fs::create_directories(assets / "HotRes/Extra");
    base::WriteFileAtomically(assets / "HotRes/Extra/Notes.json",
                              std::string_view("{\"notes\": [1, 2, 3]}\n"));
    auto bundles = base::ParseJson(base::ReadFileText(game / "bundles.json"), "bundles.json");
    bundles["game_extra"] = {{"folder", "HotAssets/HotRes/Extra"}};
    base::WriteFileAtomically(game / "bundles.json", bundles.dump(2));
}

}  // namespace

UpdateScenario::UpdateScenario(bool secure) {
    if (secure) {
        fs::create_directories(folder / "certificates");
        certificates = WriteTestCertificates(folder / "certificates", "IP:127.0.0.1");
        server = std::make_unique<TestContentServer>(certificates->certificate, certificates->key);
    } else {
        server = std::make_unique<TestContentServer>();
    }
    fs::create_directories(Persistent());
    RunTool({REELHOST_PACK, "package", REELHOST_SAMPLE, (folder / "package").string()});
    MakeNewerGame(folder / "game");
    Publish();
    SetCaFile(std::nullopt);
}

void UpdateScenario::Publish() {
    RunTool({REELHOST_PACK, "publish", (folder / "game").string(), (folder / "tree").string(), "--version",
             "1.0.83." + std::to_string(hotCode), "--host", server->Root()});
    server->PutTree(folder / "tree");
    const auto manifest = folder / "tree" / ContentFolder() / "GameConfig.xml";
    const auto published = host::ParseContentManifest(base::ReadFileText(manifest), manifest.string());
    const auto shippedPath = folder / "package/GameConfig.xml";
    const auto shipped = host::ParseContentManifest(base::ReadFileText(shippedPath), shippedPath.string());
    ordinary.clear();
    changed.clear();
    for (const auto& entry : published.Entries()) {
        if (entry.IsDLC) continue;
        ordinary.push_back(entry);
        const auto* old = shipped.Find(entry.Name);
        if (!old || old->MD5 != entry.MD5) changed.push_back(entry);
    }
}

void UpdateScenario::PublishNewer() {
    ++hotCode;
    base::WriteFileAtomically(folder / "game/Assets/HotAssets/HotRes/Extra/Notes.json",
                              "{\"notes\": [" + std::to_string(hotCode) + "]}\n");
    Publish();
}

std::string UpdateScenario::ContentFolder() const {
    return "Android/1.0.83." + std::to_string(hotCode) + "/";
}

base::Bytes UpdateScenario::Published(const std::string& name) const {
    return base::ReadFileBytes(folder / "tree" / ContentFolder() / name);
}

void UpdateScenario::SetCaFile(const std::optional<std::string>& caFile) {
    const auto path = folder / "package/deployment.json";
    auto deployment = base::ParseJson(base::ReadFileText(path), path.string());
    deployment["contentServer"] = server->Root();
    if (caFile)
        deployment["caFile"] = *caFile;
    else
        deployment.erase("caFile");
    base::WriteFileAtomically(path, deployment.dump(2));
}

std::unique_ptr<PlayerProcess> UpdateScenario::StartPlayer() const {
    // The time limit only bounds a player that never reaches what the test waits for.
    return std::make_unique<PlayerProcess>(
        std::vector<std::string>{REELHOST_PLAYER, "--package", (folder / "package").string(), "--data",
                                 (folder / "data").string(), "--headless", "--seconds", "120"});
}

std::map<std::string, base::Bytes> UpdateScenario::PersistentFiles() const {
    std::map<std::string, base::Bytes> files;
    for (const auto& item : fs::recursive_directory_iterator(Persistent())) {
        if (item.is_regular_file())
            files[item.path().lexically_relative(Persistent()).generic_string()] =
                base::ReadFileBytes(item.path());
    }
    return files;
}

std::vector<std::string> UpdateScenario::RecordedNames() const {
    const auto path = Persistent() / "GameConfig.xml";
    if (!fs::exists(path)) return {};
    const auto local = host::ParseContentManifest(base::ReadFileText(path), path.string());
    std::vector<std::string> names;
    for (const auto& entry : changed) {
        const auto* found = local.Find(entry.Name);
        if (found && found->MD5 == entry.MD5) names.push_back(entry.Name);
    }
    return names;
}

void ExpectPublishedContent(const UpdateScenario& scenario) {
    const auto files = scenario.PersistentFiles();
    std::set<std::string> expected = {"GameConfig.xml"}, found;
    for (const auto& entry : scenario.Changed()) expected.insert(entry.Name);
    for (const auto& [name, bytes] : files) found.insert(name);
    EXPECT_EQ(found, expected);
    for (const auto& entry : scenario.Changed()) {
        const auto stored = files.find(entry.Name);
        if (stored != files.end()) {
            EXPECT_EQ(stored->second, scenario.Published(entry.Name)) << entry.Name;
        }
    }
    if (files.contains("GameConfig.xml")) {
        const auto local =
            host::ParseContentManifest(base::AsText(files.at("GameConfig.xml")), "GameConfig.xml");
        EXPECT_EQ(local.Entries(), scenario.Ordinary());
    }
}

}  // namespace testing_support
