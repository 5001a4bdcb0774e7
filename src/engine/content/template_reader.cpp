#include "engine/content/template_reader.h"

#include "base/error.h"
#include "base/record_json.h"
#include "engine/app/runtime.h"
#include "engine/content/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <fmt/core.h>

namespace engine {
namespace {

void Check(const base::Json& json, std::string_view where) {
    if (!json.is_object()) throw base::FormatError(fmt::format("{} must be an object", where));
    static const char* known[] = {"name",     "active", "layer",      "tag",     "position",
                                  "rotation", "scale",  "components", "children"};
    for (const auto& [key, value] : json.items()) {
        bool found = false;
        for (const auto* name : known) found = found || key == name;
        if (!found) throw base::FormatError(fmt::format("{} has the unknown member \"{}\"", where, key));
    }
}

void Fill(SceneObject& object, const base::Json& json, std::string_view where, bool asTemplate,
          Transform* parent, bool* deferActive);

// Builds one object with its subtree. The object is made inactive first, so that no component
// wakes up before the whole tree and every field is in place.
SceneObject& Build(const base::Json& json, std::string_view where, bool asTemplate, Transform* parent,
                   bool* deferActive = nullptr) {
    Check(json, where);
    std::string name = "Object";
    if (json.contains("name")) base::FromJson(json["name"], name, fmt::format("{}.name", where));
    SceneObject* object = asTemplate ? SceneObject::CreateTemplate(name) : SceneObject::Create(name);
    try {
        Fill(*object, json, where, asTemplate, parent, deferActive);
    } catch (...) {
        // A failed read must not leave half a tree behind.
        if (!parent) Runtime::Current().DestroyNow(object);
        throw;
    }
    return *object;
}

void Fill(SceneObject& objectRef, const base::Json& json, std::string_view where, bool asTemplate,
          Transform* parent, bool* deferActive) {
    SceneObject* object = &objectRef;
    object->SetActive(false);
    if (parent) object->GetTransform().SetParent(parent, false);
    auto& transform = object->GetTransform();
    if (json.contains("position"))
        base::FromJson(json["position"], transform.localPosition, fmt::format("{}.position", where));
    if (json.contains("rotation"))
        base::FromJson(json["rotation"], transform.localRotation, fmt::format("{}.rotation", where));
    if (json.contains("scale"))
        base::FromJson(json["scale"], transform.localScale, fmt::format("{}.scale", where));
    if (json.contains("layer")) base::FromJson(json["layer"], object->layer, fmt::format("{}.layer", where));
    if (json.contains("tag")) base::FromJson(json["tag"], object->tag, fmt::format("{}.tag", where));
    if (json.contains("components")) {
        const auto& components = json["components"];
        if (!components.is_array())
            throw base::FormatError(fmt::format("{}.components must be an array", where));
        for (std::size_t i = 0; i < components.size(); ++i) {
            const auto at = fmt::format("{}.components[{}]", where, i);
            const auto& item = components[i];
            if (!item.is_object() || !item.contains("type") || !item["type"].is_string())
                throw base::FormatError(fmt::format("{} needs a \"type\" text", at));
            const auto type = item["type"].get<std::string>();
            const auto* kind = ComponentRegistry::Find(type);
            if (!kind)
                throw base::FormatError(fmt::format("{} names the unknown component type \"{}\"", at, type));
            auto fields = item;
            fields.erase("type");
            auto& component = kind->add(*object);
            kind->read(component, fields, at);
        }
    }
    if (json.contains("children")) {
        const auto& children = json["children"];
        if (!children.is_array()) throw base::FormatError(fmt::format("{}.children must be an array", where));
        for (std::size_t i = 0; i < children.size(); ++i)
            // The components may have replaced the transform (a UI rectangle): ask for it again.
            Build(children[i], fmt::format("{}.children[{}]", where, i), asTemplate, &object->GetTransform());
    }
    bool active = true;
    if (json.contains("active")) base::FromJson(json["active"], active, fmt::format("{}.active", where));
    if (deferActive) {
        *deferActive = active;
    } else {
        object->SetActive(active);
    }
}

// Object references can point anywhere in the tree, so they are resolved once all of it exists.
void ResolveReferences(SceneObject& root) {
    const ReferenceMap map{.root = &root};
    const auto visit = [&](auto& self, SceneObject& object) -> void {
        for (auto* component : object.Components())
            if (const auto* kind = ComponentRegistry::Find(component->Type()))
                kind->resolve(*component, nullptr, map);
        for (auto* child : object.GetTransform().Children()) self(self, child->Owner());
    };
    visit(visit, root);
}

template <class F>
auto Named(std::string_view source, F&& build) {
    try {
        return build();
    } catch (const base::FormatError& e) {
        throw base::FormatError(fmt::format("{}: {}", source, e.what()));
    }
}

}  // namespace

SceneObject* TemplateReader::ReadTemplate(std::string_view text, std::string_view source) {
    const auto json = base::ParseJson(text, source);
    return Named(source, [&] {
        auto& root = Build(json, "template", true, nullptr);
        ResolveReferences(root);
        return &root;
    });
}

void TemplateReader::ReadScene(std::string_view text, std::string_view source, Scene&) {
    const auto json = base::ParseJson(text, source);
    Named(source, [&] {
        if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
            throw base::FormatError("a scene is an object with an \"objects\" array");
        const auto& objects = json["objects"];
        // Every object of the scene exists before any of them wakes up, so a component's creation
        // step can find the others.
        std::vector<std::pair<SceneObject*, bool>> built;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            bool active = true;
            auto& object = Build(objects[i], fmt::format("objects[{}]", i), false, nullptr, &active);
            built.emplace_back(&object, active);
        }
        for (const auto& [object, active] : built) ResolveReferences(*object);
        SceneObject::SetActiveTogether(built);
        return 0;
    });
}

}  // namespace engine
