#include "engine/skeleton/skeleton_components.h"

#include "engine/content/component_registry.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_renderer.h"

namespace engine {
namespace {

// The data asset is no declared field (assets have no place in a template's JSON), so a copy
// takes it from its original once the tree is complete, before the copy is activated.
template <class T>
void RegisterWithAsset() {
    RegisterComponent<T>();
    auto kind = *ComponentRegistry::Find(T::StaticType());
    kind.resolve = [](Component& copy, const Component* original, const ReferenceMap&) {
        if (original) static_cast<const T*>(original)->CopyReferencesTo(static_cast<T&>(copy));
    };
    ComponentRegistry::Add(std::move(kind));
}

}  // namespace

void RegisterSkeletonComponents() {
    RegisterWithAsset<SkeletonGraphic>();
    RegisterWithAsset<SkeletonRenderer>();
    RegisterComponent<BoneFollower>();
    RegisterSkeletonAssets();
}

}  // namespace engine
