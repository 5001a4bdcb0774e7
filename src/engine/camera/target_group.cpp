/*
 * Averages the positions of weighted objects into one point. Members are held by handle, so an
 * object may go away without being removed; it then stops counting towards the centre.
 */
#include "engine/camera/target_group.h"

#include "base/error.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Adding an object again replaces its weight, so none is counted twice. A weight of 0 keeps a
// member without letting it pull.
void TargetGroup::AddMember(SceneObject& object, float weight) {
    if (!std::isfinite(weight) || weight < 0)
        throw base::ArgumentError("a member's weight must be finite and not negative");
    const Handle<SceneObject> handle(object);
    for (auto& member : members)
        if (member.object == handle) {
            member.weight = weight;
            return;
        }
    members.push_back({handle, weight});
}

void TargetGroup::RemoveMember(SceneObject& object) {
    std::erase_if(members,
                  [&](const Member& member) { return member.object == Handle<SceneObject>(object); });
}

// Can be less than the number stored, as entries for objects that are gone stay in the list.
int TargetGroup::MemberCount() const {
    return static_cast<int>(
        std::count_if(members.begin(), members.end(), [](const Member& m) { return bool(m.object); }));
}

// Weight 1 at x = 0 and weight 3 at x = 8 give x = 6. The sum is taken afresh on each call, so it
// follows moving members.
base::Vector3 TargetGroup::Center() const {
    base::Vector3 sum;
    float total = 0;
    for (const auto& member : members) {
        const auto* object = member.object.TryGet();
        if (!object || member.weight <= 0) continue;
        sum = sum + object->GetTransform().Position() * member.weight;
        total += member.weight;
    }
    // With no member left that has weight, the group's own position stands in, which also avoids
    // dividing by zero.
    return total > 0 ? sum / total : GetTransform().Position();
}

}  // namespace engine
