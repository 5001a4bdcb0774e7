#pragma once

#include "base/error.h"
#include "base/json.h"
#include "base/record_json.h"
#include "engine/content/object_ref.h"
#include "engine/scene/scene_object.h"

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// What the content readers and cloning know of a component type: its name in templates, how to
/// add it, and how its declared fields map to JSON.
struct ComponentKind {
    std::string name;
    const ObjectType* type = nullptr;
    std::function<Component&(SceneObject&)> add;
    std::function<void(Component&, const base::Json&, std::string_view where)> read;
    std::function<base::Json(const Component&)> write;
    /// Points the component's object references into its tree once the tree is complete;
    /// `original` is the component it was copied from, or nullptr after a read.
    std::function<void(Component&, const Component* original, const ReferenceMap&)> resolve;
};

/// The component types that templates and scenes may name.
class ComponentRegistry {
public:
    static void Add(ComponentKind kind);
    static const ComponentKind* Find(std::string_view name);
    static const ComponentKind* Find(const ObjectType& type);
};

/// Registers T under its type name; T's declared fields (a static `Fields()`) are read from and
/// written to templates, then checked by T's `CheckFields()` where it has one (throwing
/// ArgumentError for a value its setters would refuse). A T derived from Transform replaces the object's
/// transform when added.
template <class T>
void RegisterComponent() {
    ComponentKind kind;
    kind.name = std::string(T::StaticType().name);
    kind.type = &T::StaticType();
    if constexpr (std::is_base_of_v<Transform, T>) {
        kind.add = [](SceneObject& object) -> Component& { return object.UseTransform<T>(); };
    } else {
        kind.add = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
    }
    kind.resolve = [](Component& copy, const Component* original, const ReferenceMap& map) {
        ResolveObjectRefs(static_cast<T&>(copy), static_cast<const T*>(original), map);
    };
    if constexpr (base::HasFields<T>) {
        kind.read = [](Component& component, const base::Json& json, std::string_view where) {
            base::FromJson(json, static_cast<T&>(component), where);
            // A type whose setters refuse some values checks what the template gave it.
            if constexpr (requires(T & checked) { checked.CheckFields(); }) {
                try {
                    static_cast<T&>(component).CheckFields();
                } catch (const base::ArgumentError& e) {
                    throw base::FormatError(fmt::format("{}: {}", where, e.what()));
                }
            }
        };
        kind.write = [](const Component& component) {
            return base::ToJson(static_cast<const T&>(component));
        };
    } else {
        kind.read = [](Component&, const base::Json&, std::string_view) {};
        kind.write = [](const Component&) { return base::Json::object(); };
    }
    ComponentRegistry::Add(std::move(kind));
}

}  // namespace engine
