#pragma once

#include "base/delegate.h"
#include "engine/physics/contact.h"
#include "engine/scene/component.h"

namespace engine {

/// Hands the contacts of its object to functions, for scripts. Each callback may destroy its
/// own object, at once or at the end of the frame.
class ContactEvents : public Component, public ContactListener {
public:
    REELHOST_OBJECT(ContactEvents, Component)
    using Callback = base::Delegate<void(const Contact&)>;

    Callback onCollisionEnter, onCollisionStay, onCollisionExit;
    Callback onTriggerEnter, onTriggerStay, onTriggerExit;
    Callback onCollisionEnter2D, onCollisionStay2D, onCollisionExit2D;
    Callback onTriggerEnter2D, onTriggerStay2D, onTriggerExit2D;

    void OnCollisionEnter(const Contact& c) override { Call(onCollisionEnter, c); }
    void OnCollisionStay(const Contact& c) override { Call(onCollisionStay, c); }
    void OnCollisionExit(const Contact& c) override { Call(onCollisionExit, c); }
    void OnTriggerEnter(const Contact& c) override { Call(onTriggerEnter, c); }
    void OnTriggerStay(const Contact& c) override { Call(onTriggerStay, c); }
    void OnTriggerExit(const Contact& c) override { Call(onTriggerExit, c); }
    void OnCollisionEnter2D(const Contact& c) override { Call(onCollisionEnter2D, c); }
    void OnCollisionStay2D(const Contact& c) override { Call(onCollisionStay2D, c); }
    void OnCollisionExit2D(const Contact& c) override { Call(onCollisionExit2D, c); }
    void OnTriggerEnter2D(const Contact& c) override { Call(onTriggerEnter2D, c); }
    void OnTriggerStay2D(const Contact& c) override { Call(onTriggerStay2D, c); }
    void OnTriggerExit2D(const Contact& c) override { Call(onTriggerExit2D, c); }

    void OnDestroy() override;

private:
    // The callback is copied first: it may destroy this component, and with it the field.
    static void Call(const Callback& callback, const Contact& contact) {
        const Callback keep = callback;  // NOLINT(performance-unnecessary-copy-initialization)
        keep.InvokeIfSet(contact);
    }
};

}  // namespace engine
