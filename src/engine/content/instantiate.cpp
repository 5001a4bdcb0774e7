#include "engine/content/instantiate.h"

#include "base/log.h"
#include "engine/content/component_registry.h"
#include "engine/scene/scene_object.h"

#include <vector>

namespace engine {
namespace {

struct Copied {
    const Component* original;
    Component* copy;
    const ComponentKind* kind;
};

SceneObject& Copy(const SceneObject& original, Transform* parent, bool top, ReferenceMap& map,
                  std::vector<Copied>& copied) {
    auto* copy = SceneObject::Create(top ? original.Name() + "(Clone)" : original.Name());
    map.copies[original.Id().index] = copy;
    // Held inactive while it is built, so that no component wakes before the whole tree and its
    // references are in place; it takes the original's flag once the tree is done.
    copy->SetActive(false);
    if (parent) copy->GetTransform().SetParent(parent, false);
    const auto& originalTransform = original.GetTransform();
    if (&originalTransform.Type() != &Transform::StaticType()) {
        // A derived transform (a UI rectangle) is copied by its declared fields like a component.
        if (const auto* kind = ComponentRegistry::Find(originalTransform.Type())) {
            auto& added = kind->add(*copy);
            kind->read(added, kind->write(originalTransform), originalTransform.Type().name);
            copied.push_back({&originalTransform, &added, kind});
        }
    }
    auto& transform = copy->GetTransform();
    originalTransform.Transform::CopyFieldsTo(transform);
    copy->layer = original.layer;
    copy->tag = original.tag;
    for (auto* component : original.Components()) {
        if (component->Is<Transform>() || component->IsDestroying()) continue;
        const auto* kind = ComponentRegistry::Find(component->Type());
        if (!kind) {
            base::log::Error("{} of {} cannot be copied: its type is not registered", component->Type().name,
                             original.Name());
            continue;
        }
        auto& added = kind->add(*copy);
        kind->read(added, kind->write(*component), component->Type().name);
        added.SetEnabled(component->Enabled());
        copied.push_back({component, &added, kind});
    }
    for (auto* child : original.GetTransform().Children()) {
        auto& childCopy = Copy(child->Owner(), &transform, false, map, copied);
        childCopy.SetActive(child->Owner().ActiveSelf());
    }
    return *copy;
}

}  // namespace

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    ReferenceMap map;
    std::vector<Copied> copied;
    auto& copy = Copy(original, parent, true, map, copied);
    map.root = &copy;
    for (const auto& [from, to, kind] : copied) kind->resolve(*to, from, map);
    copy.SetActive(original.ActiveSelf());
    return copy;
}

}  // namespace engine
