#pragma once

#include "base/delegate.h"
#include "base/fields.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/placed_behaviour.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Where a layer of an animator is, as scripts ask for it.
struct AnimatorStateInfo {
    std::string name;
    /// Seconds played over the clip's length (1 s for a state without a clip): 1 at the end of
    /// the first pass, more after it.
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;

    bool IsName(const std::string& stateName) const { return name == stateName; }
};

class Animator;

/// Calls for one state of one layer: when it is entered, on every animation step in it, and when
/// it is left. Empty ones are skipped.
struct StateBehaviour {
    using Callback = base::Delegate<void(Animator&, const AnimatorStateInfo&, std::int32_t)>;
    Callback onStateEnter, onStateUpdate, onStateExit;
};

/// Runs a controller's state machine on its object: each frame's animation stage moves every
/// layer on by the scaled frame time times `speed` and the state's speed, takes at most one
/// transition per layer, and writes the current state's clip onto the objects its curves name.
///
/// Parameters are set by name. A name the controller lacks, or a setter of the wrong type, is
/// logged once per name as a warning and otherwise ignored, so that a script's typo does not
/// stop its frame. Disabling the animator returns its layers to their default states and clears
/// its triggers; other parameters keep their values.
///
/// State behaviours and clip-event listeners may destroy the animator or its object, disable it
/// or change its controller; the animation step then ends there. One that throws is logged.
class Animator : public Component {
public:
    REELHOST_OBJECT(Animator, Component)

    float speed = 1;

    /// The controller to run; nullptr leaves the objects as they are. Parameters take their
    /// defaults and layers their default states. The behaviours it places on its states are
    /// made afresh for this animator, replacing those of the previous controller.
    void SetController(std::shared_ptr<const AnimatorController> value);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    bool HasController() const { return controller != nullptr; }
    /// The controller's clips; empty without one.
    const std::vector<std::shared_ptr<AnimationClip>>& Clips() const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, std::int32_t value);
    void SetFloat(const std::string& name, float value);
    bool GetBool(const std::string& name);
    std::int32_t GetInteger(const std::string& name);
    float GetFloat(const std::string& name);

    /// Jumps to the state at `normalizedTime` of its clip, from the next animation stage on.
    /// An unknown state or layer is a warning.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0);
    int LayerCount() const { return static_cast<int>(layers.size()); }
    /// "" without a controller or outside the layers.
    std::string CurrentStateName(int layer = 0) const;
    bool IsCurrentState(int layer, std::string_view stateName) const;
    float NormalizedTime(int layer = 0) const;
    AnimatorStateInfo CurrentStateInfo(int layer = 0) const;

    /// Attaches callbacks to the state of that name on that layer; a name the controller lacks is
    /// kept, for a controller set later.
    void AddStateBehaviour(const std::string& stateName, StateBehaviour behaviour, int layer = 0);
    /// Removes those added with AddStateBehaviour; the ones the controller places stay.
    void ClearStateBehaviours();
    /// This animator's instances of the behaviours its controller places, state by state in
    /// layer order.
    const std::vector<std::shared_ptr<PlacedBehaviour>>& PlacedBehaviours() const { return placed; }

    using EventListener = base::Delegate<void(const AnimationEvent&)>;
    /// Called for each event of the current state's clip that the animation step passes.
    void AddEventListener(EventListener listener);
    /// Removes the first occurrence of that listener.
    void RemoveEventListener(const EventListener& listener);

    /// Moves every layer on by `seconds` of the owner's time (before `speed`) and writes the
    /// pose; true when that changed anything. The animation stage calls it.
    bool Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    static auto Fields() { return std::tuple{base::Field{"speed", &Animator::speed}}; }

private:
    struct Value {
        bool flag = false;
        std::int32_t integer = 0;
        float number = 0;
    };
    struct Run {
        int state = 0;
        float time = 0;        // seconds in the state, by the state's speed
        bool entered = false;  // the enter calls of `state` have been made
        int leaving = -1;      // a state left by Play whose exit calls are still owed
        bool fresh = true;     // no step yet in `state`, so its events at the start are still due
    };
    struct Attached {
        std::string stateName;
        int layer = 0;
        StateBehaviour behaviour;
        bool placed = false;  // wired to one of `placed`, and gone with its controller
    };
    enum class Moment { Enter, Update, Exit };

    /// The parameter's index when it exists with that type; otherwise warns once and gives -1.
    int Parameter(const std::string& name, ParameterType type, bool triggerToo = false);
    void Warn(const std::string& key, const std::string& message);
    void Rewind();
    void PlaceBehaviours();
    bool Holds(const AnimatorCondition& condition) const;
    const AnimatorTransition* Choose(const AnimatorLayer& layer, const Run& run) const;
    void Take(const AnimatorTransition& transition, Run& run);
    float StateLength(const AnimatorState& state) const;
    bool Write(const AnimatorState& state, float time);
    SceneObject* Target(const std::string& path);
    /// Makes the calls; false when the animator is gone, disabled or has a new controller.
    bool Notify(std::size_t layer, int state, float time, Moment moment);
    bool FireEvents(std::size_t layer, float before, float after);
    static bool Running(const Handle<Animator>& self, std::uint64_t generation);
    /// The advance of one layer; false when a callback ended the step.
    bool AdvanceLayer(std::size_t layer, float step, bool& changed);

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Value> values;
    std::vector<Run> layers;
    std::vector<std::string> warned;
    std::unordered_map<std::string, Handle<SceneObject>> targets;
    std::uint64_t targetsVersion = 0;
    std::vector<Attached> behaviours;
    std::vector<std::shared_ptr<PlacedBehaviour>> placed;
    std::vector<EventListener> eventListeners;
    // Grows with every new controller, so that a callback's change is noticed.
    std::uint64_t generation = 0;
};

}  // namespace engine
