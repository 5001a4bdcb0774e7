/*
 * Keeps one entry per touching pair of objects and compares it with the step just ended. A world
 * calls Touch for its contacts, then Finish once; Finish turns the entries' flags into events, and
 * Deliver passes each event to the listeners on both objects. A pair touched in steps 1 and 2 but
 * not in 3 gives enter, stay and exit.
 */
#include "engine/physics/contact_tracker.h"

#include "base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <functional>

namespace engine {

std::size_t ContactTracker::KeyHash::operator()(const Key& key) const {
    const auto pack = [](ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.index; };
    // Multiplying one side first keeps pairs apart that share an XOR, such as indices 1, 2 and 5,
    // 6, which both give 3.
    return std::hash<std::uint64_t>{}(pack(key.a) * 0x9E3779B97F4A7C15ull ^ pack(key.b));
}

void ContactTracker::Touch(ObjectId a, ObjectId b, bool trigger, base::Vector3 point, base::Vector3 normal,
                           base::Vector3 relativeVelocity) {
    // A pair is stored under one key, the smaller id first; swapping the sides turns both
    // directions round, so the normal still points towards a.
    if (b < a) {
        std::swap(a, b);
        normal = -normal;
        relativeVelocity = -relativeVelocity;
    }
    Pair& pair = pairs[Key{a, b}];
    // A pair touching at several points reports the first.
    if (pair.touched) return;
    pair.touched = true;
    pair.trigger = pair.trigger || trigger;
    pair.point = point;
    pair.normal = normal;
    pair.relativeVelocity = relativeVelocity;
}

void ContactTracker::Forget(ObjectId object) {
    std::erase_if(pairs,
                  [&](const auto& entry) { return entry.first.a == object || entry.first.b == object; });
}

void ContactTracker::Finish(bool twoD) {
    // Events are gathered first: a listener may add or remove bodies, which touches `pairs`.
    std::vector<Event> events;
    events.reserve(pairs.size());
    for (auto entry = pairs.begin(); entry != pairs.end();) {
        Pair& pair = entry->second;
        if (!pair.touched) {
            events.push_back({Stage::Exit, entry->first, pair});
            entry = pairs.erase(entry);
            continue;
        }
        events.push_back({pair.fresh ? Stage::Enter : Stage::Stay, entry->first, pair});
        pair.fresh = false;
        pair.touched = false;
        ++entry;
    }
    // Left only after the flags are updated; returning earlier would leave stale entries for a
    // listener created later.
    if (ContactListener::LiveCount() == 0) return;
    for (const auto& event : events) Deliver(event, twoD);
}

void ContactTracker::Deliver(const Event& event, bool twoD) {
    using Call = void (ContactListener::*)(const Contact&);
    static constexpr Call calls[2][2][3] = {
        {{&ContactListener::OnCollisionEnter, &ContactListener::OnCollisionStay,
          &ContactListener::OnCollisionExit},
         {&ContactListener::OnTriggerEnter, &ContactListener::OnTriggerStay,
          &ContactListener::OnTriggerExit}},
        {{&ContactListener::OnCollisionEnter2D, &ContactListener::OnCollisionStay2D,
          &ContactListener::OnCollisionExit2D},
         {&ContactListener::OnTriggerEnter2D, &ContactListener::OnTriggerStay2D,
          &ContactListener::OnTriggerExit2D}},
    };
    // A 2D trigger exit, for example, picks calls[1][1][2], OnTriggerExit2D; the Stage values
    // serve as the last index.
    const Call call = calls[twoD ? 1 : 0][event.pair.trigger ? 1 : 0][static_cast<int>(event.stage)];

    const auto tell = [&](ObjectId selfId, ObjectId otherId, float sign) {
        // Looked up anew for each side, because the first side's callbacks may have destroyed the
        // second object.
        auto* self = static_cast<SceneObject*>(ObjectTable::Find(selfId));
        if (!self || self->IsDestroying()) return;
        const Contact contact{Handle<SceneObject>(static_cast<SceneObject*>(ObjectTable::Find(otherId))),
                              event.pair.point, event.pair.normal * sign, event.pair.relativeVelocity * sign};
        // Collected as handles before any call, since a callback may add or remove components.
        std::vector<Handle<Component>> listeners;
        for (Component* component : self->Components())
            if (dynamic_cast<ContactListener*>(component)) listeners.emplace_back(component);
        for (const auto& handle : listeners) {
            Component* component = handle.TryGet();
            auto* listener = dynamic_cast<ContactListener*>(component);
            // A component that is gone gives a null listener, so that test must come before
            // `component` is used.
            if (!listener || component->IsDestroying() || !component->IsActiveAndEnabled()) continue;
            try {
                (listener->*call)(contact);
            } catch (const std::exception& e) {
                base::log::Error("{} ({}) contact: {}", self->Name(), component->Type().name, e.what());
            }
        }
    };
    tell(event.key.a, event.key.b, 1);
    tell(event.key.b, event.key.a, -1);
}

}  // namespace engine
