#pragma once

#include "host/core/event.h"
#include "host/foundation/singleton.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host::Custom {

/// The process-wide event bus. Dispatch is synchronous on the caller's thread: within one send,
/// listener objects first, then objects added during a dispatch, then delegates, then delegates
/// added during a dispatch. Listeners may be added and removed from inside a listener, also in
/// nested sends; removals take effect for the rest of the dispatch at once and leave the lists
/// when the outermost dispatch ends. Main thread only: other threads go through the main-thread
/// dispatcher.
class CSEventManager : public Singleton<CSEventManager> {
public:
    std::shared_ptr<IEventListener> AddListener(std::shared_ptr<IEventListener> listener);
    EventAction AddListener(EventAction listener);
    /// Removes every entry equal to the listener (at once when idle, at the end of the outermost
    /// dispatch otherwise).
    void RemoveListener(const std::shared_ptr<IEventListener>& listener);
    void RemoveListener(const EventAction& listener);

    /// Delivers the event before returning; an empty event is ignored. A listener's exception
    /// reaches the caller, and the bus is left as if the dispatch had ended normally.
    void SendEvent(const std::shared_ptr<Event>& event);

    /// Forgets every listener and resets the dispatch count.
    void Clear();
    void Destroy() override;

    void SetDispatchCount(std::int32_t count) { DispatchCount = count; }
    std::int32_t GetDispatchCount() const { return DispatchCount; }
    /// Raises (true) or lowers (false) the count; a count below 0 is logged and set to 0.
    void SetDispatchFlag(bool dispatching);
    bool GetDispatchFlag() const { return DispatchCount > 0; }

    // Read-only views of the lists, in order.
    const std::vector<std::shared_ptr<IEventListener>>& EventListeners() const { return eventListeners; }
    const std::vector<EventAction>& EventActionListeners() const { return eventActionListeners; }
    const std::vector<std::shared_ptr<IEventListener>>& AddEventList() const { return addEventList; }
    const std::vector<EventAction>& AddEventActionList() const { return addEventActionList; }

private:
    bool Deliver(const std::shared_ptr<Event>& event);
    void FinishDispatch();

    std::vector<std::shared_ptr<IEventListener>> eventListeners;
    std::vector<EventAction> eventActionListeners;
    std::vector<std::shared_ptr<IEventListener>> addEventList;
    std::vector<EventAction> addEventActionList;
    std::vector<std::shared_ptr<IEventListener>> removeEventDict;
    std::vector<EventAction> removeActionEventDict;
    std::int32_t DispatchCount = 0;
};

}  // namespace host::Custom
