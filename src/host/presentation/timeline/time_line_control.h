#pragma once

#include "base/delegate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite_renderer.h"

#include <cstdint>
#include <map>
#include <vector>

namespace host {

/// Where the scripts and the custom timeline clips meet: callbacks, objects and special indexes
/// that the scripts put in and the clips read while a timeline plays. Its state lasts for the
/// process until Clear(). Main thread only.
class TimeLineControl {
public:
    using PauseCallback = base::Delegate<void(std::int32_t)>;
    using SpriteRenderCallback = base::Delegate<void(engine::SpriteRenderer&, std::int32_t)>;
    using AnimObjCallback = base::Delegate<void(engine::SceneObject&)>;

    /// Indexes whose objects the hide clip hides; duplicates are kept.
    static void SetSpcialIndex(std::int32_t index);
    static std::vector<std::int32_t>& GetSpcialIndex();

    static void SetAnimObjCallback(AnimObjCallback callback);
    static AnimObjCallback GetAnimObjCallback();

    /// Sets or replaces the object of that index; from then on the registry owns it, and Clear()
    /// destroys it.
    static void SetTagetGameObject(std::int32_t index, engine::SceneObject* object);
    /// The object of that index, or nullptr (also once it has been destroyed elsewhere).
    static engine::SceneObject* GetTargetGameObjet(std::int32_t index = 0);

    static void SetTimeLinePuseCallback(PauseCallback callback);
    static PauseCallback GetTimeLinePuseCallback();
    static void RegisterTimeLineCallback(SpriteRenderCallback callback);
    static SpriteRenderCallback GetTimelineSpriteRenderCallback();

    /// Runs the configured shake of the camera-shake component, when there is one.
    static void DoCameraShake();

    /// Destroys every object handed in, and forgets the pause and sprite-renderer callbacks. The
    /// special indexes and the animated-object callback stay.
    static void Clear();
};

}  // namespace host
