#pragma once

#include "base/error.h"
#include "engine/scene/object.h"
#include "host/foundation/script_handles.h"
#include "lua/type_registry.h"

namespace bindings {

/// An engine class passed by its class table, as in `object:AddComponent(Host.HotfixedManager)`.
struct EngineType {
    const engine::ObjectType* type = nullptr;
};

}  // namespace bindings

template <>
struct lua::Convert<bindings::EngineType> {
    static const engine::ObjectType* Find(lua_State* L, int index) {
        const auto* info = lua::ClassTableAt(L, index);
        return info ? host::EngineTypeOf(info->tag) : nullptr;
    }
    static bool Is(lua_State* L, int index) { return Find(L, index) != nullptr; }
    static bindings::EngineType Get(lua_State* L, int index) {
        const auto* type = Find(L, index);
        if (!type) throw base::TypeError("an engine class expected");
        return {type};
    }
};
