#pragma once

#include "engine/skeleton/skeleton_data.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

/// One bone of a posed skeleton: its local pose (animations write it) and the world transform
/// worked out from the hierarchy. World means skeleton space: the space of the component that
/// draws it.
struct Bone {
    const BoneData* data = nullptr;
    std::int32_t parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // x' = a*x + b*y + worldX, y' = c*x + d*y + worldY
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    /// The direction of the bone's x axis in skeleton space, in degrees.
    float WorldRotationX() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    base::Vector2 LocalToWorld(base::Vector2 local) const {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }
};

struct Slot {
    const SlotData* data = nullptr;
    base::Color color{1, 1, 1, 1};
    std::int32_t attachment = -1;  // index into data->attachments; -1 shows nothing
};

/// A posable instance of shared skeleton data. Animations write the local poses and slot states;
/// `UpdateWorldTransform()` then computes every bone's world transform, parents first. It does not
/// allocate after construction.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data; }

    std::span<Bone> Bones() { return bones; }
    std::span<const Bone> Bones() const { return bones; }
    std::span<Slot> Slots() { return slots; }
    std::span<const Slot> Slots() const { return slots; }
    /// nullptr when there is no such bone or slot.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    void UpdateWorldTransform();

    /// Tints every slot; the drawing multiplies it in.
    base::Color color{1, 1, 1, 1};
    /// Mirrors or scales the whole skeleton about its origin.
    float scaleX = 1, scaleY = 1;

private:
    std::shared_ptr<const SkeletonData> data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
};

}  // namespace engine
