/*
 * Checks how LocalManager picks a language and looks up texts, scales and image paths. Start
 * builds the whole setup: it writes four JSON tables into one bundle on disk, creates the asset
 * manager and ends with LocalManager::Init, so a test calls it first and names the device language
 * there. Init settles the current language, which later lookups use unless they are given another
 * one. That language is static state and the choice is also stored, so a later Init can find it
 * again.
 */
#include "host/core/local_manager.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/content/bundle_writer.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/assets/asset_manager.h"
#include "host/core/event.h"
#include "host/core/event_manager.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/data_utils.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using host::LocalManager;

namespace {

// OnlyEnglish has no CN text on purpose: it drives the lookup where the key exists but the
// language does not.
constexpr std::string_view texts = R"({"Sheet_OntologyCfg_Common": [
    {"key": "Title", "EN": "Network error", "CN": "网络错误"},
    {"key": "OnlyEnglish", "EN": "Hello"}]})";
// Scales are percentages: the 80 for CN is read back as 0.8.
constexpr std::string_view scales =
    R"({"Sheet_OntologyScaleCfg_Common": [{"key": "Title", "EN": 100, "CN": 80}]})";
// Keyed by the language part alone, so "zh-CN" is looked up as "zh" and gives CN. Thai has no
// entry, which leads to EN.
constexpr std::string_view deviceMap = R"({"zh": "CN", "en": "EN"})";
constexpr std::string_view images =
    R"({"Sheet_OntologyImageCfg_Common": [{"key": "Logo", "EN": "UI/logo_en.png"}]})";

struct Localisation : ::testing::Test {
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::DeviceProfile profile;
    std::unique_ptr<engine::Platform> platform;
    std::vector<std::string> errors;
    int sink = 0;

    // The language goes into the profile before the platform is built from it, and the bundle is
    // on disk before Init reads the tables.
    void Start(std::string language) {
        profile.language = std::move(language);
        platform =
            std::make_unique<engine::Platform>(profile, engine::AppPaths{.data = folder.Path(),
                                                                         .streaming = folder.Path(),
                                                                         .persistent = folder / "files",
                                                                         .appData = folder.Path()});
        engine::Platform::Install(platform.get());
        host::BuildManager::SetBuildSettings({.releaseServerUrl = "https://content.example/ovslot/"});
        host::BuildManager::GetInstance();
        engine::BundleWriter writer;
        const std::string folderPath = "assets/hotassets/hotres/default/datas/language/";
        writer.Add(folderPath + "ontologycfg.json", base::ToBytes(texts));
        writer.Add(folderPath + "ontologyscalecfg.json", base::ToBytes(scales));
        writer.Add(folderPath + "devicelanguagetypemap.json", base::ToBytes(deviceMap));
        writer.Add(folderPath + "ontologyimagecfg.json", base::ToBytes(images));
        std::filesystem::create_directories(folder / "Bundle");
        base::WriteFileAtomically(folder / "Bundle/default_datas", writer.Finish());
        engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::AssetManager>();
        // The sink is added before Init, so errors logged during the load are collected too. It
        // captures this fixture and so must be removed before the fixture goes.
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
        LocalManager::Init();
    }
    void TearDown() override {
        base::log::RemoveSink(sink);
        engine::Platform::Install(nullptr);
    }
};

}  // namespace

TEST_F(Localisation, FirstStartMapsTheDeviceLanguageByItsLanguagePart) {
    Start("ChineseSimplified");  // the host app reports "zh-CN"
    EXPECT_EQ(LocalManager::CurLang, "CN");
    // The mapped language is stored on the first start already, without a call to SetLangType.
    EXPECT_EQ(host::DataUtils::ReadString("LanguageType"), "CN");
    EXPECT_EQ(LocalManager::GetText("Common", "Title"), "网络错误");
    EXPECT_FLOAT_EQ(LocalManager::GetTextScale("Common", "Title"), 0.8f);
}

TEST_F(Localisation, UnmappedLanguageIsEnglishAndMissingEntriesAreNeutral) {
    Start("Thai");
    EXPECT_EQ(LocalManager::CurLang, "EN");
    // An unknown module gives the text "NoConfig", while a known module without the language gives
    // an empty string.
    EXPECT_EQ(LocalManager::GetText("Shop", "Title"), "NoConfig");
    EXPECT_EQ(errors.back(), "多语言错误，配置表中不包含模块：Shop");
    // Cleared so that the count below covers the next lookup alone.
    errors.clear();
    EXPECT_EQ(LocalManager::GetText("Common", "OnlyEnglish", "CN"), "");
    ASSERT_EQ(errors.size(), 2u);  // the key without the language, and then the missing key
    EXPECT_EQ(errors[0], "多语言错误，配置表中的模块Common中的关键字OnlyEnglish不包含语言：CN");
    // A missing scale is -1, which no real percentage yields.
    EXPECT_EQ(LocalManager::GetTextScale("Common", "Nothing"), -1);
    EXPECT_EQ(LocalManager::GetImagePath("Common", "Logo"), "UI/logo_en.png");
    EXPECT_EQ(LocalManager::GetImagePath("Other", "Logo"), std::nullopt);
    EXPECT_EQ(LocalManager::GetAIHelpLanguageName(), "en");
}

TEST_F(Localisation, ChoiceSurvivesAndReloadAnnouncesIt) {
    Start("English");
    // An empty choice is ignored: the EN stored by the first start stays.
    LocalManager::SetLangType("");
    EXPECT_EQ(host::DataUtils::ReadString("LanguageType"), "EN");
    LocalManager::SetLangType("CN");
    int announced = 0;
    // Adds 1 for event 27 and 0 for others, so unrelated events do not disturb the count.
    host::Custom::CSEventManager::Instance().AddListener(host::Custom::EventAction(
        [&](const std::shared_ptr<host::Custom::Event>& event) { announced += event->EventID == 27; }));
    LocalManager::ReloadData(host::AssetManager::Instance()->GetBundle("default_datas"));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(LocalManager::GetText("Common", "Title"), "网络错误");
    host::DataUtils::ClearBufferDict();
    // The device still reports English, so CN after this Init shows that the stored choice comes
    // before the device language.
    LocalManager::Init();  // a later start reads the stored choice
    EXPECT_EQ(LocalManager::CurLang, "CN");
}
