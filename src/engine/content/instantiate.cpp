#include "engine/content/instantiate.h"

#include "base/log.h"
#include "engine/content/component_registry.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

SceneObject& Copy(const SceneObject& original, Transform* parent, bool top) {
    auto* copy = SceneObject::Create(top ? original.Name() + "(Clone)" : original.Name());
    copy->SetActive(false);
    auto& transform = copy->GetTransform();
    if (parent) transform.SetParent(parent, false);
    original.GetTransform().CopyFieldsTo(transform);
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
    }
    for (auto* child : original.GetTransform().Children()) {
        auto& childCopy = Copy(child->Owner(), &transform, false);
        childCopy.SetActive(child->Owner().ActiveSelf());
    }
    return *copy;
}

}  // namespace

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    auto& copy = Copy(original, parent, true);
    copy.SetActive(original.ActiveSelf());
    return copy;
}

}  // namespace engine
