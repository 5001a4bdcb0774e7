#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace host {

/// Makes a UI object (a label, an image, an effect) follow one slot of a UI skeleton in every late
/// update: the slot's bone gives position, rotation and scale, and the slot's alpha carries over
/// to the object's label and image. It does nothing on an object without a rect transform.
/// Skeleton units are taken as 100 UI units unless the skeleton sits under a canvas, where the
/// skeleton's own pixels per unit apply.
class SlotFollowerGraphic : public engine::Component {
public:
    REELHOST_OBJECT(SlotFollowerGraphic, engine::Component)

    engine::SkeletonGraphic* SkeletonGraphic() const { return skeletonGraphic.TryGet(); }
    /// Stores the skeleton and initialises at once.
    void SetSkeletonGraphic(engine::SkeletonGraphic* value);
    /// Stores the skeleton only; the next late update initialises.
    void AssignSkeletonGraphic(engine::SkeletonGraphic* value) { skeletonGraphic = value; }

    /// Follows the named slot. A name the skeleton lacks is logged and answers false: no slot is
    /// followed then, `slotName` keeps the name it had, and the late update looks that one up
    /// again each frame.
    bool SetSlot(const std::string& name);
    /// Finds the object's label and image, takes its scale as `originScale`, checks the skeleton.
    void Initialize();
    bool Valid() const { return valid; }
    /// The followed skeleton's transform, found by the last initialisation; nullptr before.
    engine::Transform* SkeletonTransform() const { return skeletonTransform.TryGet(); }
    bool SkeletonTransformIsParent() const { return skeletonTransformIsParent; }
    /// nullptr until a slot has been found.
    const engine::Slot* FollowedSlot();
    /// The follow flags below as the bone placement takes them, and the other way round.
    engine::FollowSettings Settings() const;
    void UseSettings(const engine::FollowSettings& settings);

    bool initializeOnAwake = true;
    std::string slotName;
    bool keepOriginScale = true;
    base::Vector3 originScale{1, 1, 1};
    bool followSlotColor = true;
    bool followSlotRotation = true;
    bool followSkeletonFlip = true;
    bool followLocalScale = false;
    bool followParentWorldScale = false;
    bool followXYPosition = true;
    bool followZPosition = true;
    /// 1 the x axis, 2 the y axis: which keeps its orientation under a flip when
    /// followSkeletonFlip is off.
    std::int32_t maintainedAxisOrientation = 1;

    engine::Handle<engine::Label> TxtCmpt;
    engine::Handle<engine::Image> ImgCmpt;

    void OnCreate() override;
    void OnLateUpdate() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::LateUpdate); }

    static auto Fields() {
        using S = SlotFollowerGraphic;
        return std::tuple{base::Field{"initializeOnAwake", &S::initializeOnAwake},
                          base::Field{"slotName", &S::slotName},
                          base::Field{"keepOriginScale", &S::keepOriginScale},
                          base::Field{"originScale", &S::originScale},
                          base::Field{"followSlotColor", &S::followSlotColor},
                          base::Field{"followSlotRotation", &S::followSlotRotation},
                          base::Field{"followSkeletonFlip", &S::followSkeletonFlip},
                          base::Field{"followLocalScale", &S::followLocalScale},
                          base::Field{"followParentWorldScale", &S::followParentWorldScale},
                          base::Field{"followXYPosition", &S::followXYPosition},
                          base::Field{"followZPosition", &S::followZPosition},
                          base::Field{"maintainedAxisOrientation", &S::maintainedAxisOrientation}};
    }

private:
    engine::Slot* FindSlot(const std::string& name);
    float UnitOfCanvas(engine::SkeletonGraphic& graphic) const;

    engine::Handle<engine::SkeletonGraphic> skeletonGraphic;
    // The slot is kept by index together with the data it indexes, so that new data given to the
    // skeleton makes the follower look the slot up again rather than hold a stale one.
    std::int32_t slotIndex = -1;
    const engine::SkeletonData* slotData = nullptr;
    engine::Handle<engine::Transform> skeletonTransform;
    bool skeletonTransformIsParent = false;
    bool valid = false;
};

}  // namespace host
