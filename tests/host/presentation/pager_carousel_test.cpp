// The paged view and the carousel, moved by synthetic drags through the event system.
#include "widget_fixture.h"

#include "engine/ui/scroll_rect.h"
#include "host/presentation/ui/carousel.h"
#include "host/presentation/ui/rect_motion.h"
#include "host/presentation/ui/ui_page_view.h"

#include <string>
#include <vector>

using ui_testing::Finger;
using widget_testing::WidgetFixture;

namespace {

constexpr base::Vector2 kCentre{400, 300};

float X(const engine::RectTransform& rect) {
    return host::LocalAlong(rect, 0);
}

struct Pager : WidgetFixture {
    engine::RectTransform* content = nullptr;
    host::UIPageView* view = nullptr;

    // Three pages 500 wide in a 500-wide horizontal scroll view at the centre of the screen.
    void SetUp() override {
        auto& viewport = NewImage(NewCanvas(), "Pager", {0, 0}, {500, 300});
        auto& scroll = viewport.Owner().AddComponent<engine::ScrollRect>();
        scroll.vertical = false;
        scroll.inertia = false;
        scroll.movementType = engine::MovementType::Unrestricted;
        content = &NewRect(viewport, "Content", {0, 0}, {1500, 300});
        scroll.SetContent(content);
        for (int i = 0; i < 3; ++i)
            NewRect(*content, "Page", {500.0f * static_cast<float>(i), 0}, {500, 300});
        view = &viewport.Owner().AddComponent<host::UIPageView>();
        Frame();
    }
};

struct Strip : WidgetFixture {
    engine::RectTransform* strip = nullptr;
    host::Carousel* carousel = nullptr;
    std::vector<engine::RectTransform*> cells;
    std::vector<int> heard;

    // Five cells 200 wide with spacing 20 (step 220) in a view `width` wide at the centre.
    void Make(float width) {
        auto& canvas = NewCanvas();
        strip = &NewImage(canvas, "Strip", {0, 0}, {width, 200}).GetRectTransform();
        carousel = &strip->Owner().AddComponent<host::Carousel>();
        carousel->CellSize = {200, 200};
        carousel->Spacing = {20, 20};
        carousel->OnIndexChange = [this](std::int32_t index) { heard.push_back(index); };
        for (int i = 0; i < 5; ++i) {
            cells.push_back(&NewRect(canvas, "Cell", {-300, 50}, {200, 200}));
            carousel->AddChild(cells.back());
        }
        EXPECT_FLOAT_EQ(X(*cells[4]), 880) << "each added cell goes one step after the last";
        Frame();
    }
};

}  // namespace

// Guards against a nearest-page rule that rounds the wrong way at the middle or past the ends.
TEST_F(Pager, TheCurrentPageIsTheOneWhoseStartIsNearest) {
    EXPECT_EQ(content->SizeDelta(), (base::Vector2{0, 0})) << "the content's own size is dropped";
    const std::pair<float, int> cases[] = {{-740, 2}, {-750, 3}, {-760, 3}, {30, 1}, {-1600, 1}, {0, 1}};
    for (const auto& [x, page] : cases) {
        view->SetDestPosition(x);
        EXPECT_EQ(view->GetCurPagePosition(), page) << "content at " << x;
    }
    EXPECT_EQ(view->GetDestValueByPage(3), -1000);
    EXPECT_THROW(view->GetDestValueByPage(4), base::ArgumentError);
}

// Guards against a drag that leaves the view between pages, or a glide that never settles.
TEST_F(Pager, ADragPastHalfAPageGlidesToTheNextPage) {
    Finger finger{*this};
    finger.Down(kCentre);
    for (float x = 380; x >= 60; x -= 40) finger.Move({x, 300});
    finger.Up({60, 300});
    EXPECT_LT(X(*content), -250) << "the scroll view moved the content with the finger";
    EXPECT_TRUE(view->mScollingFlag);
    for (int i = 0; i < 25; ++i) Still();
    EXPECT_FLOAT_EQ(X(*content), -500);
    EXPECT_EQ(view->mCurPage, 2);
    EXPECT_FALSE(view->mScollingFlag);
}

