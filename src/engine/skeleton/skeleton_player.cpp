/*
 * Turns skeleton data into a posed instance and the meshes that draw it. SetAsset drops the old
 * instance and plans the parts, Advance poses the skeleton, and BuildMeshes reads that pose, so it
 * has to run after Advance to show the new one. With no asset set, these last two do nothing.
 */
#include "engine/skeleton/skeleton_player.h"

#include "engine/scene/component.h"

namespace engine {

void SkeletonPlayer::SetAsset(SkeletonDataAsset* value) {
    asset = Handle<SkeletonDataAsset>(value);
    skeleton.reset();
    state.reset();
    parts.clear();
    started = false;
    if (!value) return;
    skeleton.emplace(value->Data());
    state.emplace(value->StateData());
    const auto& slots = value->Data()->slots;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(slots.size()); ++i) {
        // Blends normal, normal, additive, normal give the slot ranges [0, 2), [2, 3) and [3, 4).
        // The normal runs stay apart because joining them would change the drawing order.
        if (parts.empty() || parts.back().blend != slots[i].blend)
            parts.push_back({slots[i].blend, i, i, {}});
        parts.back().endSlot = i + 1;
    }
}

void SkeletonPlayer::StartOnce(const std::string& animation, bool loop) {
    if (started || !state) return;
    started = true;
    if (!animation.empty()) state->SetAnimation(0, animation, loop);
    // A step of 0 poses the skeleton now, so the meshes can be built before the first frame.
    Advance(0);
}

void SkeletonPlayer::Advance(float seconds) {
    if (!skeleton) return;
    state->Update(seconds);
    // Posing restarts from the setup pose; world transforms come last because they follow from the
    // pose just applied.
    skeleton->SetToSetupPose();
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

void SkeletonPlayer::BuildMeshes(float unit, base::Color tint) {
    if (!skeleton) return;
    const auto& body = skeleton->color;
    for (auto& part : parts) {
        part.mesh.Rebuild();
        for (auto i = part.firstSlot; i < part.endSlot; ++i) {
            const auto& slot = skeleton->Slots()[i];
            if (slot.attachment < 0) continue;
            const auto& attachment = slot.data->attachments[slot.attachment];
            const auto& bone = skeleton->Bones()[slot.data->bone];
            const auto color =
                Color32::From({tint.r * body.r * slot.color.r, tint.g * body.g * slot.color.g,
                               tint.b * body.b * slot.color.b, tint.a * body.a * slot.color.a});
            Vertex2D corners[4];
            for (int k = 0; k < 4; ++k) {
                const auto p = bone.LocalToWorld(attachment.corners[k]);
                corners[k] = {{p.x * unit, p.y * unit}, attachment.uvs[k], color};
            }
            part.mesh.AddQuad(corners[0], corners[1], corners[2], corners[3]);
        }
    }
}

SkeletonSource* SkeletonSourceOf(Component* component) {
    return dynamic_cast<SkeletonSource*>(component);
}

}  // namespace engine
