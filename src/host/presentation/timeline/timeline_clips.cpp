/*
 * Turns timeline clip assets into the behaviours that act while a timeline runs. Each
 * CreateBehaviour copies the asset's settings into a new behaviour, which then acts from its play,
 * graph-start or destroy hook. Several of them fetch their callback, object or index list from
 * TimeLineControl at that moment, so what scripts set after creation still counts. The isPlay
 * flags limit an effect to once per behaviour, and a newly created behaviour starts afresh.
 */
#include "host/presentation/timeline/timeline_clips.h"

#include "engine/app/runtime.h"
#include "host/presentation/timeline/time_line_control.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

using engine::ClipBehaviour;
using engine::Handle;
using engine::SceneObject;

class TimeLineAnimationTrack : public ClipBehaviour {
public:
    explicit TimeLineAnimationTrack(Handle<SceneObject> object) : animationObj(object) {}
    void OnBehaviourPlay() override {
        const auto callback = TimeLineControl::GetAnimObjCallback();
        auto* object = animationObj.TryGet();
        // A missing callback or object leaves isPlay unset, so a later play of the same behaviour
        // can still succeed.
        if (!callback || isPlay || !object) return;
        // Set before the call, so the callback cannot run a second time if it makes this clip play
        // again.
        isPlay = true;
        callback(*object);
    }

private:
    Handle<SceneObject> animationObj;
    bool isPlay = false;
};

// One behaviour serves two clips: built from a scene object it hides that object when its index
// is special; built from a sprite renderer it hands the renderer to the scripts.
class TimeLineSpriteRenderTrack : public ClipBehaviour {
public:
    TimeLineSpriteRenderTrack(Handle<SceneObject> object, std::int32_t index)
        : renderObj(object), index(index), hides(true) {}
    // Leaves hides at its default of false, which sends OnBehaviourPlay to HandOver.
    TimeLineSpriteRenderTrack(Handle<engine::SpriteRenderer> renderer, std::int32_t index)
        : spriteRender(renderer), index(index) {}
    void OnBehaviourPlay() override {
        if (hides)
            Hide();
        else
            HandOver();
    }

private:
    void Hide() {
        if (isPlay) return;
        // The first play settles the matter even when nothing gets hidden. With special indexes 2
        // and 5, a clip of index 5 hides its object; one of index 3 does not, and adding 3
        // afterwards has no effect on this behaviour.
        isPlay = true;
        const auto& special = TimeLineControl::GetSpcialIndex();
        if (std::find(special.begin(), special.end(), index) == special.end()) return;
        if (auto* object = renderObj.TryGet()) object->SetActive(false);
    }
    void HandOver() {
        const auto callback = TimeLineControl::GetTimelineSpriteRenderCallback();
        auto* renderer = spriteRender.TryGet();
        if (!callback || isPlay || !renderer) return;
        callback(*renderer, index);
        // Set after the call, so a callback that throws leaves the clip free to try again on its
        // next play.
        isPlay = true;
    }

    Handle<SceneObject> renderObj;
    Handle<engine::SpriteRenderer> spriteRender;
    std::int32_t index;
    bool hides = false;
    bool isPlay = false;
};

// NaN and infinities become 1, while other values pass unchanged: 0.5 stays 0.5 and 0 stays 0.
// Without a runtime the call does nothing, which matters when a playable is destroyed after the
// runtime has gone.
void SetTimeScale(float value) {
    if (engine::Runtime::Exists())
        engine::Runtime::Current().SetTimeScale(std::isfinite(value) ? value : 1.0f);
}

// On its first play sets the global time scale to scaleValue, or to 1 when isOpen is false.
class TimeLineScaleTimeTrack : public ClipBehaviour {
public:
    TimeLineScaleTimeTrack(bool isOpen, float scaleValue) : isOpen(isOpen), scaleValue(scaleValue) {}
    void OnBehaviourPlay() override {
        if (isPlay) return;
        isPlay = true;
        SetTimeScale(isOpen ? scaleValue : 1.0f);
    }
    // Goes back to 1, not to the scale in force before the clip, and does so even if the clip
    // never played.
    void OnPlayableDestroy() override { SetTimeScale(1); }

private:
    bool isOpen;
    bool isPlay = false;
    float scaleValue;
};

