// The JSON form of animator controllers: reading with every fault named, and writing back.
#include "base/error.h"
#include "base/record_json.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/placed_behaviour.h"

#include <fmt/core.h>

#include <algorithm>
#include <initializer_list>

namespace engine {
namespace {

using base::Json;

using base::FailAt;
using base::OptionalMember;
using base::RequiredMember;
using base::RequireKnownMembers;

// Gives a reference into `json`, so the result must not outlive it. An absent optional member
// gives the shared static empty array, which lets callers loop without a check. `required` only
// asks that the member exists: a present `[]` passes, and callers that need an element test for it
// themselves.
const Json& List(const Json& json, std::string_view where, const char* name, bool required) {
    static const Json empty = Json::array();
    const auto found = json.find(name);
    if (found == json.end()) {
        if (required) FailAt(where, fmt::format("needs \"{}\"", name));
        return empty;
    }
    if (!found->is_array()) FailAt(fmt::format("{}.{}", where, name), "must be an array");
    return *found;
}

// One table for both directions, so that reading and writing agree on the spelling. A new
// ParameterType needs its row here, or TypeName writes "?" for it; the message in ReadParameter
// lists the names by hand.
constexpr std::pair<std::string_view, ParameterType> parameterTypes[] = {
    {"trigger", ParameterType::Trigger},
    {"bool", ParameterType::Bool},
    {"int", ParameterType::Int},
    {"float", ParameterType::Float},
};

std::string_view TypeName(ParameterType type) {
    for (const auto& [name, value] : parameterTypes)
        if (value == type) return name;
    return "?";
}

// Reads at most the one default that fits the type; the fields for the other types keep false or
// zero. That the name is not taken yet is tested by FromJson, which holds the other parameters.
AnimatorParameter ReadParameter(const Json& json, const std::string& where) {
    RequireKnownMembers(json, where, {"name", "type", "default"});
    AnimatorParameter parameter;
    parameter.name = RequiredMember<std::string>(json, where, "name");
    const auto type = RequiredMember<std::string>(json, where, "type");
    const auto found = std::find_if(std::begin(parameterTypes), std::end(parameterTypes),
                                    [&](const auto& entry) { return entry.first == type; });
    if (found == std::end(parameterTypes))
        FailAt(where + ".type", "must be \"trigger\", \"bool\", \"int\" or \"float\"");
    parameter.type = found->second;
    switch (parameter.type) {
        case ParameterType::Trigger:
            if (json.contains("default")) FailAt(where + ".default", "is not for a trigger");
            break;
        case ParameterType::Bool:
            parameter.defaultBool = OptionalMember(json, where, "default", false);
            break;
        case ParameterType::Int:
            parameter.defaultInt = OptionalMember<std::int32_t>(json, where, "default", 0);
            break;
        case ParameterType::Float:
            parameter.defaultFloat = OptionalMember(json, where, "default", 0.0f);
            break;
    }
    return parameter;
}

// Brings three JSON shapes into one AnimatedValue: a bool, stored as 1 or 0 in the first
// component, a single number in the same place, or a vector over three components. `stepped` is
// tested first, so such a property takes a bool whatever its width. WriteValue makes the same
// choice in the same order.
AnimatedValue ReadValue(const Json& json, const AnimatedProperty& property, const std::string& where) {
    AnimatedValue value{};
    if (property.stepped) {
        bool flag = false;
        base::FromJson(json, flag, where);
        value[0] = flag ? 1.0f : 0.0f;
    } else if (property.width == 1) {
        base::FromJson(json, value[0], where);
    } else {
        base::Vector3 vector;
        base::FromJson(json, vector, where);
        value = {vector.x, vector.y, vector.z};
    }
    return value;
}

// The property is looked up before the keys, since its `stepped` and `width` decide how ReadValue
// takes each value. The curve keeps the pointer, and ToJson goes through it for the name and the
// value's shape, so the property must outlive the clip.
AnimationCurve ReadCurve(const Json& json, const std::string& where) {
    RequireKnownMembers(json, where, {"path", "property", "keys"});
    AnimationCurve curve;
    curve.path = OptionalMember<std::string>(json, where, "path", "");
    const auto propertyName = RequiredMember<std::string>(json, where, "property");
    curve.property = AnimatedProperties::Find(propertyName);
    if (!curve.property)
        FailAt(where + ".property", fmt::format("names the unknown property \"{}\"", propertyName));
    const auto& keys = List(json, where, "keys", true);
    // ReadClip relies on this: it calls `keys.back()` on each curve, which is undefined for an
    // empty vector.
    if (keys.empty()) FailAt(where + ".keys", "needs at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto at = fmt::format("{}.keys[{}]", where, i);
        RequireKnownMembers(keys[i], at, {"time", "value"});
        Keyframe key;
        key.time = RequiredMember<float>(keys[i], at, "time");
        if (!keys[i].contains("value")) FailAt(at, "needs \"value\"");
        key.value = ReadValue(keys[i]["value"], *curve.property, at + ".value");
        // Equal times pass: keys at 0, 1 and 1 are accepted, while 0, 1 and 0.5 are not. Comparing
        // with the last key is enough, as those before it are already in order.
        if (!curve.keys.empty() && key.time < curve.keys.back().time)
            FailAt(at + ".time", "is before the key ahead of it");
        curve.keys.push_back(key);
    }
    return curve;
}

std::shared_ptr<AnimationClip> ReadClip(const Json& json, const std::string& where) {
    RequireKnownMembers(json, where, {"name", "length", "loop", "curves", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = RequiredMember<std::string>(json, where, "name");
    clip->loop = OptionalMember(json, where, "loop", false);
    const auto& curves = List(json, where, "curves", false);
    // Keys are in order, so a curve's last key is its latest: curves ending at 0.5 and 2 give 2.
    // Starting from 0 gives a clip without curves the length 0, and keeps curves with only
    // negative key times from deriving a negative one.
    float lastKey = 0;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        clip->curves.push_back(ReadCurve(curves[i], fmt::format("{}.curves[{}]", where, i)));
        lastKey = std::max(lastKey, clip->curves.back().keys.back().time);
    }
    // Without a length the clip ends at its last key, as editors save it.
    clip->length = OptionalMember(json, where, "length", lastKey);
    if (clip->length < 0) FailAt(where + ".length", "must not be negative");
    const auto& events = List(json, where, "events", false);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto at = fmt::format("{}.events[{}]", where, i);
        RequireKnownMembers(events[i], at,
                            {"time", "functionName", "stringParameter", "floatParameter", "intParameter"});
        AnimationEvent event;
        event.time = RequiredMember<float>(events[i], at, "time");
        // Both ends count as inside: with a length of 2, events at 0 and at 2 pass. The length
        // must be settled before this. The negated form also refuses a NaN time, for which every
        // comparison is false.
        if (!(event.time >= 0 && event.time <= clip->length))
            FailAt(at + ".time", "must lie within the clip");
        if (!clip->events.empty() && event.time < clip->events.back().time)
            FailAt(at + ".time", "is out of order");
        event.functionName = RequiredMember<std::string>(events[i], at, "functionName");
        event.stringParameter = OptionalMember<std::string>(events[i], at, "stringParameter", "");
        event.floatParameter = OptionalMember(events[i], at, "floatParameter", 0.0f);
        event.intParameter = OptionalMember<std::int32_t>(events[i], at, "intParameter", 0);
        clip->events.push_back(std::move(event));
    }
    return clip;
}

// Resolves the name to an index and turns the comparison into a mode that suits the parameter's
// type. The controller is still being built, but its parameters must be complete by now. Triggers
// and bools end up as If or IfNot; only ints and floats use `threshold`.
AnimatorCondition ReadCondition(const Json& json, const std::string& where,
                                const AnimatorController& controller) {
    RequireKnownMembers(json, where, {"parameter", "equals", "notEquals", "greater", "less"});
    const auto name = RequiredMember<std::string>(json, where, "parameter");
    AnimatorCondition condition;
    condition.parameter = controller.FindParameter(name);
    if (condition.parameter < 0)
        FailAt(where + ".parameter", fmt::format("names the unknown parameter \"{}\"", name));
    const auto type = controller.parameters[static_cast<std::size_t>(condition.parameter)].type;

    constexpr std::pair<const char*, ConditionMode> comparisons[] = {
        {"equals", ConditionMode::Equals},
        {"notEquals", ConditionMode::NotEqual},
        {"greater", ConditionMode::Greater},
        {"less", ConditionMode::Less},
    };
    const char* used = nullptr;
    // `used` holds the one comparison found, for the error on a second one and as the key to its
    // value; it stays null when the parameter is named alone. "greater" together with "less" is
    // refused, so a range takes two conditions on the same parameter.
    for (const auto& [member, mode] : comparisons) {
        if (!json.contains(member)) continue;
        if (used) FailAt(where, fmt::format("has both \"{}\" and \"{}\"", used, member));
        used = member;
        condition.mode = mode;
    }
    const auto at = used ? fmt::format("{}.{}", where, used) : where;
    switch (type) {
        case ParameterType::Trigger:
            if (used) FailAt(at, "cannot compare a trigger: name it alone");
            condition.mode = ConditionMode::If;
            break;
        case ParameterType::Bool: {
            if (!used) {
                condition.mode = ConditionMode::If;
                break;
            }
            if (condition.mode == ConditionMode::Greater || condition.mode == ConditionMode::Less)
                FailAt(at, "cannot order a bool: use \"equals\" or \"notEquals\"");
            bool flag = false;
            base::FromJson(json[used], flag, at);
            // Four forms fold into two modes: equals true and notEquals false want a true bool,
            // the other two a false one. For notEquals false the bracket is false, false == false
            // gives true, and the mode becomes If.
            const bool wantTrue = (condition.mode == ConditionMode::Equals) == flag;
            condition.mode = wantTrue ? ConditionMode::If : ConditionMode::IfNot;
            break;
        }
        case ParameterType::Int: {
            if (!used) FailAt(where, "needs \"equals\", \"notEquals\", \"greater\" or \"less\" for an int");
            std::int32_t threshold = 0;
            base::FromJson(json[used], threshold, at);
            // A double holds every 32-bit integer exactly, so a threshold of 2147483647 is kept
            // without rounding; a float could not hold it.
            condition.threshold = threshold;
            break;
        }
        case ParameterType::Float: {
            if (!used) FailAt(where, "needs \"equals\", \"notEquals\", \"greater\" or \"less\" for a float");
            float threshold = 0;
            base::FromJson(json[used], threshold, at);
            // Read as a float and then widened, which keeps the value: a threshold of 0.1 is the
            // same number as 0.1f, whereas 0.1 read straight into the double would differ from it
            // slightly.
            condition.threshold = threshold;
            break;
        }
    }
    return condition;
}

// The destination is looked up in `layer` alone, so a transition cannot lead into another layer; a
// state may name itself. The entries of `anyState` pass through here too and meet the same checks.
AnimatorTransition ReadTransition(const Json& json, const std::string& where,
                                  const AnimatorController& controller, const AnimatorLayer& layer) {
    RequireKnownMembers(json, where, {"to", "conditions", "exitTime"});
    AnimatorTransition transition;
    const auto to = RequiredMember<std::string>(json, where, "to");
    transition.destination = layer.FindState(to);
    if (transition.destination < 0) FailAt(where + ".to", fmt::format("names the unknown state \"{}\"", to));
    const auto& conditions = List(json, where, "conditions", false);
    for (std::size_t i = 0; i < conditions.size(); ++i)
        transition.conditions.push_back(
            ReadCondition(conditions[i], fmt::format("{}.conditions[{}]", where, i), controller));
    // An absent exit time stays nullopt instead of becoming 0, because the check below tells the
    // two apart: an exit time of 0 without conditions is accepted, no exit time without conditions
    // is not.
    if (json.contains("exitTime")) transition.exitTime = RequiredMember<float>(json, where, "exitTime");
    // Such a transition would fire on every frame.
    if (transition.conditions.empty() && !transition.exitTime)
        FailAt(where, "needs conditions or an exit time");
    return transition;
}

// No list of known members is checked here, as they differ by kind: the whole object goes to the
// kind's `read`, which gives the function that makes the instances. A copy of the JSON is stored
// beside it, since ToJson could not rebuild the members from that function.
BehaviourPlacement ReadPlacement(const Json& json, const std::string& where) {
    if (!json.is_object()) FailAt(where, "must be an object");
    const auto type = RequiredMember<std::string>(json, where, "type");
    const auto* kind = PlacedBehaviourKinds::Find(type);
    if (!kind) FailAt(where + ".type", fmt::format("names the unknown behaviour \"{}\"", type));
    return {json, kind->read(json, where)};
}

// Goes over `states` twice. The first pass adds exactly one state per element or throws, so
// `layer.states[i]` and `states[i]` are the same state when the second pass attaches the
// transitions. The controller's clips must be complete, because a state's clip becomes an index
// into them.
AnimatorLayer ReadLayer(const Json& json, const std::string& where, const AnimatorController& controller) {
    RequireKnownMembers(json, where, {"name", "defaultState", "states", "anyState"});
    AnimatorLayer layer;
    layer.name = OptionalMember<std::string>(json, where, "name", "Base Layer");
    const auto& states = List(json, where, "states", true);
    if (states.empty()) FailAt(where + ".states", "needs at least one state");
    // Names first: transitions may point at states further down.
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto at = fmt::format("{}.states[{}]", where, i);
        RequireKnownMembers(states[i], at, {"name", "clip", "speed", "transitions", "behaviours"});
        AnimatorState state;
        state.name = RequiredMember<std::string>(states[i], at, "name");
        // Tested before the state is added, so that it does not find itself. Names must be unique
        // because transitions and `defaultState` refer to states by name, and FindState would
        // never reach the second of two.
        if (layer.FindState(state.name) >= 0)
            FailAt(at + ".name", fmt::format("repeats the state \"{}\"", state.name));
        state.speed = OptionalMember(states[i], at, "speed", 1.0f);
        if (states[i].contains("clip")) {
            const auto clip = RequiredMember<std::string>(states[i], at, "clip");
            const auto found = std::find_if(controller.clips.begin(), controller.clips.end(),
                                            [&](const auto& c) { return c->name == clip; });
            if (found == controller.clips.end())
                FailAt(at + ".clip", fmt::format("names the unknown clip \"{}\"", clip));
            state.clip = static_cast<int>(found - controller.clips.begin());
        }
        const auto& behaviours = List(states[i], at, "behaviours", false);
        for (std::size_t b = 0; b < behaviours.size(); ++b)
            state.behaviours.push_back(ReadPlacement(behaviours[b], fmt::format("{}.behaviours[{}]", at, b)));
        layer.states.push_back(std::move(state));
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto at = fmt::format("{}.states[{}]", where, i);
        const auto& transitions = List(states[i], at, "transitions", false);
        for (std::size_t t = 0; t < transitions.size(); ++t)
            layer.states[i].transitions.push_back(
                ReadTransition(transitions[t], fmt::format("{}.transitions[{}]", at, t), controller, layer));
    }
    const auto& anyState = List(json, where, "anyState", false);
    for (std::size_t t = 0; t < anyState.size(); ++t)
        layer.anyState.push_back(
            ReadTransition(anyState[t], fmt::format("{}.anyState[{}]", where, t), controller, layer));
    // Without the member the index stays 0, the first state, which exists because an empty list
    // was refused above.
    if (json.contains("defaultState")) {
        const auto name = RequiredMember<std::string>(json, where, "defaultState");
        layer.defaultState = layer.FindState(name);
        if (layer.defaultState < 0)
            FailAt(where + ".defaultState", fmt::format("names the unknown state \"{}\"", name));
    }
    return layer;
}

// The 0.5 lies midway between the 1 and 0 that ReadValue stores for a stepped property, so 1
// becomes true and 0 false.
Json WriteValue(const AnimatedValue& value, const AnimatedProperty& property) {
    if (property.stepped) return value[0] >= 0.5f;
    if (property.width == 1) return value[0];
    return Json::array({value[0], value[1], value[2]});
}

// Turns indexes back into names without range checks, counting on the reader to have made them
// valid. The wording of a condition may change while its meaning stays: a bool read as notEquals
// true is IfNot and is written as equals false.
Json WriteTransition(const AnimatorTransition& transition, const AnimatorController& controller,
                     const AnimatorLayer& layer) {
    Json json = {{"to", layer.states[static_cast<std::size_t>(transition.destination)].name}};
    Json conditions = Json::array();
    for (const auto& condition : transition.conditions) {
        const auto& parameter = controller.parameters[static_cast<std::size_t>(condition.parameter)];
        Json item = {{"parameter", parameter.name}};
        // `threshold` is a double for both types, so the cast decides the kind of JSON number: an
        // int threshold of 3 is written as 3, not 3.0. Neither cast loses anything on a threshold
        // from the reader, which took it from an int32 or a float.
        const auto number = [&]() -> Json {
            if (parameter.type == ParameterType::Int) return static_cast<std::int32_t>(condition.threshold);
            return static_cast<float>(condition.threshold);
        };
        switch (condition.mode) {
            // Nothing is added, since a name alone is read back as If. For a trigger this is the
            // only form the reader accepts.
            case ConditionMode::If:
                break;
            case ConditionMode::IfNot:
                item["equals"] = false;
                break;
            case ConditionMode::Greater:
                item["greater"] = number();
                break;
            case ConditionMode::Less:
                item["less"] = number();
                break;
            case ConditionMode::Equals:
                item["equals"] = number();
                break;
            case ConditionMode::NotEqual:
                item["notEquals"] = number();
                break;
        }
        conditions.push_back(std::move(item));
    }
    if (!conditions.empty()) json["conditions"] = std::move(conditions);
    if (transition.exitTime) json["exitTime"] = *transition.exitTime;
    return json;
}

}  // namespace

