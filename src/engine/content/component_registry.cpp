#include "engine/content/component_registry.h"

#include <vector>

namespace engine {

static std::vector<ComponentKind>& Kinds() {
    static std::vector<ComponentKind> kinds;
    return kinds;
}

void ComponentRegistry::Add(ComponentKind kind) {
    auto& kinds = Kinds();
    for (auto& existing : kinds)
        if (existing.name == kind.name) {
            existing = std::move(kind);
            return;
        }
    kinds.push_back(std::move(kind));
}

const ComponentKind* ComponentRegistry::Find(std::string_view name) {
    for (const auto& kind : Kinds())
        if (kind.name == name) return &kind;
    return nullptr;
}

const ComponentKind* ComponentRegistry::Find(const ObjectType& type) {
    for (const auto& kind : Kinds())
        if (kind.type == &type) return &kind;
    return nullptr;
}

}  // namespace engine
