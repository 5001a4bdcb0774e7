#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/skeleton/skeleton.h"

#include <string>
#include <tuple>

namespace engine {

class SkeletonSource;
class Transform;

/// How an object follows a bone of a skeleton component.
struct FollowSettings {
    bool followXYPosition = true;
    /// Puts the object on the skeleton's plane (local z 0 under the skeleton).
    bool followZPosition = true;
    bool followRotation = true;
    /// Mirrors the object's y scale when the skeleton is flipped by a negative scale.
    bool followSkeletonFlip = true;
    bool followLocalScale = false;
    bool followParentWorldScale = false;
    /// Multiplies the computed scale by the scale the object had when the follower initialised.
    bool keepOriginScale = true;
    /// Which axis keeps its orientation when the skeleton is flipped and followSkeletonFlip is
    /// off: 1 the x axis, 2 the y axis.
    std::int32_t maintainedAxisOrientation = 1;
};

/// Places `target` on `bone` of the skeleton that `source` draws, as the settings ask. When the
/// skeleton's object is the target's parent the local pose is written; otherwise the world pose.
void FollowBone(Transform& target, SkeletonSource& source, const Bone& bone, const FollowSettings& settings,
                base::Vector3 originScale);
/// The same with `unit` object units per skeleton unit instead of the component's own.
void FollowBone(Transform& target, SkeletonSource& source, const Bone& bone, const FollowSettings& settings,
                base::Vector3 originScale, float unit);

/// Makes its object follow one bone of a UI or world skeleton in every late update, after the
/// animation stage has posed it. It initialises (taking the object's scale as its origin scale)
/// in the first late update after its skeleton is set. When the skeleton is destroyed, or has no
/// such bone, it leaves the object where it is.
class BoneFollower : public Component {
public:
    REELHOST_OBJECT(BoneFollower, Component)

    /// A SkeletonGraphic or SkeletonRenderer; anything else follows nothing.
    Component* GetSkeletonComponent() const { return skeleton.TryGet(); }
    /// Sets the skeleton without initialising; the next late update does that.
    void SetSkeletonComponent(Component* value);
    const std::string& BoneName() const { return boneName; }
    /// False (the name is kept, and tried again each frame) when the skeleton has no such bone yet.
    bool SetBone(const std::string& name);
    /// Takes the origin scale now and checks the skeleton.
    void Initialize();
    bool Valid() const { return valid; }

    FollowSettings settings;
    base::Vector3 originScale{1, 1, 1};

    void OnLateUpdate() override;
    PhaseMask Phases() const override { return Wants(Phase::LateUpdate); }

    static auto Fields() { return std::tuple{base::Field{"boneName", &BoneFollower::boneName}}; }

private:
    const Bone* FindBone();

    Handle<Component> skeleton;
    std::string boneName;
    bool valid = false;
};

}  // namespace engine
