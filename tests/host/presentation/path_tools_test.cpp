/*
 * Checks the curve helpers by their numbers, then the components that fly an object along such
 * curves. The first half calls BeizerTool and PathFlight directly and looks at sample counts, end
 * points, degenerate input and refused arguments. The second half builds small scenes in code and
 * steps a runtime by hand, so that a flight can be observed midway, after a reset and after its
 * end.
 */
#include "base/error.h"
#include "engine/app/runtime.h"
#include "engine/effects/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "host/presentation/paths/beizer_tool.h"
#include "host/presentation/paths/bz_line.h"
#include "host/presentation/paths/path_flight.h"
#include "host/presentation/paths/ui_auto_match.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

namespace {

using base::Vector3;
using host::BeizerTool;
using host::PathFlight;

// True for an empty path too, so it says nothing about how many points there are.
bool Finite(const std::vector<Vector3>& path) {
    for (const auto p : path)
        if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))) return false;
    return true;
}

// The sample step is summed in single precision, so a count of 10 ends just short of t = 1.
TEST(BeizerTool, SampleCountsFollowTheSummedStep) {
    const std::vector<Vector3> controls{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    // A count of 8 has the step 0.125, which sums to exactly 1 and gives 9 points. For 10, ten
    // single-precision steps of 0.1 add up to slightly more than 1, so the last sample is near 0.9
    // and there are 10 points.
    const std::pair<std::int32_t, std::size_t> cases[] = {{8, 9}, {10, 10}, {20, 20}, {0, 1}, {1, 2}};
    for (const auto& [count, points] : cases)
        EXPECT_EQ(BeizerTool::GetBeizerList_n(controls, count).size(), points);
    const auto ends = BeizerTool::GetBeizerList_n(controls, 1);
    EXPECT_EQ(ends.front(), controls.front());
    EXPECT_EQ(ends.back(), controls.back());
    EXPECT_EQ(BeizerTool::GetBeizerList_2({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 1),
              (std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}}));
    const Vector3 p0{0, 0, 0}, p1{1, 3, 0}, p2{3, 3, 0}, p3{4, 0, 8};
    // Four steps of 0.25 put index 2 at t = 0.5, where a cubic weighs its points 1, 3, 3, 1 over
    // 8. Here that is (16, 18, 8) / 8 = (2, 2.25, 1).
    const auto middle = BeizerTool::GetBeizerList_3(p0, p1, p2, p3, 4)[2];
    const auto expected = (p0 + p1 * 3 + p2 * 3 + p3) / 8;
    EXPECT_NEAR(middle.x, expected.x, 1e-5);
    EXPECT_NEAR(middle.y, expected.y, 1e-5);
    EXPECT_NEAR(middle.z, expected.z, 1e-5);
    // Values of t outside 0 to 1 are clamped to the nearer end.
    EXPECT_EQ(BeizerTool::Bezier_n(controls, -1), controls.front());
    EXPECT_EQ(BeizerTool::Bezier_n(controls, 2), controls.back());
}

// Guards the inputs that used to loop for ever or divide zero by zero: each returns at once
// with an argument error.
TEST(BeizerTool, CountsThatCannotEndAreArgumentErrors) {
    const std::vector<Vector3> controls{{0, 0, 0}, {1, 1, 1}};
    // A step of 1 / 2^25 is too small for single precision: from 0.5 on, adding it rounds back to
    // the same number, so the sum would never reach 1. A count of 0 is refused by the fixed-degree
    // lists, although GetBeizerList_n accepts it.
    const std::function<void()> refused[] = {
        [&] { BeizerTool::GetBeizerList_n(controls, -1); },
        [&] { BeizerTool::GetBeizerList_n(controls, 1 << 25); },
        [&] { BeizerTool::GetBeizerList_n(controls, INT_MAX); },
        [&] { BeizerTool::GetBeizerList_n({}, 8); },
        [&] { BeizerTool::Bezier_n({}, 0.5f); },
        [&] { BeizerTool::GetBeizerList_2({}, {}, {}, 0); },
        [&] { BeizerTool::GetBeizerList_2({}, {}, {}, -2); },
        [&] { BeizerTool::GetBeizerList_3({}, {}, {}, {}, 0); },
        [&] { BeizerTool::GetBeizerList_3({}, {}, {}, {}, INT_MAX); },
    };
    for (const auto& call : refused) EXPECT_THROW(call(), base::ArgumentError);
}

// Guards the chord-length knots: equal neighbouring points made zero spans that were divided by.
TEST(PathFlight, EqualWayPointsGiveNoNaN) {
    const Vector3 start{0, 0, 0}, end{4, 0, 0};
    // Covers a repeated way point, way points equal to the start or the end, both at once, and one
    // ordinary point for comparison.
    const std::vector<std::vector<Vector3>> wayPointSets = {
        {{2, 1, 0}, {2, 1, 0}}, {start}, {end}, {start, start, end}, {{1, 1, 0}}};
    for (const auto& wayPoints : wayPointSets)
        EXPECT_TRUE(Finite(PathFlight::CatmullRomPath(start, wayPoints, end, 20)));
    EXPECT_TRUE(Finite(PathFlight::CatmullRomPath(start, {}, start, 20)));
    // Both outer points coincide with their neighbours, yet the middle of the span from 0 to 4
    // must still be 2.
    const auto p = PathFlight::GetCatMullRomFunc(start, start, end, end, 0.5f);
    EXPECT_NEAR(p.x, 2, 1e-4);
    // Here the span itself has no length, so the result is its one point, whatever t is.
    EXPECT_EQ(PathFlight::GetCatMullRomFunc(start, end, end, start, 0.3f), end);
}

