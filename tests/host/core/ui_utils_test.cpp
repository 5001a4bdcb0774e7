#include "host/core/ui_utils.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "host/core/component_types.h"
#include "host/core/local_cmpt.h"
#include "host/core/local_manager.h"
#include "host/foundation/build_manager.h"
#include "support/system_popups.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using host::UIUtils;

namespace {

struct Popups : ::testing::Test {
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Platform platform{
        engine::DeviceProfile{},
        engine::AppPaths{.data = folder.Path(), .builtin = folder / "Builtin", .appData = folder.Path()}};
    UIUtils ui;
    void SetUp() override {
        engine::Platform::Install(&platform);
        host::BuildManager::SetBuildSettings({.releaseServerUrl = "https://content.example/ovslot/"});
        host::BuildManager::GetInstance();
        host::RegisterComponentTypes();
        testing_support::WriteSystemPopupTemplates(folder / "Builtin");
        host::LocalManager::LocalScaleDataObj = {
            {"Sheet_OntologyScaleCfg_Ontology", {{{"key", "Small"}, {"EN", 80}}}}};
        host::LocalManager::CurLang = "EN";
    }
    void TearDown() override { engine::Platform::Install(nullptr); }
    bool Shown(const engine::Handle<engine::SceneObject>& popup) const {
        return popup && popup->ActiveSelf();
    }
};

}  // namespace

TEST_F(Popups, AtMostOneSystemWindowAndTheMoreImportantWins) {
    int retries = 0;
    ui.ShowPopup2([&] { ++retries; }, "ErrorNet");
    ui.ShowPopupRestart("Failed", "twice");  // equal priority: refused
    EXPECT_FALSE(ui.PopupRestartObject && ui.PopupRestartObject->ActiveSelf());
    ui.ShowPopup2([&] { retries += 100; }, "Other");  // refused, but the name changes first
    EXPECT_EQ(ui.Popup2Object->Name(), "Other");
    ui.PP2_ConfirmBtn->Press();
    EXPECT_EQ(retries, 1);  // the first action stayed
    EXPECT_FALSE(ui.IsExceptionWindowShow());

    ui.ShowPopup1("Title", "Content");
    EXPECT_TRUE(Shown(ui.Popup1Object));
    ui.ShowPopup2(nullptr, "ErrorNet");  // more important: popup 1 goes
    EXPECT_FALSE(Shown(ui.Popup1Object));
    EXPECT_TRUE(Shown(ui.Popup2Object));
    EXPECT_EQ(ui.currentExceptionWindow, "ShowPopup2");
    ui.HidePopup2();
    EXPECT_TRUE(ui.OpenCurrentWindowFlag("NotInTheTable"));  // no window current: no look-up

    ui.ShowPopup1("Title", "Content");
    ui.PP1_ConfirmBtn->Press();  // no action: it only hides
    EXPECT_FALSE(Shown(ui.Popup1Object));
    EXPECT_FALSE(ui.IsExceptionWindowShow());
    EXPECT_THROW(ui.InsertIntoExceptionWindowPriorityMap("ShowPopup1", 9), base::ArgumentError);
}

TEST_F(Popups, OverlayHidesOnceHoweverOftenShown) {
    ui.ShowTopLoading(true);
    ui.ShowTopLoading(true);
    EXPECT_TRUE(Shown(ui.WeakNetObject));
    ui.ShowTopLoading(false);
    EXPECT_FALSE(Shown(ui.WeakNetObject));
}

// Popup text scaling applies to the current size, so it compounds; scripts may rely on that.
TEST_F(Popups, TextScaleAdjustCompounds) {
    ui.ShowPopup1("Title", "Content");
    ui.PP1_TitleTxt->SetFontSize(31);
    ui.Popup1TextScaleAdjust("Ontology", "Small", "Missing");
    EXPECT_EQ(ui.PP1_TitleTxt->FontSize(), 24);
    ui.Popup1TextScaleAdjust("Ontology", "Small", "Missing");
    EXPECT_EQ(ui.PP1_TitleTxt->FontSize(), 19);
}

