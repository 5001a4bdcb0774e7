/*
 * Stores the scripts' contact callbacks in groups of three and drops them all when the component
 * is destroyed.
 */
#include "host/presentation/objects/collider_event.h"

namespace host {

// The delegates arrive by value and are moved into place, so registering again replaces the whole
// group; callbacks do not add up.
void ColliderEvent::RegisterCollisionListener(Callback onEnter, Callback onStay, Callback onExit) {
    m_FunOnCollisionEnter = std::move(onEnter);
    m_FunOnCollisionStay = std::move(onStay);
    m_FunOnCollisionExit = std::move(onExit);
}

// The 2D group has its own fields, so registering here leaves the 3D callbacks as they were.
void ColliderEvent::RegisterCollision2DListener(Callback onEnter, Callback onStay, Callback onExit) {
    m_FunOnCollisionEnter2D = std::move(onEnter);
    m_FunOnCollisionStay2D = std::move(onStay);
    m_FunOnCollisionExit2D = std::move(onExit);
}

void ColliderEvent::RegisterTriggerListener(Callback onEnter, Callback onStay, Callback onExit) {
    m_FunOnTriggerEnter = std::move(onEnter);
    m_FunOnTriggerStay = std::move(onStay);
    m_FunOnTriggerExit = std::move(onExit);
}

// As with collisions, 2D triggers are kept apart from the 3D ones.
void ColliderEvent::RegisterTrigger2DListener(Callback onEnter, Callback onStay, Callback onExit) {
    m_FunOnTriggerEnter2D = std::move(onEnter);
    m_FunOnTriggerStay2D = std::move(onStay);
    m_FunOnTriggerExit2D = std::move(onExit);
}

// Letting go of the delegates also releases whatever they hold. The list is written out by hand,
// so a new callback field has to be added here too.
void ColliderEvent::OnDestroy() {
    for (auto* callback :
         {&m_FunOnCollisionEnter, &m_FunOnCollisionStay, &m_FunOnCollisionExit, &m_FunOnCollisionEnter2D,
          &m_FunOnCollisionStay2D, &m_FunOnCollisionExit2D, &m_FunOnTriggerEnter, &m_FunOnTriggerStay,
          &m_FunOnTriggerExit, &m_FunOnTriggerEnter2D, &m_FunOnTriggerStay2D, &m_FunOnTriggerExit2D})
        *callback = {};
}

}  // namespace host