class TimeLineShakeCameraTrack : public ClipBehaviour {
public:
    void OnBehaviourPlay() override {
        if (isPlay) return;
        isPlay = true;
        TimeLineControl::DoCameraShake();
    }

private:
    bool isPlay = false;
};

// One NaN or infinite component is enough to reject the whole vector.
bool Finite(base::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Places the object registered under index beneath the parent with the configured pose. It copies
// the asset's values, so it does not depend on the asset afterwards.
class TimeLineLoadTrack : public ClipBehaviour {
public:
    explicit TimeLineLoadTrack(const TimeLineLoadAsset& asset)
        : parent(asset.parent),
          initPos(asset.targetPos),
          initRotation(asset.targetRotation),
          targetScale(asset.scale),
          index(asset.index) {}
    // Runs at graph start and has no isPlay guard, so every start looks the object up again and
    // reapplies the pose. The object must be registered by then.
    void OnGraphStart() override {
        target = TimeLineControl::GetTargetGameObjet(index);
        auto* object = target.TryGet();
        auto* under = parent.TryGet();
        // All checks come before the first change, so a missing object or a bad value leaves the
        // target where it was.
        if (!object || !under || !Finite(initPos) || !Finite(initRotation) || !Finite(targetScale)) return;
        auto& transform = object->GetTransform();
        // With false the world pose is not preserved; the local values are overwritten just below
        // anyway.
        transform.SetParent(&under->GetTransform(), false);
        transform.localPosition = initPos;
        transform.localRotation = base::Quaternion::Euler(initRotation.x, initRotation.y, initRotation.z);
        transform.localScale = targetScale;
        // Comes last, once all three pose fields written directly above hold their new values.
        transform.PoseWritten();
    }

private:
    Handle<SceneObject> parent;
    Handle<SceneObject> target;
    base::Vector3 initPos, initRotation, targetScale;
    std::int32_t index;
};

class TimeLinePuseTrack : public ClipBehaviour {
public:
    explicit TimeLinePuseTrack(std::int32_t index) : index(index) {}
    void OnBehaviourPlay() override {
        const auto callback = TimeLineControl::GetTimeLinePuseCallback();
        // Without a callback the clip is not used up, so a later play can still report its index.
        if (!callback || isPlay) return;
        callback(index);
        isPlay = true;
    }

private:
    std::int32_t index;
    bool isPlay = false;
};

}  // namespace

std::unique_ptr<ClipBehaviour> TimeLineAnimationAsset::CreateBehaviour(SceneObject&) const {
    return std::make_unique<TimeLineAnimationTrack>(animationObj);
}
// The handle's type picks the constructor: a scene object here gives the hiding form, the sprite
// renderer below gives the hand-over form.
std::unique_ptr<ClipBehaviour> TimelineGetGameObject::CreateBehaviour(SceneObject&) const {
    return std::make_unique<TimeLineSpriteRenderTrack>(renderObj, index);
}
std::unique_ptr<ClipBehaviour> TimeLineGetRendSprite::CreateBehaviour(SceneObject&) const {
    return std::make_unique<TimeLineSpriteRenderTrack>(spriteRender, index);
}
std::unique_ptr<ClipBehaviour> TimeLineScaleTimeAsset::CreateBehaviour(SceneObject&) const {
    return std::make_unique<TimeLineScaleTimeTrack>(isOpen, scaleValue);
}
std::unique_ptr<ClipBehaviour> TimeLineShakeCamera::CreateBehaviour(SceneObject&) const {
    return std::make_unique<TimeLineShakeCameraTrack>();
}
std::unique_ptr<ClipBehaviour> TimeLineLoadAsset::CreateBehaviour(SceneObject&) const {
    return std::make_unique<TimeLineLoadTrack>(*this);
}
std::unique_ptr<ClipBehaviour> TimeLinePuseAsset::CreateBehaviour(SceneObject&) const {
    return std::make_unique<TimeLinePuseTrack>(index);
}

}  // namespace host
