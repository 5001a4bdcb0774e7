/*
 * Counts the objects in a trigger and changes a camera's priority only when the count leaves or
 * returns to zero. The boosted camera and the amount really added are remembered, so the undo
 * stays right even if the target, the boost setting or the priority changes meanwhile.
 */
#include "engine/camera/camera_trigger_action.h"

#include "engine/scene/scene_object.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Priorities come from scripts and templates; adding to an extreme one must not overflow.
int ClampedSum(int priority, std::int64_t change) {
    return static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t(priority) + change, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void CameraTriggerAction::Enter() {
    // Later arrivals only count; they do not look for a camera again.
    if (occupants++ > 0) return;
    auto* camera = target.TryGet();
    if (!camera) camera = Owner().GetComponent<VirtualCamera>();
    if (!camera) return;
    const int before = camera->priority;
    camera->priority = ClampedSum(before, priorityBoost);
    // Three below the int maximum, a boost of 10 adds only 3, and only 3 is taken back.
    applied = std::int64_t(camera->priority) - before;
    boosted = camera;
}

void CameraTriggerAction::Leave() {
    // An exit that comes after OnDisable reset the count is ignored.
    if (occupants == 0) return;
    if (--occupants == 0) TakeBack();
}

void CameraTriggerAction::OnDisable() {
    occupants = 0;
    TakeBack();
}

// Subtracts from the current priority, which keeps changes made by others. A second call finds no
// camera and does nothing.
void CameraTriggerAction::TakeBack() {
    if (auto* camera = boosted.TryGet()) camera->priority = ClampedSum(camera->priority, -applied);
    boosted = nullptr;
    applied = 0;
}

}  // namespace engine