// Guards against callbacks in the wrong order or with the wrong pages, and a move to a page
// that is not there.
TEST_F(Pager, PagingAtOnceCallsBackWithThePreviousAndNewPage) {
    std::string log;
    view->PageTo(
        2, false, [&] { log += "progress "; },
        [&](std::int32_t before, std::int32_t after) {
            log += std::to_string(before) + "->" + std::to_string(after);
        });
    EXPECT_EQ(log, "progress 1->2");
    EXPECT_FLOAT_EQ(X(*content), -500);
    for (int page : {0, 4}) {
        view->PageTo(page, false, nullptr, [&](std::int32_t, std::int32_t) { log += " moved"; });
        EXPECT_FLOAT_EQ(X(*content), -500) << "page " << page;
    }
    EXPECT_EQ(log, "progress 1->2");
}

// A glide cut while the current page is out of range fails, yet still stops the capture routine.
TEST_F(Pager, ACutGlideStopsTheCaptureEvenWhenTheCurrentPageIsOutOfRange) {
    int captured = 0;
    view->PageTo(2, true, nullptr, nullptr);
    view->ScheduleCapture([&] { ++captured; });
    view->mCurPage = 9;
    EXPECT_THROW(view->StopPageAnim(true), std::exception);
    for (int i = 0; i < 40; ++i) Still();
    EXPECT_EQ(captured, 0);
    EXPECT_FALSE(view->CaptureCoroutine.IsRunning());
}

// Guards against a drag that leaves the strip between cells, a snap that is not stepped per
// frame, or a new index that is not told.
TEST_F(Strip, ADragEndsWithTheNearestCellGlidingOntoTheOriginInTenSteps) {
    Make(400);
    EXPECT_EQ(carousel->CurrentIndex(), 0);
    Finger finger{*this};
    finger.Down(kCentre);
    finger.Move({370, 300});  // past the threshold: the drag begins here
    finger.Move({300, 300});
    finger.Move({240, 300});
    EXPECT_FLOAT_EQ(X(*cells[1]), 220 - 130);
    finger.Up({240, 300});
    EXPECT_FLOAT_EQ(X(*cells[1]), 81) << "one tenth of the way in the release frame";
    for (int i = 0; i < 12; ++i) Still();
    EXPECT_NEAR(X(*cells[1]), 0, 1e-3);
    EXPECT_NEAR(X(*cells[0]), -220, 1e-3);
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

// Guards against a strip that runs out of cells or a move that does not land on whole steps.
TEST_F(Strip, MovingByIndexWrapsTheCellsAroundAndIgnoresTheCurrentIndex) {
    Make(400);
    carousel->MoveToIndex(0);
    EXPECT_FALSE(carousel->IsNormalizing());
    carousel->MoveToIndex(3);
    for (int i = 0; i < 12; ++i) Still();
    EXPECT_EQ(carousel->CurrentIndex(), 3);
    EXPECT_NEAR(X(*cells[3]), 0, 1e-3);
    // Every cell still lies one step from another, and the view's both sides are covered.
    const auto view = host::WorldEdgesNow(*strip);
    float left = 1e9f, right = -1e9f;
    for (auto* cell : cells) {
        const auto edges = host::WorldEdgesNow(*cell);
        left = std::min(left, edges.xMin);
        right = std::max(right, edges.xMax);
    }
    EXPECT_LT(left, view.xMin);
    EXPECT_GT(right, view.xMax);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 3);
}

// Guards against a strip no longer than its view reacting to drags or telling indexes.
TEST_F(Strip, AStripNoLongerThanItsViewIgnoresDrags) {
    Make(1100);
    Finger finger{*this};
    finger.Down(kCentre);
    finger.Move({300, 300});
    finger.Move({200, 300});
    finger.Up({200, 300});
    for (int i = 0; i < 12; ++i) Still();
    EXPECT_FLOAT_EQ(X(*cells[0]), 0);
    EXPECT_FALSE(carousel->IsDragging());
    EXPECT_TRUE(heard.empty());
}

// Guards against an automatic advance that counts frames spent dragging or fires too early.
TEST_F(Strip, AutoLoopAdvancesAfterMoreThanItsIdleTime) {
    Make(400);
    carousel->AutoLoop = true;
    for (int i = 0; i < 4; ++i) Frame(0.25);
    EXPECT_FALSE(carousel->IsNormalizing()) << "exactly one second is not more than one";
    Frame(0.25);
    EXPECT_TRUE(carousel->IsNormalizing());
    for (int i = 0; i < 12; ++i) Frame(0.01);
    EXPECT_EQ(heard, (std::vector<int>{1}));
}
