/*
 * Keeps one callback for each kind of contact notification and hands every contact to the matching
 * one. Scripts fill the callbacks in groups of three through the Register methods, and the physics
 * side enters through the ContactListener overrides. Each override only picks its field and leaves
 * the rest to Call, which ignores the contact when the field is empty. OnDestroy empties the
 * fields again.
 */
#pragma once

#include "base/delegate.h"
#include "engine/physics/contact.h"
#include "engine/scene/component.h"

namespace host {

/// Forwards its object's twelve collision and trigger notifications (3D and 2D) to the scripts.
/// The physics worlds call it after their step, so a callback may destroy anything.
class ColliderEvent : public engine::Component, public engine::ContactListener {
public:
    // One signature serves all the notifications, so the aliases below are names for the same type
    // and can be used in place of one another.
    REELHOST_OBJECT(ColliderEvent, engine::Component)
    using Callback = base::Delegate<void(const engine::Contact&)>;
    using LuaOnCollisionEnter = Callback;
    using LuaOnCollisionStay = Callback;
    using LuaOnCollisionExit = Callback;
    using LuaOnCollisionEnter2D = Callback;
    using LuaOnCollisionStay2D = Callback;
    using LuaOnCollisionExit2D = Callback;
    using LuaOnTriggerEnter = Callback;
    using LuaOnTriggerStay = Callback;
    using LuaOnTriggerExit = Callback;
    using LuaOnTriggerEnter2D = Callback;
    using LuaOnTriggerStay2D = Callback;
    using LuaOnTriggerExit2D = Callback;

    // Empty until registered. The fields are public, so one can also be assigned alone, without
    // replacing the other two of its group.
    Callback m_FunOnCollisionEnter, m_FunOnCollisionStay, m_FunOnCollisionExit;
    Callback m_FunOnCollisionEnter2D, m_FunOnCollisionStay2D, m_FunOnCollisionExit2D;
    Callback m_FunOnTriggerEnter, m_FunOnTriggerStay, m_FunOnTriggerExit;
    Callback m_FunOnTriggerEnter2D, m_FunOnTriggerStay2D, m_FunOnTriggerExit2D;

    /// Each replaces its three callbacks; a missing one clears its callback.
    void RegisterCollisionListener(Callback onEnter, Callback onStay, Callback onExit);
    // The four groups are independent: registering one leaves the other three as they are.
    void RegisterCollision2DListener(Callback onEnter, Callback onStay, Callback onExit);
    void RegisterTriggerListener(Callback onEnter, Callback onStay, Callback onExit);
    void RegisterTrigger2DListener(Callback onEnter, Callback onStay, Callback onExit);

    // The contact is passed through by reference and not kept here after the call.
    void OnCollisionEnter(const engine::Contact& c) override { Call(m_FunOnCollisionEnter, c); }
    void OnCollisionStay(const engine::Contact& c) override { Call(m_FunOnCollisionStay, c); }
    void OnCollisionExit(const engine::Contact& c) override { Call(m_FunOnCollisionExit, c); }
    void OnTriggerEnter(const engine::Contact& c) override { Call(m_FunOnTriggerEnter, c); }
    void OnTriggerStay(const engine::Contact& c) override { Call(m_FunOnTriggerStay, c); }
    void OnTriggerExit(const engine::Contact& c) override { Call(m_FunOnTriggerExit, c); }
    // The 2D overrides take the same contact type but read only the 2D fields, so a 2D contact
    // does not reach a 3D callback.
    void OnCollisionEnter2D(const engine::Contact& c) override { Call(m_FunOnCollisionEnter2D, c); }
    void OnCollisionStay2D(const engine::Contact& c) override { Call(m_FunOnCollisionStay2D, c); }
    void OnCollisionExit2D(const engine::Contact& c) override { Call(m_FunOnCollisionExit2D, c); }
    void OnTriggerEnter2D(const engine::Contact& c) override { Call(m_FunOnTriggerEnter2D, c); }
    void OnTriggerStay2D(const engine::Contact& c) override { Call(m_FunOnTriggerStay2D, c); }
    void OnTriggerExit2D(const engine::Contact& c) override { Call(m_FunOnTriggerExit2D, c); }

    // May run while one of the callbacks is still executing; the copy held by Call keeps that
    // delegate alive although its field is cleared.
    void OnDestroy() override;

private:
    // A copy first: the callback may destroy this component, and with it the field.
    static void Call(const Callback& callback, const engine::Contact& contact) {
        // This must stay a value: a reference would still name the field, which OnDestroy resets.
        // Call is static and touches no member after the invocation, so it can return even when
        // the component is gone.
        const Callback keep = callback;  // NOLINT(performance-unnecessary-copy-initialization)
        keep.InvokeIfSet(contact);
    }
};

}  // namespace host
