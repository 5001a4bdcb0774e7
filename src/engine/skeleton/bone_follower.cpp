/*
 * Copies the pose of one skeleton bone onto another object's transform. On a late update the
 * follower resolves its skeleton handle to a source, looks the bone up by name and hands both to
 * FollowBone, which writes position, rotation and scale. The bone's world transform must be
 * computed beforehand, since nothing here updates it. The update that initialises does not place
 * the object; that starts with the next one.
 */
#include "engine/skeleton/bone_follower.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/skeleton/skeleton_player.h"

#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its argument, so negative angles need the extra turn: -90 stays -90
    // here and becomes 270 below.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

void FollowBone(Transform& target, SkeletonSource& source, const Bone& bone, const FollowSettings& settings,
                base::Vector3 originScale) {
    FollowBone(target, source, bone, settings, originScale, source.SkeletonUnit());
}

void FollowBone(Transform& target, SkeletonSource& source, const Bone& bone, const FollowSettings& settings,
                base::Vector3 originScale, float unit) {
    auto* skeleton = source.Player().GetSkeleton();
    if (!skeleton) return;
    auto& skeletonTransform = source.SourceComponent().GetTransform();
    float flip = 1;
    // Directly under the skeleton's transform, the bone's skeleton-space pose is already local to
    // the target and only needs the unit conversion.
    if (target.Parent() == &skeletonTransform) {
        if (settings.followXYPosition) {
            target.localPosition.x = bone.worldX * unit;
            target.localPosition.y = bone.worldY * unit;
        }
        if (settings.followZPosition) target.localPosition.z = 0;
        if (settings.followRotation)
            target.localRotation = base::Quaternion::Euler(0, 0, bone.WorldRotationX());
    } else {
        auto position = skeletonTransform.TransformPoint({bone.worldX * unit, bone.worldY * unit, 0});
        const auto current = target.Position();
        // Axes that are not followed get the target's present world value back, so SetPosition
        // leaves them as they were.
        if (!settings.followZPosition) position.z = current.z;
        if (!settings.followXYPosition) {
            position.x = current.x;
            position.y = current.y;
        }
        const auto k = skeletonTransform.LossyScale();
        const auto p = target.Parent() ? target.Parent()->LossyScale() : base::Vector3{1, 1, 1};
        if (settings.followRotation) {
            float r = bone.WorldRotationX();
            // A mirroring scale reverses the sense of rotation, and a flipped axis adds half a
            // turn. With the x axis kept, k = (-1, 1), p = (1, 1) and a bone at 30 degrees, r
            // becomes -30, then 150: the same direction mirrored in x.
            if (k.x * k.y < 0) r = -r;
            if (settings.followSkeletonFlip || settings.maintainedAxisOrientation == 1) {
                if (k.x * p.x < 0) r += 180;
            } else if (k.y * p.y < 0) {
                r += 180;
            }
            if (settings.followLocalScale && bone.scaleX < 0) r += 180;
            const auto e = skeletonTransform.Rotation().EulerAngles();
            target.SetPosition(position);
            target.SetRotation(base::Quaternion::Euler(Wrap360(e.x), Wrap360(e.y), Wrap360(e.z) + r));
        } else {
            target.SetPosition(position);
        }
        flip = k.x * p.x * k.y * p.y >= 0 ? 1.0f : -1.0f;
    }
    float x = 1, y = 1;
    // A root's parent is -1, which is no valid index, so it gets no parent scale.
    if (settings.followParentWorldScale && bone.parent >= 0) {
        const auto& parent = skeleton->Bones()[bone.parent];
        x = parent.WorldScaleX();
        y = parent.WorldScaleY();
    }
    if (settings.followLocalScale) {
        x *= bone.scaleX;
        y *= bone.scaleY;
    }
    if (settings.followSkeletonFlip) y *= flip * (skeleton->scaleX * skeleton->scaleY >= 0 ? 1.0f : -1.0f);
    float z = 1;
    if (settings.keepOriginScale) {
        x *= originScale.x;
        y *= originScale.y;
        z = originScale.z;
    }
    // Scale is written whatever the settings; with every scale and flip option off it becomes (1,
    // 1, 1).
    target.localScale = {x, y, z};
    target.PoseWritten();
}

void BoneFollower::SetSkeletonComponent(Component* value) {
    skeleton = Handle<Component>(value);
    valid = false;
}

bool BoneFollower::SetBone(const std::string& name) {
    boneName = name;
    return FindBone() != nullptr;
}

const Bone* BoneFollower::FindBone() {
    auto* source = SkeletonSourceOf(skeleton.TryGet());
    auto* posed = source ? source->Player().GetSkeleton() : nullptr;
    return posed && !boneName.empty() ? posed->FindBone(boneName) : nullptr;
}

void BoneFollower::Initialize() {
    // Taken even when the check below fails; OnLateUpdate then calls this again each update until
    // the player is valid.
    originScale = GetTransform().localScale;
    auto* source = SkeletonSourceOf(skeleton.TryGet());
    valid = source && source->Player().Valid();
}

void BoneFollower::OnLateUpdate() {
    auto* source = SkeletonSourceOf(skeleton.TryGet());
    // A skeleton destroyed under the follower: it stops, and starts again if given another.
    if (!source) {
        valid = false;
        return;
    }
    if (!valid) {
        Initialize();
        return;
    }
    if (const auto* bone = FindBone()) FollowBone(GetTransform(), *source, *bone, settings, originScale);
}

}  // namespace engine