// A linear search for an exact match, case included. ReadLayer already calls it while the layer is
// filling, when it sees just the states added so far.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Reads in order of dependence, whatever the order in the JSON: conditions refer to parameters and
// states to clips, so both lists are finished before the first layer. A fault throws and drops the
// half-built controller, so the caller never gets a partial one. Once returned it is const, which
// lets animators share it.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json,
                                                                       std::string_view where) {
    const std::string at(where);
    RequireKnownMembers(json, at, {"parameters", "clips", "layers"});
    auto controller = std::make_shared<AnimatorController>();
    const auto& parameters = List(json, at, "parameters", false);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        auto parameter = ReadParameter(parameters[i], fmt::format("{}.parameters[{}]", at, i));
        if (controller->FindParameter(parameter.name) >= 0)
            FailAt(fmt::format("{}.parameters[{}].name", at, i),
                   fmt::format("repeats the parameter \"{}\"", parameter.name));
        controller->parameters.push_back(std::move(parameter));
    }
    const auto& clips = List(json, at, "clips", false);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        auto clip = ReadClip(clips[i], fmt::format("{}.clips[{}]", at, i));
        // States refer to clips by name, and the search in ReadLayer takes the first match, so a
        // second clip of the same name could never be reached.
        for (const auto& other : controller->clips)
            if (other->name == clip->name)
                FailAt(fmt::format("{}.clips[{}].name", at, i),
                       fmt::format("repeats the clip \"{}\"", clip->name));
        controller->clips.push_back(std::move(clip));
    }
    const auto& layers = List(json, at, "layers", true);
    if (layers.empty()) FailAt(at + ".layers", "needs at least one layer");
    for (std::size_t i = 0; i < layers.size(); ++i)
        controller->layers.push_back(ReadLayer(layers[i], fmt::format("{}.layers[{}]", at, i), *controller));
    return controller;
}

