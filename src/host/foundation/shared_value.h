#pragma once

#include <mutex>
#include <utility>

namespace host {

/// A value that an outside service's thread writes and the main thread reads. Copies in and out
/// under its own lock, so neither side ever sees half a value.
template <class T>
class SharedValue {
public:
    SharedValue() = default;
    explicit SharedValue(T initial) : value(std::move(initial)) {}

    T Get() const {
        const std::lock_guard guard(lock);
        return value;
    }
    void Set(T next) {
        const std::lock_guard guard(lock);
        value = std::move(next);
    }

private:
    mutable std::mutex lock;
    T value{};
};

}  // namespace host
