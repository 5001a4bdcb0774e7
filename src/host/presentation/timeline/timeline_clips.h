#pragma once

#include "base/vector.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/clip_behaviour.h"
#include "engine/ui/sprite_renderer.h"

#include <cstdint>
#include <memory>

// The game's own timeline clips. Each asset's settings are copied into a fresh behaviour when a
// player builds its graph; a behaviour acts at most once per graph unless said otherwise.
// Missing callbacks or objects make a clip do nothing.

namespace host {

/// Hands `animationObj` to TimeLineControl's animated-object callback when the clip starts.
/// Without a callback nothing is marked, so a later start can still hand it over.
class TimeLineAnimationAsset : public engine::ClipAsset,
                               public std::enable_shared_from_this<TimeLineAnimationAsset> {
public:
    engine::Handle<engine::SceneObject> animationObj;
    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::SceneObject& owner) const override;
};

/// Deactivates `renderObj` when the clip starts, if `index` is one of TimeLineControl's special
/// indexes at that moment.
class TimelineGetGameObject : public engine::ClipAsset,
                              public std::enable_shared_from_this<TimelineGetGameObject> {
public:
    engine::Handle<engine::SceneObject> renderObj;
    std::int32_t index = 0;
    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::SceneObject& owner) const override;
};

/// Hands `spriteRender` and `index` to TimeLineControl's sprite-renderer callback when the clip
/// starts.
class TimeLineGetRendSprite : public engine::ClipAsset,
                              public std::enable_shared_from_this<TimeLineGetRendSprite> {
public:
    engine::Handle<engine::SpriteRenderer> spriteRender;
    std::int32_t index = 0;
    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::SceneObject& owner) const override;
};

/// Sets the game's time scale when the clip starts: `scaleValue` when `isOpen`, else 1. Tearing
/// the graph down sets it back to 1. A scale that is not a finite number counts as 1.
class TimeLineScaleTimeAsset : public engine::ClipAsset,
                               public std::enable_shared_from_this<TimeLineScaleTimeAsset> {
public:
    bool isOpen = false;
    float scaleValue = 1;
    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::SceneObject& owner) const override;
};

/// Runs the camera shake's configured steps when the clip starts.
class TimeLineShakeCamera : public engine::ClipAsset,
                            public std::enable_shared_from_this<TimeLineShakeCamera> {
public:
    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::SceneObject& owner) const override;
};

/// At every start of the graph, puts TimeLineControl's object of `index` under `parent` with this
/// local pose (rotation in Euler degrees). A pose that is not finite leaves the object alone.
class TimeLineLoadAsset : public engine::ClipAsset, public std::enable_shared_from_this<TimeLineLoadAsset> {
public:
    engine::Handle<engine::SceneObject> parent;
    base::Vector3 targetPos;
    base::Vector3 targetRotation;
    base::Vector3 scale{1, 1, 1};
    std::int32_t index = 0;
    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::SceneObject& owner) const override;
};

/// Hands `index` to TimeLineControl's pause callback when the clip starts: a point where the
/// scripts may pause the timeline.
class TimeLinePuseAsset : public engine::ClipAsset, public std::enable_shared_from_this<TimeLinePuseAsset> {
public:
    std::int32_t index = 0;
    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::SceneObject& owner) const override;
};

}  // namespace host
