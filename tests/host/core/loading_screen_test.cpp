// What the loading screen shows for the flow's progress, without the flow itself running on.
#include "engine/animation/animator.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "host/core/local_manager.h"
#include "loading_flow_fixture.h"

#include <cmath>

namespace {

struct LoadingScreen : testing_support::LoadingFlow {
    host::SceneLoginLoader* screen = nullptr;

    void SetUp() override {
        LoadingFlow::SetUp();
        Package(shipped);
        // Without a network the flow ends at its first popup, so only what a test calls changes
        // the screen.
        device.reachability = engine::Reachability::NotReachable;
        Start(host::ResMode::Download, "ScreenOnly");
        runtime->Step();
        screen = engine::SceneObject::Find("Loader")->GetComponent<host::SceneLoginLoader>();
    }
    float Bar() const { return screen->EP_PrgSlider.TryGet()->Value(); }
    std::string Counter() const { return screen->EP_PrgTxt.TryGet()->Text(); }
};

}  // namespace

TEST_F(LoadingScreen, TheBarShowsTheDownloadInItsFirstFortyPercent) {
    struct Case {
        std::int64_t done, total;
        float bar;
        const char* counter;
    };
    for (const auto& c :
         {Case{0, 2000, 0.1f, "0 / 2,000 (0%)"}, Case{2000, 2000, 0.4f, "2,000 / 2,000 (100%)"},
          Case{1, 3, 0.4f / 3, "1 / 3 (33%)"}, Case{1000, 2000, 0.2f, "1,000 / 2,000 (50%)"},
          // Nothing to fetch is a finished download, not a NaN on the bar.
          Case{0, 0, 0.4f, "0 / 0 (100%)"}}) {
        SCOPED_TRACE(c.counter);
        screen->SetPrgValue(c.done, c.total);
        EXPECT_FALSE(std::isnan(Bar()));
        EXPECT_NEAR(Bar(), std::max(c.bar, 0.1f), 1e-6);
        EXPECT_EQ(Counter(), c.counter);
    }
}

TEST_F(LoadingScreen, LoadStepsFillTheRestAndAFullBarHidesTheWaveMask) {
    screen->BeginLoad(10);
    EXPECT_FALSE(screen->EP_PrgTxt.TryGet()->Owner().ActiveSelf());
    EXPECT_NEAR(Bar(), 0.4f, 1e-6);
    auto* mask = screen->BoWenMaskRect.TryGet();
    const float width = screen->PrgMaskSize.x;
    ASSERT_GT(width, 0);
    EXPECT_NEAR(mask->SizeDelta().x, (1 - 0.4f + 0.11f) * width, 1e-3);
    screen->SetLoadPrgStep(5);
    EXPECT_NEAR(Bar(), 0.7f, 1e-6);
    EXPECT_EQ(Counter(), "5 of 10");
    EXPECT_TRUE(mask->Owner().ActiveSelf());
    screen->SetLoadPrgStep(12);
    EXPECT_NEAR(Bar(), 1.0f, 1e-6);
    EXPECT_FALSE(mask->Owner().ActiveSelf());
    EXPECT_EQ(mask->SizeDelta().x, 0);
    screen->SetEndLoadPrgStep();
    EXPECT_EQ(Counter(), "Finished");
}

// A key whose text scale is not 1 sizes the text from its authored size at every change; it
// must not shrink a little more each time the status line cycles.
TEST_F(LoadingScreen, CyclingTextsScaleFromTheAuthoredSize) {
    host::LocalManager::CurLang = "EN";
    host::LocalManager::LocalDataObj = base::ParseJson(R"({"Sheet_OntologyCfg_Ontology": [
        {"key": "Loading1", "EN": "Loading."}, {"key": "Loading2", "EN": "Loading.."},
        {"key": "Loading3", "EN": "Loading..."}]})",
                                                       "texts");
    host::LocalManager::LocalScaleDataObj = base::ParseJson(R"({"Sheet_OntologyScaleCfg_Ontology": [
        {"key": "Loading1", "EN": 50}, {"key": "Loading2", "EN": 50}, {"key": "Loading3", "EN": 50}]})",
                                                            "scales");
    screen->BeginShowLoading();
    auto* status = screen->EP_LoadingTxt.TryGet();
    EXPECT_EQ(status->Text(), "Loading.");
    EXPECT_EQ(status->FontSize(), 20);
    for (int i = 0; i < 80; ++i) Frame();
    EXPECT_EQ(status->FontSize(), 20);
    EXPECT_NE(status->Text(), "Loading.");
}

// The tips bubble waits for the screen's first minute; after it, progress opens the bubble and
// the update that fills the bar closes it.
TEST_F(LoadingScreen, TheTipsBubbleOpensAfterAMinuteAndClosesOnAFullBar) {
    auto* bubble = screen->loadingTipsAnimator.TryGet();
    ASSERT_NE(bubble, nullptr);
    screen->BeginLoad(10);
    screen->SetLoadPrgStep(5);
    Frame();
    EXPECT_EQ(bubble->CurrentStateName(0), "qpClose");
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(screen->openTime, 31.0f / 60, 0.01f);  // the frames counted so far
    screen->openTime = 61;
    screen->SetLoadPrgStep(6);
    Frame();
    EXPECT_EQ(bubble->CurrentStateName(0), "qpOpen");
    screen->SetLoadPrgStep(10);
    Frame();
    EXPECT_EQ(bubble->CurrentStateName(0), "qpClose");
}
