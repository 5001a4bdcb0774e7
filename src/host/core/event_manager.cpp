/*
 * Delivers events to listener objects and listener delegates, and keeps the lists usable while
 * listeners add, remove or send from inside a call. Both kinds go through the Lists template, a
 * view by reference onto the manager's three vectors for that kind. SendEvent raises
 * DispatchCount, Deliver walks the lists, and FinishDispatch lowers the count and, at 0, carries
 * out the removals. A count instead of a flag lets sends nest: an inner send goes from 1 to 2 and
 * back.
 */
#include "host/core/event_manager.h"

#include "base/log.h"

#include <algorithm>

namespace host::Custom {

std::shared_ptr<Event> Event::Create(std::int32_t eventId) {
    return Create(eventId, {}, {});
}

std::shared_ptr<Event> Event::Create(std::int32_t eventId, std::any eventParam) {
    return Create(eventId, {}, std::move(eventParam));
}

std::shared_ptr<Event> Event::Create(std::int32_t eventId, std::any eventSrc, std::any eventParam) {
    auto event = std::make_shared<Event>();
    event->EventID = eventId;
    event->EventSrc = std::move(eventSrc);
    event->EventParam = std::move(eventParam);
    return event;
}

namespace {

template <class L>
bool Contains(const std::vector<L>& list, const L& listener) {
    return std::find(list.begin(), list.end(), listener) != list.end();
}

// Walks from the back, so an erase shifts only entries already tested: with [A, B, A], index 2
// goes, 1 stays, 0 goes, and [B] is left.
template <class L>
void EraseAll(std::vector<L>& list, const L& listener) {
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i] == listener) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// Empty listeners can enter the lists, as Add does not test for them; this check skips them at
// call time.
bool IsSet(const std::shared_ptr<IEventListener>& listener) {
    return listener != nullptr;
}
bool IsSet(const EventAction& listener) {
    return static_cast<bool>(listener);
}

void Invoke(const std::shared_ptr<IEventListener>& listener, const std::shared_ptr<Event>& event) {
    listener->OnEventTrigger(*event);
}
void Invoke(const EventAction& listener, const std::shared_ptr<Event>& event) {
    listener(event);
}

// The lists of one kind of listener: regular, added during a dispatch, removal pending.
template <class L>
struct Lists {
    std::vector<L>& regular;
    std::vector<L>& pending;
    std::vector<L>& removing;

    // Duplicates are kept, so a listener added twice while idle is called twice per event. During
    // a dispatch the entry goes to pending, which is served after the regular list: if a regular
    // listener A adds B while an event runs, B still gets that event.
    void Add(L listener, std::int32_t dispatchCount) {
        if (dispatchCount <= 0) {
            regular.push_back(std::move(listener));
            return;
        }
        // A new add cancels an earlier removal. A listener that sat only in pending lost its entry
        // in Remove, so it is appended again below.
        if (Contains(removing, listener)) {
            std::erase(removing, listener);
            // Its regular entry is still there and serves again from now on; adding it to the
            // pending list as well would deliver every later event to it twice.
            if (Contains(regular, listener)) return;
        }
        pending.push_back(std::move(listener));
    }

    // A pending entry goes at once, but during a dispatch a regular one stays in place:
    // ServeRegular walks by index, and erasing could shift an unvisited entry past it. Being named
    // in removing is enough to silence it there.
    void Remove(const L& listener, std::int32_t dispatchCount) {
        EraseAll(pending, listener);
        if (dispatchCount <= 0) {
            EraseAll(regular, listener);
        } else if (!Contains(removing, listener)) {
            removing.push_back(listener);
        }
    }

    void ApplyRemovals() {
        // Copy first: removing is what the entries are looked up in.
        const auto requested = std::exchange(removing, {});
        for (const auto& listener : requested) Remove(listener, 0);
    }

    // Returns false when the count was found reset, which cuts the pass short.
    bool ServeRegular(const std::shared_ptr<Event>& event, const std::int32_t& dispatchCount) {
        // The count comes in by reference and the size is read anew each round, so a reset or
        // clear made by a listener shows before the next entry.
        for (std::size_t i = 0; i < regular.size(); ++i) {
            if (dispatchCount <= 0) return false;
            const L listener = regular[i];  // the call may clear the list under it
            if (IsSet(listener) && !Contains(removing, listener)) Invoke(listener, event);
        }
        return true;
    }

