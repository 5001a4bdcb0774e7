#pragma once

#include <array>
#include <string_view>

namespace bindings {

// The engine types that each facility lists for the scripts, as the scripts name them. A test
// resolves every name in a fresh script environment, so a listed type that is not bound fails it.
// (The delegates that the host makes from script functions are HotfixedBind, in
// script_delegates.h.)

/// Routines: the scripts hand the host resumable functions, which run as routines, and yield the
/// engine's waits from them.
struct HotfixedCoroutine {
    static constexpr std::array coroutine_host_call_script_list = {"Engine.Routine"};
    static constexpr std::array coroutine_script_call_host_list = {
        "Engine.WaitForSeconds",         "Engine.WaitForEndOfFrame", "Engine.WaitForFixedUpdate",
        "Engine.WaitForSecondsRealtime", "Engine.WaitUntil",         "Engine.WaitWhile"};
};

/// The tweening facility.
struct HotfixedDotween {
    static constexpr std::array dotween_script_call_host_list = {
        "Engine.Tween",    "Engine.TweenHandle", "Engine.SequenceHandle", "Engine.Ease",
        "Engine.LoopType", "Engine.UpdateType",  "Engine.TweenLogLevel"};
};

/// The virtual-camera rig. Its virtual cameras share no base class, so none is listed.
struct HotfixedCinemachine {
    static constexpr std::array cinemachine_script_call_host_list = {
        "Engine.VirtualCamera", "Engine.CameraTriggerAction", "Engine.DollyTrack", "Engine.TargetGroup",
        "Engine.Lens",          "Engine.CameraBrain"};
};

/// Touch gestures and the engine types their handlers meet.
struct HotfixedEasyTouch {
    static constexpr std::array easyTouch_script_call_host_list = {
        "Engine.TouchGestures", "Engine.CharacterInfo", "Engine.Font",         "Engine.Rect",
        "Engine.Animator",      "Engine.Camera",        "Engine.RenderTexture"};
};

struct HotfixedNavMesh {
    static constexpr std::array navmesh_script_call_host_list = {"Engine.NavMesh", "Engine.NavMeshAgent"};
};

struct HotfixedPlayableDirector {
    static constexpr std::array HotfixedPlayable_script_call_host_list = {"Engine.TimelinePlayer"};
};

}  // namespace bindings
