#include "engine/physics/contact_events.h"

namespace engine {

void ContactEvents::OnDestroy() {
    // Script functions can hold the objects they touch; let them go with the component.
    for (Callback* callback : {&onCollisionEnter, &onCollisionStay, &onCollisionExit, &onTriggerEnter,
                               &onTriggerStay, &onTriggerExit, &onCollisionEnter2D, &onCollisionStay2D,
                               &onCollisionExit2D, &onTriggerEnter2D, &onTriggerStay2D, &onTriggerExit2D})
        *callback = nullptr;
}

}  // namespace engine
