/*
 * Holds a posed instance of shared skeleton data and turns local bone poses into skeleton-space
 * transforms. Local values are reset or written first and UpdateWorldTransform is called after;
 * until then a, b, c, d, worldX and worldY still describe the previous pose. The rotation and
 * scale readers work from those results.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
constexpr float kRadians = std::numbers::pi_v<float> / 180;

}  // namespace

float Bone::WorldRotationX() const {
    return std::atan2(c, a) * kDegrees;
}

float Bone::WorldScaleX() const {
    // The length of the transformed x axis, so it is never negative: a mirrored bone reads the
    // same as an unmirrored one.
    return std::sqrt(a * a + c * c);
}

float Bone::WorldScaleY() const {
    return std::sqrt(b * b + d * d);
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> shared) : data(std::move(shared)) {
    bones.resize(data->bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // A raw pointer into the shared data, which the skeleton's own shared_ptr keeps alive.
        bones[i].data = &data->bones[i];
        bones[i].parent = data->bones[i].parent;
    }
    slots.resize(data->slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i].data = &data->slots[i];
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const auto index = data->FindBone(name);
    return index < 0 ? nullptr : &bones[index];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const auto index = data->FindSlot(name);
    return index < 0 ? nullptr : &slots[index];
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : bones) {
        const auto& setup = *bone.data;
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
        bone.shearX = setup.shearX;
        bone.shearY = setup.shearY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& slot : slots) {
        slot.color = slot.data->color;
        slot.attachment = slot.data->setupAttachment;
    }
}

void Skeleton::UpdateWorldTransform() {
    for (const auto index : data->updateOrder) {
        auto& bone = bones[index];
        // The local axes: x turned by rotation + shearX, y by rotation + 90 + shearY.
        const float rx = (bone.rotation + bone.shearX) * kRadians;
        const float ry = (bone.rotation + 90 + bone.shearY) * kRadians;
        const float la = std::cos(rx) * bone.scaleX, lb = std::cos(ry) * bone.scaleY;
        const float lc = std::sin(rx) * bone.scaleX, ld = std::sin(ry) * bone.scaleY;
        // The skeleton's scale enters at the roots only; children receive it through their
        // parent's matrix, so it is applied once.
        if (bone.parent < 0) {
            bone.a = la * scaleX;
            bone.b = lb * scaleX;
            bone.c = lc * scaleY;
            bone.d = ld * scaleY;
            bone.worldX = bone.x * scaleX;
            bone.worldY = bone.y * scaleY;
            continue;
        }
        const auto& p = bones[bone.parent];
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
        // The parent's matrix turns the child's offset. With a parent at (10, 0) rotated by 90
        // degrees (a = 0, b = -1, c = 1, d = 0), a child at local (5, 0) lands at (10, 5).
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    }
}

}  // namespace engine
