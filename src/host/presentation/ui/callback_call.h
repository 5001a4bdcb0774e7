#pragma once

#include <utility>

namespace host {

/// Calls a copy of the callback: the callback may replace itself or destroy its widget, and the
/// function it runs must outlive the call either way.
template <class Callback, class... Args>
void CallCopy(Callback callback, Args&&... args) {
    callback.InvokeIfSet(std::forward<Args>(args)...);
}

}  // namespace host