    void ServePending(const std::shared_ptr<Event>& event, std::int32_t dispatchCount) {
        if (pending.empty()) return;
        const auto copy = pending;
        // Entries move to the regular list only if the count is found reset. Otherwise they stay
        // in pending, and later sends serve them from there.
        if (dispatchCount <= 0) {
            regular.insert(regular.end(), pending.begin(), pending.end());
            pending.clear();
        }
        for (const auto& listener : copy)
            if (IsSet(listener)) Invoke(listener, event);
    }
};

}  // namespace

std::shared_ptr<IEventListener> CSEventManager::AddListener(std::shared_ptr<IEventListener> listener) {
    Lists<std::shared_ptr<IEventListener>>{eventListeners, addEventList, removeEventDict}.Add(listener,
                                                                                              DispatchCount);
    return listener;
}

EventAction CSEventManager::AddListener(EventAction listener) {
    Lists<EventAction>{eventActionListeners, addEventActionList, removeActionEventDict}.Add(listener,
                                                                                            DispatchCount);
    return listener;
}

void CSEventManager::RemoveListener(const std::shared_ptr<IEventListener>& listener) {
    Lists<std::shared_ptr<IEventListener>>{eventListeners, addEventList, removeEventDict}.Remove(
        listener, DispatchCount);
}

void CSEventManager::RemoveListener(const EventAction& listener) {
    Lists<EventAction>{eventActionListeners, addEventActionList, removeActionEventDict}.Remove(listener,
                                                                                               DispatchCount);
}

void CSEventManager::SendEvent(const std::shared_ptr<Event>& event) {
    if (!event) return;
    SetDispatchFlag(true);
    bool endedEarly = false;
    try {
        endedEarly = Deliver(event);
    } catch (...) {
        // A failing listener must not leave the bus dispatching for good.
        FinishDispatch();
        throw;
    }
    // After a reset the count is already down; lowering it again from 0 would log the count error.
    if (!endedEarly) FinishDispatch();
}

// Returns true when the dispatch found its count reset and ended without lowering it.
bool CSEventManager::Deliver(const std::shared_ptr<Event>& event) {
    Lists<std::shared_ptr<IEventListener>> objects{eventListeners, addEventList, removeEventDict};
    Lists<EventAction> actions{eventActionListeners, addEventActionList, removeActionEventDict};
    const bool objectPassComplete = objects.ServeRegular(event, DispatchCount);
    objects.ServePending(event, DispatchCount);
    const bool actionPassComplete = actions.ServeRegular(event, DispatchCount);
    actions.ServePending(event, DispatchCount);
    // Either pass can find the reset. With no delegates listed the second pass reports completion
    // even after one, so both results are needed.
    return !actionPassComplete || !objectPassComplete;
}

void CSEventManager::FinishDispatch() {
    SetDispatchFlag(false);
    // An outer send is still walking the lists by index, so removals wait until the outermost send
    // brings the count to 0.
    if (DispatchCount > 0) return;
    Lists<std::shared_ptr<IEventListener>>{eventListeners, addEventList, removeEventDict}.ApplyRemovals();
    Lists<EventAction>{eventActionListeners, addEventActionList, removeActionEventDict}.ApplyRemovals();
}

void CSEventManager::SetDispatchFlag(bool dispatching) {
    DispatchCount += dispatching ? 1 : -1;
    if (DispatchCount < 0) {
        base::log::Error("EventManager DispatchCount Error");
        DispatchCount = 0;
    }
}

void CSEventManager::Clear() {
    DispatchCount = 0;
    eventListeners.clear();
    eventActionListeners.clear();
    addEventList.clear();
    addEventActionList.clear();
    removeEventDict.clear();
    removeActionEventDict.clear();
}

void CSEventManager::Destroy() {
    Clear();
    Singleton::Destroy();
}

}  // namespace host::Custom
