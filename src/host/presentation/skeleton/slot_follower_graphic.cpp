/*
 * Places a UI object on a skeleton's slot in each late update and copies the slot's alpha to its
 * label and image. Initialize caches the components and the starting scale and sets `valid`; until
 * that succeeds, OnLateUpdate does nothing but call it again. FindSlot turns a name into
 * `slotIndex` and `slotData`, and FollowedSlot turns that pair back into a slot while the skeleton
 * still has the same data. `slotName` survives a lost slot, so the late update can look it up
 * afresh.
 */
#include "host/presentation/skeleton/slot_follower_graphic.h"

#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace host {
namespace {

// Without a canvas above it a skeleton has no UI scale of its own to speak of.
constexpr float kUnitsWithoutCanvas = 100;

// Takes null, because the following object may have only a label, only an image or neither.
void CopyAlpha(engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    auto color = graphic->GetColor();
    if (color.a == alpha) return;  // a steady alpha leaves the graphic's mesh alone
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace

void SlotFollowerGraphic::SetSkeletonGraphic(engine::SkeletonGraphic* value) {
    skeletonGraphic = value;
    Initialize();
}

void SlotFollowerGraphic::OnCreate() {
    if (initializeOnAwake) Initialize();
}

void SlotFollowerGraphic::Initialize() {
    TxtCmpt = Owner().GetComponent<engine::Label>();
    ImgCmpt = Owner().GetComponent<engine::Image>();
    originScale = GetTransform().localScale;
    // Forgetting the slot before the checks means that an early return below leaves no slot
    // followed.
    slotIndex = -1;
    slotData = nullptr;
    auto* graphic = skeletonGraphic.TryGet();
    valid = graphic && graphic->IsValid();
    if (!valid) return;
    skeletonTransform = &graphic->GetTransform();
    skeletonTransformIsParent = GetTransform().Parent() == &graphic->GetTransform();
    if (!slotName.empty()) FindSlot(slotName);
}

// Changes index and data only on success, so after a miss the caller decides what becomes of the
// slot followed before.
engine::Slot* SlotFollowerGraphic::FindSlot(const std::string& name) {
    auto* graphic = skeletonGraphic.TryGet();
    auto* skeleton = graphic ? graphic->GetSkeleton() : nullptr;
    auto* slot = skeleton ? skeleton->FindSlot(name) : nullptr;
    if (!slot) return nullptr;
    // The distance from the first slot is the index: the fourth slot yields 3.
    slotIndex = static_cast<std::int32_t>(slot - skeleton->Slots().data());
    slotData = &skeleton->Data();
    return slot;
}

bool SlotFollowerGraphic::SetSlot(const std::string& name) {
    if (FindSlot(name)) {
        slotName = name;
        return true;
    }
    // No slot is followed now; the name followed before stays, and the late update finds its
    // slot again.
    slotIndex = -1;
    slotData = nullptr;
    base::log::Error("SlotFollowerGraphic: the skeleton has no slot \"{0}\"", name);
    return false;
}

const engine::Slot* SlotFollowerGraphic::FollowedSlot() {
    auto* graphic = skeletonGraphic.TryGet();
    auto* skeleton = graphic ? graphic->GetSkeleton() : nullptr;
    // The index counts only with the data it was found in; in other data it could name another
    // slot or none.
    if (!skeleton || slotIndex < 0 || slotData != &skeleton->Data()) return nullptr;
    return &skeleton->Slots()[slotIndex];
}

// Mirror of UseSettings: a flag added to one has to be added to the other. `followSlotRotation`
// travels as `followRotation`.
engine::FollowSettings SlotFollowerGraphic::Settings() const {
    engine::FollowSettings settings;
    settings.followXYPosition = followXYPosition;
    settings.followZPosition = followZPosition;
    settings.followRotation = followSlotRotation;
    settings.followSkeletonFlip = followSkeletonFlip;
    settings.followLocalScale = followLocalScale;
    settings.followParentWorldScale = followParentWorldScale;
    settings.keepOriginScale = keepOriginScale;
    settings.maintainedAxisOrientation = maintainedAxisOrientation;
    return settings;
}

void SlotFollowerGraphic::UseSettings(const engine::FollowSettings& settings) {
    followXYPosition = settings.followXYPosition;
    followZPosition = settings.followZPosition;
    followSlotRotation = settings.followRotation;
    followSkeletonFlip = settings.followSkeletonFlip;
    followLocalScale = settings.followLocalScale;
    followParentWorldScale = settings.followParentWorldScale;
    keepOriginScale = settings.keepOriginScale;
    maintainedAxisOrientation = settings.maintainedAxisOrientation;
}

// The canvas is sought above the skeleton, not above the following object.
float SlotFollowerGraphic::UnitOfCanvas(engine::SkeletonGraphic& graphic) const {
    return engine::CanvasAbove(graphic.Owner()) ? graphic.pixelsPerUnit : kUnitsWithoutCanvas;
}

void SlotFollowerGraphic::OnLateUpdate() {
    auto* graphic = skeletonGraphic.TryGet();
    if (!valid || !graphic) {
        // Placement starts with the next late update, even if this call succeeds.
        Initialize();
        return;
    }
    const auto* slot = FollowedSlot();
    if (!slot) {
        // Tried again each frame, quietly: SetSlot has said once that the slot is missing.
        if (slotName.empty() || !FindSlot(slotName)) return;
        slot = FollowedSlot();
    }
    auto* rect = engine::ObjectCast<engine::RectTransform>(&GetTransform());
    if (!rect) return;

    const auto& bone = graphic->GetSkeleton()->Bones()[slot->data->bone];
    engine::FollowBone(*rect, *graphic, bone, Settings(), originScale, UnitOfCanvas(*graphic));

    // Only alpha is copied; label and image keep their own red, green and blue.
    if (followSlotColor) {
        CopyAlpha(TxtCmpt.TryGet(), slot->color.a);
        CopyAlpha(ImgCmpt.TryGet(), slot->color.a);
    }
}

}  // namespace host
