#pragma once

#include "base/vector.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

#include <cstdint>

namespace engine {

class SceneObject;

/// What a component learns of a contact with another object. The other side is held by handle:
/// it may be destroyed by an earlier callback of the same step.
struct Contact {
    Handle<SceneObject> other;
    /// A point of the touching area and the direction from the other object towards this one,
    /// in world space (z is 0 in 2D).
    base::Vector3 point;
    base::Vector3 normal;
    /// This object's velocity minus the other's.
    base::Vector3 relativeVelocity;
};

/// Implemented by components that want the contacts of their object. The physics worlds call it
/// after their step, never inside the library, so destroying anything here is safe.
class ContactListener {
public:
    ContactListener() { ++liveCount; }
    ContactListener(const ContactListener&) { ++liveCount; }
    ContactListener& operator=(const ContactListener&) = default;
    virtual ~ContactListener() { --liveCount; }

    /// How many listeners exist; with none, the worlds skip handing out contacts.
    static int LiveCount() { return liveCount; }

    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnCollisionStay(const Contact&) {}
    virtual void OnCollisionExit(const Contact&) {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerStay(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}

    virtual void OnCollisionEnter2D(const Contact&) {}
    virtual void OnCollisionStay2D(const Contact&) {}
    virtual void OnCollisionExit2D(const Contact&) {}
    virtual void OnTriggerEnter2D(const Contact&) {}
    virtual void OnTriggerStay2D(const Contact&) {}
    virtual void OnTriggerExit2D(const Contact&) {}

private:
    static inline int liveCount = 0;
};

}  // namespace engine
