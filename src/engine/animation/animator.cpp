#include "engine/animation/animator.h"

#include "base/log.h"
#include "engine/animation/animator_system.h"
#include "engine/scene/transform.h"

#include <algorithm>

namespace engine {
namespace {

const std::vector<std::shared_ptr<AnimationClip>> noClips;

// States without a clip still have a length, so that exit times work on them.
constexpr float emptyStateLength = 1;

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    values.clear();
    if (controller)
        for (const auto& parameter : controller->parameters)
            values.push_back({parameter.defaultBool, parameter.defaultInt, parameter.defaultFloat});
    warned.clear();
    targets.clear();
    Rewind();
}

const std::vector<std::shared_ptr<AnimationClip>>& Animator::Clips() const {
    return controller ? controller->clips : noClips;
}

void Animator::Rewind() {
    layers.clear();
    if (!controller) return;
    for (const auto& layer : controller->layers) layers.push_back({layer.defaultState, 0});
}

void Animator::Warn(const std::string& key, const std::string& message) {
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    base::log::Warning("animator of {}: {}", Owner().Name(), message);
}

int Animator::Parameter(const std::string& name, ParameterType type, bool triggerToo) {
    if (!controller) {
        Warn("", "it has no controller");
        return -1;
    }
    const int index = controller->FindParameter(name);
    if (index < 0) {
        Warn(name, fmt::format("there is no parameter \"{}\"", name));
        return -1;
    }
    const auto actual = controller->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type && !(triggerToo && actual == ParameterType::Trigger)) {
        Warn(name, fmt::format("parameter \"{}\" is of another type", name));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(const std::string& name) {
    if (const int i = Parameter(name, ParameterType::Trigger); i >= 0)
        values[static_cast<std::size_t>(i)].flag = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (const int i = Parameter(name, ParameterType::Trigger); i >= 0)
        values[static_cast<std::size_t>(i)].flag = false;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (const int i = Parameter(name, ParameterType::Bool); i >= 0)
        values[static_cast<std::size_t>(i)].flag = value;
}
void Animator::SetInteger(const std::string& name, std::int32_t value) {
    if (const int i = Parameter(name, ParameterType::Int); i >= 0)
        values[static_cast<std::size_t>(i)].integer = value;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (const int i = Parameter(name, ParameterType::Float); i >= 0)
        values[static_cast<std::size_t>(i)].number = value;
}
// A trigger reads as a bool: whether it is set and not yet used.
bool Animator::GetBool(const std::string& name) {
    const int i = Parameter(name, ParameterType::Bool, true);
    return i >= 0 && values[static_cast<std::size_t>(i)].flag;
}
std::int32_t Animator::GetInteger(const std::string& name) {
    const int i = Parameter(name, ParameterType::Int);
    return i >= 0 ? values[static_cast<std::size_t>(i)].integer : 0;
}
float Animator::GetFloat(const std::string& name) {
    const int i = Parameter(name, ParameterType::Float);
    return i >= 0 ? values[static_cast<std::size_t>(i)].number : 0;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!controller) {
        Warn("", "it has no controller");
        return;
    }
    if (layer < 0 || layer >= LayerCount()) {
        Warn(fmt::format("layer {}", layer), fmt::format("there is no layer {}", layer));
        return;
    }
    const auto& states = controller->layers[static_cast<std::size_t>(layer)];
    const int state = states.FindState(stateName);
    if (state < 0) {
        Warn("state " + stateName, fmt::format("layer {} has no state \"{}\"", layer, stateName));
        return;
    }
    auto& run = layers[static_cast<std::size_t>(layer)];
    run.state = state;
    run.time = std::max(0.0f, normalizedTime) * StateLength(states.states[static_cast<std::size_t>(state)]);
}

std::string Animator::CurrentStateName(int layer) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return "";
    const auto& run = layers[static_cast<std::size_t>(layer)];
    return controller->layers[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(run.state)]
        .name;
}

bool Animator::IsCurrentState(int layer, std::string_view stateName) const {
    return controller && layer >= 0 && layer < LayerCount() && CurrentStateName(layer) == stateName;
}

float Animator::NormalizedTime(int layer) const {
    return CurrentStateInfo(layer).normalizedTime;
}

AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return {};
    const auto& run = layers[static_cast<std::size_t>(layer)];
    const auto& state =
        controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)];
    const float length = StateLength(state);
    return {state.name, length > 0 ? run.time / length : 1.0f, length, state.speed};
}

float Animator::StateLength(const AnimatorState& state) const {
    if (state.clip < 0) return emptyStateLength;
    return controller->clips[static_cast<std::size_t>(state.clip)]->length;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const auto& parameter = controller->parameters[static_cast<std::size_t>(condition.parameter)];
    const auto& value = values[static_cast<std::size_t>(condition.parameter)];
    if (condition.mode == ConditionMode::If) return value.flag;
    if (condition.mode == ConditionMode::IfNot) return !value.flag;
    // Ints compare as doubles, which hold every 32-bit value exactly.
    const double number =
        parameter.type == ParameterType::Int ? value.integer : static_cast<double>(value.number);
    switch (condition.mode) {
        case ConditionMode::Greater:
            return number > condition.threshold;
        case ConditionMode::Less:
            return number < condition.threshold;
        case ConditionMode::Equals:
            return number == condition.threshold;
        case ConditionMode::NotEqual:
            return number != condition.threshold;
        default:
            return false;
    }
}

const AnimatorTransition* Animator::Choose(const AnimatorLayer& layer, const Run& run) const {
    const auto& state = layer.states[static_cast<std::size_t>(run.state)];
    const float length = StateLength(state);
    const float normalized = length > 0 ? run.time / length : 1.0f;
    const auto ready = [&](const AnimatorTransition& transition) {
        if (transition.exitTime && normalized < *transition.exitTime) return false;
        return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                           [&](const AnimatorCondition& condition) { return Holds(condition); });
    };
    for (const auto& transition : layer.anyState)
        if (transition.destination != run.state && ready(transition)) return &transition;
    for (const auto& transition : state.transitions)
        if (ready(transition)) return &transition;
    return nullptr;
}

void Animator::Take(const AnimatorTransition& transition, Run& run) {
    for (const auto& condition : transition.conditions)
        if (controller->parameters[static_cast<std::size_t>(condition.parameter)].type ==
            ParameterType::Trigger)
            values[static_cast<std::size_t>(condition.parameter)].flag = false;
    run.state = transition.destination;
    run.time = 0;
}

SceneObject* Animator::Target(const std::string& path) {
    if (path.empty()) return &Owner();
    // Paths are resolved once and kept until the tree's shape changes anywhere.
    if (targetsVersion != Transform::HierarchyVersion()) {
        targets.clear();
        targetsVersion = Transform::HierarchyVersion();
    }
    auto found = targets.find(path);
    if (found == targets.end()) {
        const Transform* transform = GetTransform().Find(path);
        found = targets.emplace(path, Handle<SceneObject>(transform ? &transform->Owner() : nullptr)).first;
    }
    return found->second.TryGet();
}

bool Animator::Write(const AnimatorState& state, float time) {
    if (state.clip < 0) return false;
    const auto& clip = *controller->clips[static_cast<std::size_t>(state.clip)];
    const float local = clip.LocalTime(time);
    bool changed = false;
    for (const auto& curve : clip.curves) {
        // A curve whose object is missing is skipped, as editors' animators do.
        if (auto* target = Target(curve.path))
            changed = curve.property->write(*target, curve.Sample(local)) || changed;
    }
    return changed;
}

bool Animator::Advance(float seconds) {
    if (!controller) return false;
    const float step = seconds * speed;
    bool changed = false;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const auto& layer = controller->layers[i];
        auto& run = layers[i];
        run.time = std::max(0.0f, run.time + step * layer.states[static_cast<std::size_t>(run.state)].speed);
        if (const auto* transition = Choose(layer, run)) Take(*transition, run);
        changed = Write(layer.states[static_cast<std::size_t>(run.state)], run.time) || changed;
        // Writing an active flag may have disabled this animator, which rewound it.
        if (!IsActiveAndEnabled()) break;
    }
    return changed;
}

void Animator::OnEnable() {
    AnimatorSystem::Current().Add(*this);
}

void Animator::OnDisable() {
    if (auto* system = AnimatorSystem::Existing()) system->Remove(*this);
    Rewind();
    if (!controller) return;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (controller->parameters[i].type == ParameterType::Trigger) values[i].flag = false;
}

}  // namespace engine
