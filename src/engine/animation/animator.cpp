#include "engine/animation/animator.h"

#include "base/log.h"
#include "engine/animation/animator_system.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    ++generation;
    PlaceBehaviours();
    Rewind();
}

void Animator::PlaceBehaviours() {
    std::erase_if(behaviours, [](const Attached& attached) { return attached.placed; });
    placed.clear();
    if (!controller) return;
    for (std::size_t layer = 0; layer < controller->layers.size(); ++layer)
        for (const auto& state : controller->layers[layer].states)
            for (const auto& placement : state.behaviours) {
                auto instance = placement.make();
                // The calls hold the instance, so that one which replaces the controller or
                // destroys the animator still finishes on a live object.
                StateBehaviour calls{
                    [instance](Animator& animator, const AnimatorStateInfo& info, std::int32_t at) {
                        instance->OnStateEnter(animator, info, at);
                    },
                    [instance](Animator& animator, const AnimatorStateInfo& info, std::int32_t at) {
                        instance->OnStateUpdate(animator, info, at);
                    },
                    [instance](Animator& animator, const AnimatorStateInfo& info, std::int32_t at) {
                        instance->OnStateExit(animator, info, at);
                    }};
                behaviours.push_back({state.name, static_cast<int>(layer), std::move(calls), true});
                placed.push_back(std::move(instance));
            }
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
    if (run.entered && run.leaving < 0) run.leaving = run.state;
    run.entered = false;
    run.fresh = true;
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
    run.fresh = true;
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

void Animator::AddStateBehaviour(const std::string& stateName, StateBehaviour behaviour, int layer) {
    behaviours.push_back({stateName, layer, std::move(behaviour)});
}

void Animator::ClearStateBehaviours() {
    std::erase_if(behaviours, [](const Attached& attached) { return !attached.placed; });
}

void Animator::AddEventListener(EventListener listener) {
    eventListeners.push_back(std::move(listener));
}

void Animator::RemoveEventListener(const EventListener& listener) {
    const auto found = std::find(eventListeners.begin(), eventListeners.end(), listener);
    if (found != eventListeners.end()) eventListeners.erase(found);
}

bool Animator::Running(const Handle<Animator>& self, std::uint64_t generation) {
    const Animator* animator = self.TryGet();
    return animator && animator->generation == generation && !animator->IsDestroying() &&
           animator->IsActiveAndEnabled();
}

bool Animator::Notify(std::size_t layer, int state, float time, Moment moment) {
    if (behaviours.empty()) return true;
    const auto& described = controller->layers[layer].states[static_cast<std::size_t>(state)];
    std::vector<StateBehaviour::Callback> calls;
    for (const auto& attached : behaviours) {
        if (attached.layer != static_cast<int>(layer) || attached.stateName != described.name) continue;
        const auto& behaviour = attached.behaviour;
        const auto& call = moment == Moment::Enter    ? behaviour.onStateEnter
                           : moment == Moment::Update ? behaviour.onStateUpdate
                                                      : behaviour.onStateExit;
        if (call) calls.push_back(call);
    }
    if (calls.empty()) return true;
    const float length = StateLength(described);
    const AnimatorStateInfo info{described.name, length > 0 ? time / length : 1.0f, length, described.speed};
    const Handle<Animator> self(*this);
    const auto before = generation;
    for (const auto& call : calls) {
        try {
            call(*this, info, static_cast<std::int32_t>(layer));
        } catch (const std::exception& e) {
            base::log::Error("animator state behaviour of \"{}\" failed: {}", info.name, e.what());
        }
        if (!Running(self, before)) return false;
    }
    return true;
}

bool Animator::FireEvents(std::size_t layer, float before, float after) {
    auto& run = layers[layer];
    const bool fromStart = std::exchange(run.fresh, false);
    const auto& state = controller->layers[layer].states[static_cast<std::size_t>(run.state)];
    if (state.clip < 0 || eventListeners.empty()) return true;
    const auto keep = controller->clips[static_cast<std::size_t>(state.clip)];
    const auto& clip = *keep;
    if (clip.events.empty()) return true;

    // The windows of clip time that this step passed: one, or two when a looping clip wrapped.
    std::vector<std::pair<float, float>> windows;
    bool lowerIncluded = fromStart;
    if (clip.loop && clip.length > 0) {
        const float startCycle = std::floor(before / clip.length), endCycle = std::floor(after / clip.length);
        const float from = before - startCycle * clip.length, to = after - endCycle * clip.length;
        if (startCycle == endCycle) {
            windows.emplace_back(from, to);
        } else {
            // More than a whole pass in one step still calls each event of it once.
            windows.emplace_back(from, clip.length);
            windows.emplace_back(-1.0f, to);
        }
    } else {
        windows.emplace_back(std::min(before, clip.length), std::min(after, clip.length));
    }
    std::vector<AnimationEvent> due;
    for (const auto& [from, to] : windows) {
        for (const auto& event : clip.events)
            if ((event.time > from || (lowerIncluded && event.time == from)) && event.time <= to)
                due.push_back(event);
        lowerIncluded = false;
    }
    if (due.empty()) return true;

    const Handle<Animator> self(*this);
    const auto generationBefore = generation;
    const auto listeners = eventListeners;
    for (const auto& event : due)
        for (const auto& listener : listeners) {
            try {
                listener(event);
            } catch (const std::exception& e) {
                base::log::Error("animation event \"{}\" failed: {}", event.functionName, e.what());
            }
            if (!Running(self, generationBefore)) return false;
        }
    return true;
}

bool Animator::AdvanceLayer(std::size_t index, float step, bool& changed) {
    // Callbacks may replace the controller; this one stays alive until the step is over.
    const auto keep = controller;
    const auto& layer = keep->layers[index];
    if (const int left = std::exchange(layers[index].leaving, -1); left >= 0)
        if (!Notify(index, left, 0, Moment::Exit)) return false;
    if (!layers[index].entered) {
        layers[index].entered = true;
        if (!Notify(index, layers[index].state, layers[index].time, Moment::Enter)) return false;
    }

    auto& run = layers[index];
    const auto& state = layer.states[static_cast<std::size_t>(run.state)];
    const float before = run.time;
    run.time = std::max(0.0f, run.time + step * state.speed);
    if (!FireEvents(index, before, layers[index].time)) return false;
    if (!Notify(index, layers[index].state, layers[index].time, Moment::Update)) return false;

    auto& now = layers[index];
    if (const auto* transition = Choose(layer, now)) {
        const int left = now.state;
        const float leftAt = now.time;
        Take(*transition, now);
        now.entered = true;
        if (!Notify(index, left, leftAt, Moment::Exit)) return false;
        if (!Notify(index, layers[index].state, 0, Moment::Enter)) return false;
    }
    const auto& shown = layers[index];
    changed = Write(layer.states[static_cast<std::size_t>(shown.state)], shown.time) || changed;
    return true;
}

bool Animator::Advance(float seconds) {
    if (!controller) return false;
    const float step = seconds * speed;
    bool changed = false;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // A callback that destroyed or disabled the animator ends the step here.
        if (!AdvanceLayer(i, step, changed)) return changed;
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