TEST_F(Popups, GreyedLabelsReturnToTheColoursOfTheFirstGreying) {
    auto& label = engine::SceneObject::Create("Label")->AddComponent<engine::Label>();
    label.SetRichText(true);
    label.SetColor({1, 0, 0, 1});
    ui.SetTMPGray(&label, true);
    ui.SetTMPGray(&label, true);
    EXPECT_NEAR(label.GetColor().r, 0.299f, 1e-5f);
    ui.SetTMPGray(&label, false);
    EXPECT_EQ(label.GetColor(), (base::Color{1, 0, 0, 1}));
    label.SetColor({0, 1, 0, 1});
    ui.SetTMPGray(&label, true);
    ui.SetTMPGray(&label, false);
    EXPECT_EQ(label.GetColor(), (base::Color{1, 0, 0, 1}));
    EXPECT_EQ(UIUtils::ColorToGray({0, 0, 1, 0.5f}).a, 0.5f);
}

// A localised label was scaled again at every reload and shrank; it scales from its authored size.
TEST_F(Popups, LocalisedLabelKeepsItsSizeAcrossReloads) {
    host::LocalManager::LocalDataObj = {
        {"Sheet_OntologyCfg_Ontology", {{{"key", "Small"}, {"EN", "small"}}}}};
    auto* object = engine::SceneObject::Create("Caption");
    auto& label = object->AddComponent<engine::Label>();
    label.SetFontSize(40);
    auto& localised = object->AddComponent<host::LocalCmpt>();
    localised.DefaultModule = "Ontology";
    localised.DefaultKey = "Small";
    clock.Advance(0.02);
    runtime.Step();  // the first frame sets the text
    EXPECT_EQ(label.Text(), "small");
    EXPECT_EQ(label.FontSize(), 32);
    localised.ReloadText();
    localised.ReloadText();
    EXPECT_EQ(label.FontSize(), 32);
    // GetText with a component keeps compounding, as scripts may expect.
    host::LocalManager::GetText("Ontology", "Small", &label);
    EXPECT_EQ(label.FontSize(), 25);
}

TEST_F(Popups, FittingTextKeepsTheSizeWhenBothSidesAreKept) {
    auto& label = engine::SceneObject::Create("Fit")->AddComponent<engine::Label>();
    auto* rect = engine::ObjectCast<engine::RectTransform>(&label.GetTransform());
    ASSERT_NE(rect, nullptr);
    rect->SetSizeDelta({123, 45});
    ui.UpdateTMPText(&label, "a much longer text than before", true, true);
    EXPECT_EQ(rect->SizeDelta(), (base::Vector2{123, 45}));
}

// The sample's system windows carry their own fitters; they once had none, and a popup on a
// tablet kept the phone's design size.
TEST(SamplePopups, FitTheirDesignToTheScreen) {
    const auto builtin = std::filesystem::path(REELHOST_SAMPLE) / "Assets";
    struct Case {
        int width, height;
        float scale;
    };
    for (const auto& c : {Case{1080, 1920, 1.5f}, Case{1536, 2048, 1.6f}, Case{1080, 2400, 1.5f}}) {
        SCOPED_TRACE(c.width);
        engine::ManualClock clock;
        engine::Runtime runtime{clock};
        engine::Platform platform{engine::DeviceProfile{.screenWidth = c.width, .screenHeight = c.height},
                                  engine::AppPaths{.builtin = builtin}};
        engine::Platform::Install(&platform);
        host::BuildManager::GetInstance();
        host::RegisterComponentTypes();
        engine::UiSystem::Install(runtime);
        engine::UiSystem::Instance().SetScreenSize(c.width, c.height);
        UIUtils ui;
        ui.ShowPopup1("Title", "Content");
        ui.ShowWeakNet();
        clock.Advance(1.0 / 60);
        runtime.Step();
        for (const auto& window : {ui.Popup1Object, ui.WeakNetObject}) {
            ASSERT_TRUE(window);
            auto* root = window->GetTransform().Find("Canvas/UIRoot");
            ASSERT_NE(root, nullptr);
            EXPECT_FLOAT_EQ(root->localScale.x, c.scale) << window->Name();
        }
        ui.Destroy();
        engine::Platform::Install(nullptr);
    }
}
