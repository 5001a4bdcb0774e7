#pragma once

#include "engine/physics/contact.h"

#include <unordered_map>
#include <vector>

namespace engine {

/// Turns the set of touching object pairs after each step into enter, stay and exit events, and
/// hands them to the objects' contact listeners. Both physics worlds use it.
class ContactTracker {
public:
    enum class Stage : std::uint8_t { Enter, Stay, Exit };

    /// Records that the objects touch after this step; `normal` points from b towards a.
    void Touch(ObjectId a, ObjectId b, bool trigger, base::Vector3 point, base::Vector3 normal,
               base::Vector3 relativeVelocity);
    /// Ends the step: pairs not touched since the last `Finish` exit. Then calls the listeners
    /// of both sides. A listener's exception is logged; destroyed objects are skipped.
    void Finish(bool twoD);
    /// Drops every pair of an object that left the world, without an exit.
    void Forget(ObjectId object);

private:
    struct Key {
        ObjectId a, b;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Pair {
        bool trigger = false;
        bool touched = false;  // in the step now ending
        bool fresh = true;     // not yet reported
        base::Vector3 point, normal, relativeVelocity;
    };
    struct Event {
        Stage stage;
        Key key;
        Pair pair;
    };

    static void Deliver(const Event& event, bool twoD);

    std::unordered_map<Key, Pair, KeyHash> pairs;
};

}  // namespace engine
