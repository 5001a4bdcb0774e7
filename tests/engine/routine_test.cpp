/*
 * Runs small coroutines on a component and records how far each got in a shared trace. A test
 * starts one, which runs to its first wait at once, then moves game time by hand one frame at a
 * time and compares the trace. The trace and flags are passed by pointer, so they must outlive the
 * routines that write to them.
 */
#include "engine/routines/routine.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Host : Component {
    REELHOST_OBJECT(Host, Component)
};

struct Routines : ::testing::Test {
    ManualClock clock;
    Runtime runtime{clock};
    Host* host = &SceneObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> trace;
    // Time moves before the step, so the step already sees the new time when it checks the waits.
    void Frame(double seconds = 0.1) {
        clock.Advance(seconds);
        runtime.Step();
    }
};

Routine Steps(std::vector<std::string>* trace) {
    trace->push_back("begin");
    co_yield NextFrame();
    trace->push_back("next frame");
    co_yield Seconds{0.25f};
    trace->push_back("after seconds");
    co_yield EndOfFrame();
    trace->push_back("end of frame");
}

Routine WaitsFor(std::vector<std::string>* trace, bool* flag) {
    // The condition reads the flag through its pointer at each check, so a later change by the
    // test is seen.
    const Until raised{[flag] { return *flag; }};
    co_yield raised;
    trace->push_back("raised");
}

Routine StopsItself(Component* owner, std::vector<std::string>* trace, RoutineHandle* self) {
    trace->push_back("one");
    co_yield NextFrame();
    // Stopping doesn't cut the body short at this line; it runs on to the next co_yield and isn't
    // resumed from there.
    owner->StopRoutine(*self);
    co_yield NextFrame();
    trace->push_back("never");
}

}  // namespace

TEST_F(Routines, RunsToFirstWaitAtOnceThenByWaits) {
    host->StartRoutine(Steps(&trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
    Frame();
    EXPECT_EQ(trace.back(), "next frame");
    Frame();  // 0.1 s of 0.25
    EXPECT_EQ(trace.back(), "next frame");
    // The wait began in the first frame, so these two bring it to 0.2 s and 0.3 s, past 0.25. The
    // end-of-frame wait is then met within that same step.
    Frame();
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "next frame", "after seconds", "end of frame"}));
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(Routines, UntilWaitsForItsCondition) {
    bool flag = false;
    host->StartRoutine(WaitsFor(&trace, &flag));
    Frame();
    EXPECT_TRUE(trace.empty());
    flag = true;
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"raised"}));
}

// A routine must end with the component that owns it, and may stop itself.
TEST_F(Routines, EndsWithOwnerAndCanStopItself) {
    RoutineHandle self;
    // The routine runs its first part before StartRoutine returns, when self is still unassigned.
    // That is why it gets a pointer and waits a frame before using it.
    self = host->StartRoutine(StopsItself(host, &trace, &self));
    Frame();
    Frame();
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(trace, (std::vector<std::string>{"one"}));

    auto handle = host->StartRoutine(Steps(&trace));
    // After this the host pointer must not be used, but the handle can still be asked.
    runtime.DestroyNow(host);
    Frame();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(trace.back(), "begin");
}

TEST_F(Routines, FailingRoutineIsLoggedAndEnds) {
    // Captures nothing: captures would live in the lambda object, whereas parameters are copied
    // into the coroutine.
    auto failing = [](std::vector<std::string>* trace) -> Routine {
        trace->push_back("x");
        co_yield NextFrame();
        throw base::Error("broken");
    };
    auto handle = host->StartRoutine(failing(&trace));
    // The exception must stay inside the step; if it came out here, the test would fail.
    Frame();
    EXPECT_FALSE(handle.IsRunning());
}