TEST(PathFlight, PathsHoldTheirSamplesAndEnds) {
    const Vector3 start{0, 0, 0}, end{10, 0, 0};
    // Without way points: one straight span of 20 points between the duplicated ends.
    const auto line = PathFlight::CatmullRomPath(start, {}, end, 20);
    // 20 samples plus the two added ends make 22. The samples include both ends of the span, which
    // is why the first two points are equal and so are the last two.
    ASSERT_EQ(line.size(), 22u);
    EXPECT_EQ(line[0], line[1]);
    EXPECT_EQ(line[20], line[21]);
    for (const auto point : line) EXPECT_NEAR(point.y, 0, 1e-5);
    // One way point makes two spans: 2 x 20 + 2 = 42.
    EXPECT_EQ(PathFlight::CatmullRomPath(start, {{5, 5, 0}}, end, 20).size(), 42u);
    const Vector3 control{5, 5, 0};
    // A null second control selects the curve with a single control; the count is the same either
    // way.
    EXPECT_EQ(PathFlight::BezierPath(start, control, nullptr, end, 20).size(), 22u);
    EXPECT_EQ(PathFlight::BezierPath(start, control, &control, end, 20).size(), 22u);
    EXPECT_THROW(PathFlight::CatmullRomPath(start, {}, end, 1), base::ArgumentError);
    EXPECT_THROW(PathFlight::BezierPath(start, control, nullptr, end, 0), base::ArgumentError);
}

}  // namespace

namespace {

class PathFlightScreen : public ::testing::Test {
protected:
    void Seconds(double seconds) {
        // Rounding in the summed 0.01 steps could leave t just below the target and add a frame;
        // the small margin prevents that, so one second is 100 frames.
        for (double t = 0; t < seconds - 1e-9; t += 0.01) {
            clock.Advance(0.01);
            runtime.Step();
        }
    }
    engine::Transform& Placed(const char* name, Vector3 at) {
        auto* object = engine::SceneObject::Create(name);
        object->GetTransform().SetPosition(at);
        return object->GetTransform();
    }

    // Must stay above runtime, which is constructed from it and is destroyed first.
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
};

TEST_F(PathFlightScreen, ResetStopsASplineFlightAndPutsTheStartBack) {
    auto& start = Placed("Start", {0, 0, 0});
    auto& end = Placed("End", {10, 0, 0});
    auto* screen = engine::SceneObject::Create("Screen");
    // Kept inactive while the references are wired, so the components do not become active before
    // their fields are set.
    screen->SetActive(false);
    auto& line = screen->AddComponent<engine::LineRenderer>();
    auto& flight = screen->AddComponent<host::UIAutoMatch>();
    flight.startPoint.Set(&start);
    flight.endPoint.Set(&end);
    flight.catmullRomPointList.emplace_back().Set(&Placed("Way", {5, 5, 0}));
    flight.flyType = host::UIAutoMatch::FLYTYPE::CATMULLROM;
    flight.flyTime = 2;
    screen->SetActive(true);

    flight.OnClickTest();
    EXPECT_EQ(line.PositionCount(), 42);
    // Half of the two-second flight, so the reset below hits it under way.
    Seconds(1);
    EXPECT_GT(start.Position().x, 1);
    flight.OnClickReset();
    // A flight that was still running would move the start object again in this time.
    Seconds(0.5);
    EXPECT_EQ(start.Position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(line.PositionCount(), 0);
}

// The flight ends when the summed fixed steps reach its time, whether or not the last sample
// was reached; then the completion runs once.
TEST_F(PathFlightScreen, BezierFlightEndsWithItsSummedSteps) {
    auto& target = Placed("Target", {0, 0, 0});
    auto* screen = engine::SceneObject::Create("Screen");
    auto& flight = screen->AddComponent<host::BzLine>();
    flight.target.Set(&target);
    Seconds(0.05);
    int completed = 0;
    flight.MoveToBeizer(
        &target, {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}, 1, [&] { ++completed; }, true);
    // The full flight time has passed on the clock, but the completion is not due yet; it comes
    // within the next 0.3 seconds.
    Seconds(1.0);
    EXPECT_EQ(completed, 0);
    Seconds(0.3);
    EXPECT_EQ(completed, 1);
    // 50 steps in a flight of one second means about 0.02 seconds a step.
    EXPECT_NEAR(flight.StepsFlown(), 50, 1);  // the summed steps reach the time, give or take rounding
    // Along these points x is 10t, so ending one step early, at t = 0.98, gives 9.8; the tolerance
    // allows for that.
    EXPECT_NEAR(target.Position().x, 10, 0.5f);
    EXPECT_FALSE(flight.points1.empty());
    EXPECT_THROW(flight.MoveToBeizer(&target, {}, 1, nullptr, true), base::ArgumentError);
}

}  // namespace
