#pragma once

#include "base/fields.h"
#include "engine/camera/virtual_camera.h"
#include "engine/physics/contact.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <cstdint>
#include <tuple>

namespace engine {

/// Gives a virtual camera the shot while anything is inside this object's trigger (3D or 2D):
/// the first object in raises the camera's priority by `priorityBoost`, the last one out takes
/// the boost back, and a brain blends to the camera and back by its default blend. Disabling the
/// action takes a boost back too.
class CameraTriggerAction : public Component, public ContactListener {
public:
    REELHOST_OBJECT(CameraTriggerAction, Component)

    /// The camera to boost; when none is set, the virtual camera on this object.
    Handle<VirtualCamera> target;
    int priorityBoost = 10;

    /// How many objects are inside the trigger now.
    int Occupants() const { return occupants; }

    void OnTriggerEnter(const Contact&) override { Enter(); }
    void OnTriggerExit(const Contact&) override { Leave(); }
    void OnTriggerEnter2D(const Contact&) override { Enter(); }
    void OnTriggerExit2D(const Contact&) override { Leave(); }
    void OnDisable() override;

    static auto Fields() {
        return std::tuple{base::Field{"priorityBoost", &CameraTriggerAction::priorityBoost}};
    }

private:
    void Enter();
    void Leave();
    void TakeBack();

    int occupants = 0;
    Handle<VirtualCamera> boosted;
    std::int64_t applied = 0;  // what was added, which a clamp at the int range may have cut
};

}  // namespace engine
