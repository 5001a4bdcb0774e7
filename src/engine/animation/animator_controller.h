#pragma once

#include "base/json.h"
#include "engine/animation/animation_clip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ParameterType : std::uint8_t { Trigger, Bool, Int, Float };

/// A named input of the state machine. A trigger is a flag that the transition which uses it
/// clears.
struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    bool defaultBool = false;
    std::int32_t defaultInt = 0;
    float defaultFloat = 0;
};

/// `If` holds for a set trigger or a true bool, `IfNot` for a false bool; the comparisons hold
/// for an int or float parameter against `threshold` (an int compares exactly).
enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    double threshold = 0;
};

/// A switch to `destination` when every condition holds and, with an exit time, once the
/// state's normalized time has reached it. The switch is instant: states do not blend.
struct AnimatorTransition {
    int destination = 0;  // index into the layer's states
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
};

class PlacedBehaviour;

/// A behaviour that the controller file places on a state: the JSON it was read from, kept so
/// that a copy writes it back, and what makes each animator its own instance.
struct BehaviourPlacement {
    base::Json json;
    std::function<std::shared_ptr<PlacedBehaviour>()> make;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1 for a state that animates nothing
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    std::vector<BehaviourPlacement> behaviours;
};

/// A state machine of its own; later layers write over what earlier ones wrote.
struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    /// Tried before the current state's own transitions, from any state but their destination.
    std::vector<AnimatorTransition> anyState;

    /// The index of the state of that name, or -1.
    int FindState(std::string_view stateName) const;
};

/// The shared, read-only description that animators run: parameters, clips and layers. Every
/// index inside it is valid; the reader makes sure of that.
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::vector<AnimatorLayer> layers;

    /// The index of the parameter of that name, or -1.
    int FindParameter(std::string_view name) const;

    /// Reads the JSON form (see docs/animation.md). Every fault (a missing or mistyped member, an
    /// unknown member, state, parameter, clip, property or behaviour kind, keys out of order) is a
    /// FormatError that names the member, starting with `where`. Behaviour kinds must be registered
    /// (PlacedBehaviourKinds) before.
    static std::shared_ptr<const AnimatorController> FromJson(const base::Json& json, std::string_view where);
    /// The JSON form again, for copies of the component.
    base::Json ToJson() const;
};

}  // namespace engine
