/*
 * Pins down the rules of the event bus: who hears an event, in which order, and what happens when
 * listeners add, remove, clear or throw while one is being sent. Listener objects and Action
 * delegates append "name:id" to the shared heard list, so a test compares whole dispatches with
 * one expected vector. The Bus fixture empties that list, collects error lines from the log and
 * sends through the singleton. The expected orders and counts take a bus that holds no listeners
 * when the test starts.
 */
#include "host/core/event_manager.h"
#include "base/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace host::Custom;

namespace {

std::vector<std::string> heard;

struct Listener : IEventListener {
    std::string name;
    std::function<void(const Event&)> onEvent;
    explicit Listener(std::string name, std::function<void(const Event&)> onEvent = {})
        : name(std::move(name)), onEvent(std::move(onEvent)) {}
    void OnEventTrigger(const Event& event) override {
        // Recorded before onEvent runs, so a listener that sends a nested event appears ahead of
        // those who hear the nested one, and a listener that throws is still recorded.
        heard.push_back(name + ":" + std::to_string(event.EventID));
        if (onEvent) onEvent(event);
    }
};

std::shared_ptr<Listener> Make(std::string name, std::function<void(const Event&)> onEvent = {}) {
    return std::make_shared<Listener>(std::move(name), std::move(onEvent));
}

EventAction Action(const std::string& name, const std::function<void(const Event&)>& onEvent = {}) {
    // Name and handler are captured by value, so the delegate does not depend on the arguments it
    // was made from.
    return EventAction([name, onEvent](const std::shared_ptr<Event>& event) {
        heard.push_back(name + ":" + std::to_string(event->EventID));
        if (onEvent) onEvent(*event);
    });
}

struct Bus : ::testing::Test {
    CSEventManager& bus = CSEventManager::Instance();
    std::vector<std::string> errors;
    int sink = 0;
    void SetUp() override {
        heard.clear();
        // Keeps error lines alone, so an empty errors list means no error was logged, whatever
        // else was.
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { base::log::RemoveSink(sink); }
    // Dispatch is synchronous: heard is complete when this returns.
    void Send(int id) { bus.SendEvent(Event::Create(id)); }
};

}  // namespace

TEST_F(Bus, ObjectsThenPendingObjectsThenDelegatesThenPendingDelegates) {
    auto late = Make("lateObject");
    auto lateAction = Action("lateAction");
    bus.AddListener(Make("object", [&](const Event& event) {
        // Without this check event 2 would add the late listeners again after their removal below.
        if (event.EventID != 1) return;
        bus.AddListener(late);
        bus.AddListener(lateAction);
    }));
    bus.AddListener(Action("action"));
    Send(1);
    // Both late listeners were added by "object" during the pass, yet each still hears event 1,
    // right after the regular listeners of its own kind.
    EXPECT_EQ(heard, (std::vector<std::string>{"object:1", "lateObject:1", "action:1", "lateAction:1"}));
    EXPECT_EQ(bus.GetDispatchCount(), 0);
    heard.clear();
    bus.RemoveListener(late);
    bus.RemoveListener(lateAction);
    bus.SendEvent(nullptr);  // ignored
    Send(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"object:2", "action:2"}));
}

TEST_F(Bus, IdleDuplicatesHearTwiceAndOneRemovalTakesBoth) {
    auto listener = Make("a");
    auto action = Action("d");
    bus.AddListener(listener);
    bus.AddListener(listener);
    bus.AddListener(action);
    bus.AddListener(action);
    bus.AddListener(std::shared_ptr<IEventListener>());  // empty entries are skipped
    bus.AddListener(EventAction());
    Send(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:3", "a:3", "d:3", "d:3"}));
    bus.RemoveListener(listener);
    bus.RemoveListener(action);
    // The one entry left in each list is the empty one: it stays in the list and is passed over in
    // dispatch, while a single removal took both copies of the listener.
    EXPECT_EQ(bus.EventListeners().size(), 1u);
    EXPECT_EQ(bus.EventActionListeners().size(), 1u);
}

TEST_F(Bus, SelfRemovalTakesEffectAtOnceAndLeavesAtTheOutermostEnd) {
    std::shared_ptr<Listener> self;
    self = Make("self", [&](const Event& event) {
        if (event.EventID != 1) return;
        bus.RemoveListener(std::shared_ptr<IEventListener>(self));
        Send(2);  // nested: must not reach the removed listener
        // Still two entries: the removed listener is passed over at once, but its place in the
        // list is kept until the outermost dispatch ends.
        EXPECT_EQ(bus.EventListeners().size(), 2u);
    });
    bus.AddListener(self);
    bus.AddListener(Make("other"));
    Send(1);
    // Event 2 is sent from inside "self", so "other" hears it before the outer pass gets to
    // "other" with event 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"self:1", "other:2", "other:1"}));
    EXPECT_EQ(bus.EventListeners().size(), 1u);
    self.reset();
}

// Guards against the fault where a listener that removes and re-adds itself inside its callback
// hears the same event again and every later event twice.
TEST_F(Bus, RemoveAndReAddDuringDispatchStaysRegisteredOnce) {
    std::shared_ptr<Listener> object;
    object = Make("object", [&](const Event&) {
        std::shared_ptr<IEventListener> self = object;
        bus.RemoveListener(self);
        bus.AddListener(self);
    });
    EventAction action;
    action = Action("action", [&](const Event&) {
        bus.RemoveListener(action);
        bus.AddListener(action);
    });
    bus.AddListener(object);
    bus.AddListener(action);
    Send(1);
    Send(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"object:1", "action:1", "object:2", "action:2"}));
    // The sum is checked because the re-added listener may sit in either the regular or the
    // pending list; what matters is that it is there once.
    EXPECT_EQ(bus.EventListeners().size() + bus.AddEventList().size(), 1u);
    EXPECT_EQ(bus.EventActionListeners().size() + bus.AddEventActionList().size(), 1u);
    object.reset();
    action = nullptr;
    // The callbacks refer to locals of this test, so the bus drops them before those locals go out
    // of scope.
    bus.Clear();
}

