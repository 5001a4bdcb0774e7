#pragma once

#include <array>
#include <string_view>

namespace bindings {

/// The engine types that the scripts call into, by the facility that lists them, as the scripts
/// name them. A test resolves every name in a fresh script environment, so a listed type that is
/// not bound fails it. (The delegates that the host makes from script functions are in
/// script_delegates.h.)
struct ScriptCallHostLists {
    /// The waits a script routine may yield.
    static constexpr std::array coroutine = {"Engine.WaitForSeconds",     "Engine.WaitForEndOfFrame",
                                             "Engine.WaitForFixedUpdate", "Engine.WaitForSecondsRealtime",
                                             "Engine.WaitUntil",          "Engine.WaitWhile"};
    /// The tweening facility.
    static constexpr std::array tweening = {
        "Engine.Tween",    "Engine.TweenHandle", "Engine.SequenceHandle", "Engine.Ease",
        "Engine.LoopType", "Engine.UpdateType",  "Engine.TweenLogLevel"};
    /// The virtual-camera rig. Its virtual cameras share no base class, so none is listed.
    static constexpr std::array cameraRig = {"Engine.VirtualCamera", "Engine.CameraTriggerAction",
                                             "Engine.DollyTrack",    "Engine.TargetGroup",
                                             "Engine.Lens",          "Engine.CameraBrain"};
    /// Touch gestures and the engine types their handlers meet.
    static constexpr std::array touch = {"Engine.TouchGestures", "Engine.CharacterInfo", "Engine.Font",
                                         "Engine.Rect",          "Engine.Animator",      "Engine.Camera",
                                         "Engine.RenderTexture"};
    static constexpr std::array navigation = {"Engine.NavMesh", "Engine.NavMeshAgent"};
    static constexpr std::array timeline = {"Engine.TimelinePlayer"};
};

}  // namespace bindings
