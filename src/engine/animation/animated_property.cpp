#include "engine/animation/animated_property.h"

#include "base/vector.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <memory>
#include <vector>

namespace engine {
namespace {

base::Vector3 AsVector(const AnimatedValue& value) {
    return {value[0], value[1], value[2]};
}

template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// The engine's own properties are there before anyone asks, so a reader never misses them.
std::vector<std::unique_ptr<AnimatedProperty>> BuiltIn() {
    std::vector<std::unique_ptr<AnimatedProperty>> list;
    const auto add = [&](AnimatedProperty property) {
        list.push_back(std::make_unique<AnimatedProperty>(std::move(property)));
    };
    add({"localPosition", 3, false, [](SceneObject& object, const AnimatedValue& value) {
             return Assign(object.GetTransform().localPosition, AsVector(value));
         }});
    add({"localScale", 3, false, [](SceneObject& object, const AnimatedValue& value) {
             return Assign(object.GetTransform().localScale, AsVector(value));
         }});
    add({"localEulerAngles", 3, false, [](SceneObject& object, const AnimatedValue& value) {
             return Assign(object.GetTransform().localRotation,
                           base::Quaternion::Euler(value[0], value[1], value[2]));
         }});
    add({"active", 1, true, [](SceneObject& object, const AnimatedValue& value) {
             const bool active = value[0] >= 0.5f;
             if (object.ActiveSelf() == active) return false;
             object.SetActive(active);
             return true;
         }});
    return list;
}

// Properties are few and looked up only while controllers are read; stable addresses let curves
// keep a pointer.
std::vector<std::unique_ptr<AnimatedProperty>>& Properties() {
    static auto properties = BuiltIn();
    return properties;
}

std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void AnimatedProperties::Add(AnimatedProperty property) {
    for (auto& existing : Properties())
        if (existing->name == property.name) {
            *existing = std::move(property);
            return;
        }
    Properties().push_back(std::make_unique<AnimatedProperty>(std::move(property)));
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view name) {
    for (const auto& property : Properties())
        if (property->name == name) return property.get();
    return nullptr;
}

void AnimatedProperties::SetChangeListener(std::function<void()> listener) {
    Listener() = std::move(listener);
}

void AnimatedProperties::NotifyChanged() {
    if (Listener()) Listener()();
}

}  // namespace engine
