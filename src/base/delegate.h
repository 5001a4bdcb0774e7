#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace base {

template <class Signature>
class Delegate;

/// A callable value with identity: copies of one delegate compare equal, so a listener that was
/// added can be removed again. Two delegates made separately from equal callables are different.
/// The script layer hands out one target per script function, so the same function is the same
/// delegate there.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // The constraint keeps copies and moves of a Delegate away from this constructor.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& function)  // NOLINT(bugprone-forwarding-reference-overload)
        : target(std::make_shared<const Function>(std::forward<F>(function))) {}

    explicit Delegate(std::shared_ptr<const Function> target) : target(std::move(target)) {}

    explicit operator bool() const { return target && *target; }

    /// Calls the target. Calling an empty delegate throws std::bad_function_call.
    R operator()(Args... args) const {
        if (!target) throw std::bad_function_call();
        return (*target)(std::forward<Args>(args)...);
    }

    /// Calls the target when there is one, as optional callbacks are.
    void InvokeIfSet(Args... args) const {
        if (target && *target) (*target)(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const { return target == other.target; }

    const std::shared_ptr<const Function>& Target() const { return target; }

private:
    std::shared_ptr<const Function> target;
};

}  // namespace base
