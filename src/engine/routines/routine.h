#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

class RoutineHandle;

/// Waits that a routine yields. `co_yield NextFrame();` and so on. With g++ 12, name a wait that
/// holds a lambda before yielding it (`const Until ready{...}; co_yield ready;`): a temporary
/// capturing lambda inside co_yield is freed twice.
struct NextFrame {};
struct EndOfFrame {};
struct FixedStep {};
/// Scaled game seconds.
struct Seconds {
    float seconds;
};
/// Unscaled real seconds.
struct RealSeconds {
    float seconds;
};
/// Resumes in the first frame in which the condition holds (checked once a frame).
struct Until {
    std::function<bool()> condition;
};
struct WaitRoutine;

using Wait =
    std::variant<NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Until, std::shared_ptr<WaitRoutine>>;

/// A resumable routine: a C++20 coroutine that yields waits. It is started through
/// `Component::StartRoutine`, runs at once up to its first wait, and ends with its component.
/// Take parameters by value: the routine outlives the call that made it.
class Routine {
public:
    struct promise_type {
        Wait wait = NextFrame{};
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        template <class W>
        std::suspend_always yield_value(W value) {
            wait = Wait(std::move(value));
            return {};
        }
        std::suspend_always yield_value(RoutineHandle routine);
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle); }

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle(handle) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    std::coroutine_handle<promise_type> handle;
};

/// Names a started routine; it can be stopped or waited on, and knows when it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a.state.lock() == b.state.lock();
    }

private:
    friend class RoutineScheduler;
    friend struct WaitRoutine;
    struct State;
    explicit RoutineHandle(std::weak_ptr<State> state) : state(std::move(state)) {}
    std::weak_ptr<State> state;
};

/// Waits until another routine has ended: `co_yield otherHandle;`.
struct WaitRoutine {
    RoutineHandle routine;
};

inline std::suspend_always Routine::promise_type::yield_value(RoutineHandle routine) {
    wait = Wait(std::make_shared<WaitRoutine>(WaitRoutine{std::move(routine)}));
    return {};
}

}  // namespace engine
