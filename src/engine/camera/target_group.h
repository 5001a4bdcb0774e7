#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <vector>

namespace engine {

class SceneObject;

/// Several objects that a camera looks at as one: the weighted centre of those still alive.
class TargetGroup : public Component {
public:
    REELHOST_OBJECT(TargetGroup, Component)

    /// Adds the object, or changes its weight when it is a member. Throws ArgumentError for a
    /// negative or non-finite weight.
    void AddMember(SceneObject& object, float weight = 1);
    void RemoveMember(SceneObject& object);
    /// Members whose objects still exist.
    int MemberCount() const;
    /// The weighted centre of the live members; the group's own position when none has weight.
    base::Vector3 Center() const;

private:
    struct Member {
        Handle<SceneObject> object;
        float weight = 1;
    };
    std::vector<Member> members;
};

}  // namespace engine
