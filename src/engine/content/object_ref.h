#pragma once

#include "base/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {

/// How references inside a copied tree find their targets: originals map to their copies, and a
/// path is looked up from the root of the tree.
struct ReferenceMap {
    const SceneObject* root = nullptr;
    /// Original object id (index) to its copy; empty after reading a template.
    std::unordered_map<std::uint32_t, SceneObject*> copies;

    SceneObject* CopyOf(const SceneObject& original) const {
        const auto found = copies.find(original.Id().index);
        return found == copies.end() ? nullptr : found->second;
    }
};

/// A field that refers to another object of the same template (a button's target graphic, a
/// scroll view's content), by the path of child names from the template's root: "." is the root,
/// "Frame/Title" a descendant. Templates write it as {"path": "Frame/Title"}. The reader resolves
/// it once the whole tree exists; a copy points into its own tree when the target was inside the
/// copied tree, and at the same object otherwise. T is SceneObject or a component type.
template <class T>
struct ObjectRef {
    std::string path;
    Handle<T> target;

    static auto Fields() { return std::tuple{base::Field{"path", &ObjectRef::path}}; }

    T* Get() const { return target.TryGet(); }
    void Set(T* value) { target = Handle<T>(value); }

    /// Points this copy's reference where `original` pointed, or resolves the path when there is
    /// no original (a freshly read template).
    void Resolve(const ObjectRef* original, const ReferenceMap& map) {
        if (original && original->target.TryGet()) {
            T* was = original->target.TryGet();
            SceneObject* copy = map.CopyOf(OwnerObject(*was));
            target = Handle<T>(copy ? Pick(*copy) : was);
            return;
        }
        if (path.empty() || !map.root) return;
        const Transform* found =
            path == "." ? &map.root->GetTransform() : map.root->GetTransform().Find(path);
        target = Handle<T>(found ? Pick(found->Owner()) : nullptr);
    }

private:
    static const SceneObject& OwnerObject(const T& object) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return object;
        } else {
            return object.Owner();
        }
    }
    static T* Pick(SceneObject& object) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return &object;
        } else {
            return object.GetComponent<T>();
        }
    }
};

template <class T>
struct IsObjectRef : std::false_type {};
template <class T>
struct IsObjectRef<ObjectRef<T>> : std::true_type {};
template <class T>
struct IsObjectRefList : std::false_type {};
template <class T>
struct IsObjectRefList<std::vector<ObjectRef<T>>> : std::true_type {};

/// Resolves every ObjectRef among T's declared fields; `original` is the component copied from,
/// or nullptr.
template <class T>
void ResolveObjectRefs(T& copy, const T* original, const ReferenceMap& map) {
    if constexpr (base::HasFields<T>) {
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        auto& member = copy.*(field.member);
                        using Member = std::decay_t<decltype(member)>;
                        if constexpr (IsObjectRef<Member>::value) {
                            member.Resolve(original ? &(original->*(field.member)) : nullptr, map);
                        } else if constexpr (IsObjectRefList<Member>::value) {
                            // A list of references (way points): each resolves like a single one.
                            const auto* was = original ? &(original->*(field.member)) : nullptr;
                            for (std::size_t i = 0; i < member.size(); ++i)
                                member[i].Resolve(was && i < was->size() ? &(*was)[i] : nullptr, map);
                        }
                    }(),
                    ...);
            },
            T::Fields());
    }
}

}  // namespace engine
