#pragma once

#include "base/delegate.h"
#include "base/log.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

/// A widget's list of listeners (a button's click, a slider's value). Held by shared pointer, so
/// that a script can keep the list while the widget goes. Invoking calls a copy of the list: a
/// listener may add or remove listeners, or destroy the widget, and a throwing listener is logged
/// while the others still run.
template <class... Args>
class UiEvent : public std::enable_shared_from_this<UiEvent<Args...>> {
public:
    using Listener = base::Delegate<void(Args...)>;

    static std::shared_ptr<UiEvent> Make() { return std::make_shared<UiEvent>(); }

    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    /// Removes the first occurrence of that delegate; the same script function is the same delegate.
    void RemoveListener(const Listener& listener) {
        const auto found = std::find(listeners.begin(), listeners.end(), listener);
        if (found != listeners.end()) listeners.erase(found);
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) {
        const auto keepAlive = this->shared_from_this();
        const auto copy = listeners;
        for (const auto& listener : copy) {
            try {
                listener.InvokeIfSet(args...);
            } catch (const std::exception& e) {
                base::log::Error("UI event listener failed: {}", e.what());
            }
        }
    }

private:
    std::vector<Listener> listeners;
};

using ClickEvent = UiEvent<>;
using BoolEvent = UiEvent<bool>;
using FloatEvent = UiEvent<float>;

}  // namespace engine
