/*
 * Maps engine types to the Lua classes bound for them, so that an object can be pushed or named as
 * its most derived bound class. The table is process-wide and filled by registration, while
 * whether a class is bound is asked of the given Lua state at each lookup.
 */
#include "host/foundation/script_handles.h"

#include <string>
#include <vector>

namespace host {
namespace {

struct EngineClass {
    const engine::ObjectType* type;
    const lua::TypeSlot* tag;
    void (*push)(lua_State*, engine::Object&);
    bool (*bound)(lua_State*);
};

std::vector<EngineClass>& Classes() {
    static std::vector<EngineClass> classes;
    return classes;
}

// The result points into the vector, so a later registration may invalidate it; use it at once and
// do not store it.
const EngineClass* Find(const engine::ObjectType* type) {
    for (const auto& entry : Classes())
        if (entry.type == type) return &entry;
    return nullptr;
}

}  // namespace

void detail::RegisterEngineClass(const engine::ObjectType& type, const lua::TypeSlot* tag,
                                 void (*push)(lua_State*, engine::Object&), bool (*bound)(lua_State*)) {
    if (!Find(&type)) Classes().push_back({&type, tag, push, bound});
}

bool PushDerivedObject(lua_State* L, engine::Object& object, const engine::ObjectType& staticType) {
    // The walk stops short of staticType. If C derives from B and B from A, with staticType A and
    // B bound but not C, a C object is pushed as B.
    for (const auto* type = &object.Type(); type && type != &staticType; type = type->base) {
        const auto* entry = Find(type);
        if (entry && entry->bound(L)) {
            entry->push(L, object);
            return true;
        }
    }
    return false;
}

std::string ScriptClassName(lua_State* L, const engine::Object& object) {
    for (const auto* type = &object.Type(); type; type = type->base) {
        const auto* entry = Find(type);
        if (!entry || !entry->bound(L)) continue;
        if (const auto* info = lua::CoreOf(L).types.Find(entry->tag)) return info->name;
    }
    return {};
}

const engine::ObjectType* EngineTypeOf(const lua::TypeSlot* tag) {
    for (const auto& entry : Classes())
        if (entry.tag == tag) return entry.type;
    return nullptr;
}

}  // namespace host
