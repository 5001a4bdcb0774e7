#pragma once

#include "base/bytes.h"
#include "base/delegate.h"
#include "engine/content/asset_bundle.h"
#include "engine/gestures/touch_gestures.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite_renderer.h"
#include "host/core/event.h"
#include "host/core/ui_lua_event.h"
#include "host/foundation/script_handles.h"
#include "host/net/http/http_manager.h"
#include "host/presentation/ui/ui_animation.h"
#include "host/presentation/ui/ui_drag.h"
#include "host/presentation/ui/ui_touch_event.h"

#include <cstdint>
#include "host/presentation/objects/collider_event.h"

#include <memory>
#include <string>
#include <tuple>

namespace bindings {

/// The ray-cast answer handed to a script: whether something was hit, and what.
using RayCastCallback = base::Delegate<void(bool, engine::RaycastHit)>;

/// The delegate shapes that the host makes from script functions, in the order the host declares
/// them. The test of this list makes each one from a script function and calls it, so a shape the
/// binding layer cannot convert fails the build or that test.
struct HotfixedBind {
    using HostCallScript =
        std::tuple<base::Delegate<void(engine::Component*)>, base::Delegate<void(engine::PointerEventData&)>,
                   host::Custom::EventAction, base::Delegate<void(std::string)>,
                   base::Delegate<void(std::string, std::string)>,
                   base::Delegate<void(std::int32_t, std::string)>, base::Delegate<void(float, std::string)>,
                   base::Delegate<void(std::string, std::int32_t)>, base::Delegate<void(float)>,
                   base::Delegate<void(float, float)>, base::Delegate<void(std::int32_t)>,
                   base::Delegate<void(std::int32_t, std::int32_t)>, base::Delegate<void(std::int64_t)>,
                   base::Delegate<void(std::int64_t, std::int64_t)>,
                   base::Delegate<void(std::int32_t, std::string, std::string)>,
                   base::Delegate<void(std::int32_t, base::Bytes)>,
                   base::Delegate<void(std::int32_t, std::int32_t, base::Bytes)>,
                   base::Delegate<void(std::int32_t, std::int64_t, std::string, std::string)>,
                   base::Delegate<void(engine::SpriteRenderer*, std::int32_t)>,
                   base::Delegate<void(engine::Component*, std::int32_t)>,
                   base::Delegate<void(engine::Image*)>, base::Delegate<void(engine::RawImage*)>,
                   base::Delegate<void(engine::Sprite*)>, base::Delegate<void(engine::Texture2D*)>,
                   host::UILuaEvent::Action, base::Delegate<void(engine::AssetBundle*)>,
                   base::Delegate<void(engine::SceneObject*)>, host::HttpManager::JMSuccessCallBack,
                   host::HttpManager::JMFailedCallBack, host::UIDrag::LuaOnBeginDrag,
                   host::UITouchEvent::LuaOnPointerDownCallBack, host::UIAnimation::LuaAnimationCallBack,
                   engine::TouchGestures::Handler, base::Delegate<base::Vector2()>,
                   base::Delegate<void(base::Vector2)>, host::ColliderEvent::Callback, RayCastCallback>;

    /// Types of the same list that the scripts receive as values rather than call.
    using HostCallScriptTypes = std::tuple<engine::SequenceHandle>;
};

}  // namespace bindings