TEST_F(Bus, RemovingAPendingListenerTakesItOutAtOnce) {
    auto pending = Make("pending");
    bus.AddListener(Make("adder", [&](const Event&) {
        bus.AddListener(pending);
        bus.RemoveListener(pending);
    }));
    Send(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"adder:1"}));
    // A listener that is still pending leaves its list at once, unlike a regular one, whose entry
    // waits for the end of the dispatch.
    EXPECT_TRUE(bus.AddEventList().empty());
}

// Guards against the fault where a throwing listener leaves the dispatch count raised for good,
// which would make every later addition pending and every removal stick.
TEST_F(Bus, ThrowingListenerStillEndsTheDispatch) {
    auto leaving = Make("leaving");
    bus.AddListener(leaving);
    bus.AddListener(Make("thrower", [&](const Event& event) {
        if (event.EventID != 1) return;
        // "leaving" was registered first and has already heard event 1, so this removal is still
        // waiting when the exception cuts the pass short.
        bus.RemoveListener(std::shared_ptr<IEventListener>(leaving));
        throw std::runtime_error("listener failed");
    }));
    EXPECT_THROW(Send(1), std::runtime_error);
    EXPECT_EQ(bus.GetDispatchCount(), 0);
    EXPECT_EQ(bus.EventListeners().size(), 1u);  // the pending removal was applied
    auto added = Make("added");
    bus.AddListener(added);
    EXPECT_EQ(bus.EventListeners().size(), 2u);  // idle again: a regular addition
    EXPECT_TRUE(errors.empty());

    // A nested failure unwinds both dispatches.
    bus.AddListener(Make("nester", [&](const Event& event) {
        if (event.EventID == 3) Send(1);
    }));
    // Event 3 reaches "nester", which sends event 1, and "thrower" throws on that one. The
    // exception passes through two open dispatches, and both have to take back their count for the
    // result to be 0.
    EXPECT_THROW(Send(3), std::runtime_error);
    EXPECT_EQ(bus.GetDispatchCount(), 0);
}

TEST_F(Bus, ClearInsideAListenerStopsTheDispatchAndLogsTheCount) {
    bus.AddListener(Make("clearer", [&](const Event&) { bus.Clear(); }));
    bus.AddListener(Make("after"));
    bus.AddListener(Action("action"));
    Send(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"clearer:4"}));
    // Clear runs while one dispatch is open, and this is the error it logs. The count must then be
    // 0, not -1, once the interrupted dispatch has ended.
    EXPECT_EQ(errors, (std::vector<std::string>{"EventManager DispatchCount Error"}));
    EXPECT_EQ(bus.GetDispatchCount(), 0);
    EXPECT_TRUE(bus.EventListeners().empty());
}

TEST_F(Bus, ResetCountCutsThePassShortAndMovesPendingListenersIn) {
    auto late = Make("late");
    bus.AddListener(Make("resetter", [&](const Event&) {
        bus.AddListener(late);
        bus.SetDispatchCount(0);
    }));
    bus.AddListener(Make("skipped"));
    Send(5);
    // Setting the count to 0 stops the pass over the regular list, so "skipped" hears nothing, but
    // the pending "late" is still served.
    EXPECT_EQ(heard, (std::vector<std::string>{"resetter:5", "late:5"}));
    EXPECT_EQ(bus.EventListeners().size(), 3u);  // the pending one joined the regular list
    EXPECT_TRUE(errors.empty());
}

TEST_F(Bus, DestroyEmptiesAndTheNextAccessMakesAFreshBus) {
    auto old = CSEventManager::InstancePtr();
    old->AddListener(Make("a"));
    // Ends a dispatch that was not begun, which is logged as a count error.
    old->SetDispatchFlag(false);
    EXPECT_EQ(errors, (std::vector<std::string>{"EventManager DispatchCount Error"}));
    old->Destroy();
    EXPECT_TRUE(old->EventListeners().empty());
    EXPECT_NE(CSEventManager::InstancePtr(), old);
    EXPECT_EQ(EventBaseID::LOCAL_CHANGE_LANG, 27);
}