// Writes the form that FromJson reads. Members the source left out may come back filled in: a clip
// read without "length", whose last key is at 2, is written with a length of 2.
Json AnimatorController::ToJson() const {
    Json json = Json::object();
    Json parameterList = Json::array();
    for (const auto& parameter : parameters) {
        Json item = {{"name", parameter.name}, {"type", TypeName(parameter.type)}};
        // A trigger matches none of these three and gets no "default", which ReadParameter would
        // refuse.
        if (parameter.type == ParameterType::Bool) item["default"] = parameter.defaultBool;
        if (parameter.type == ParameterType::Int) item["default"] = parameter.defaultInt;
        if (parameter.type == ParameterType::Float) item["default"] = parameter.defaultFloat;
        parameterList.push_back(std::move(item));
    }
    json["parameters"] = std::move(parameterList);
    Json clipList = Json::array();
    for (const auto& clip : clips) {
        Json curves = Json::array();
        for (const auto& curve : clip->curves) {
            Json keys = Json::array();
            for (const auto& key : curve.keys)
                keys.push_back({{"time", key.time}, {"value", WriteValue(key.value, *curve.property)}});
            curves.push_back(
                {{"path", curve.path}, {"property", curve.property->name}, {"keys", std::move(keys)}});
        }
        Json events = Json::array();
        for (const auto& event : clip->events)
            events.push_back({{"time", event.time},
                              {"functionName", event.functionName},
                              {"stringParameter", event.stringParameter},
                              {"floatParameter", event.floatParameter},
                              {"intParameter", event.intParameter}});
        clipList.push_back({{"name", clip->name},
                            {"length", clip->length},
                            {"loop", clip->loop},
                            {"curves", std::move(curves)},
                            {"events", std::move(events)}});
    }
    json["clips"] = std::move(clipList);
    Json layerList = Json::array();
    for (const auto& layer : layers) {
        Json states = Json::array();
        for (const auto& state : layer.states) {
            Json item = {{"name", state.name}, {"speed", state.speed}};
            // A state with clip -1 has no name to write; leaving the member out makes the reader
            // arrive at -1 again.
            if (state.clip >= 0) item["clip"] = clips[static_cast<std::size_t>(state.clip)]->name;
            Json transitions = Json::array();
            for (const auto& transition : state.transitions)
                transitions.push_back(WriteTransition(transition, *this, layer));
            item["transitions"] = std::move(transitions);
            if (!state.behaviours.empty()) {
                Json behaviours = Json::array();
                // The stored JSON goes back as it was read, "type" included, so this code needs no
                // knowledge of a kind's own members.
                for (const auto& placement : state.behaviours) behaviours.push_back(placement.json);
                item["behaviours"] = std::move(behaviours);
            }
            states.push_back(std::move(item));
        }
        Json anyState = Json::array();
        for (const auto& transition : layer.anyState)
            anyState.push_back(WriteTransition(transition, *this, layer));
        // The default state is written by name even when the source left it to be the first. The
        // index needs no check here, since the reader refuses a layer without states.
        layerList.push_back(
            {{"name", layer.name},
             {"defaultState", layer.states[static_cast<std::size_t>(layer.defaultState)].name},
             {"states", std::move(states)},
             {"anyState", std::move(anyState)}});
    }
    json["layers"] = std::move(layerList);
    return json;
}

}  // namespace engine
