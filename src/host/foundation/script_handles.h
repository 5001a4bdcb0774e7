#pragma once

#include "engine/scene/object_table.h"
#include "lua/object_convert.h"

#include <concepts>

namespace host {

/// Pushes `object` as the most derived class bound for scripts, when that is not `staticType`
/// itself; false leaves the push to the caller.
bool PushDerivedObject(lua_State* L, engine::Object& object, const engine::ObjectType& staticType);

/// The engine type of a bound class's tag, or nullptr when the class is not an engine type.
const engine::ObjectType* EngineTypeOf(const lua::TypeSlot* tag);

/// The name the scripts know the object's class by (that of its most derived bound class), or ""
/// when no class of it is bound.
std::string ScriptClassName(lua_State* L, const engine::Object& object);

namespace detail {
void RegisterEngineClass(const engine::ObjectType& type, const lua::TypeSlot* tag,
                         void (*push)(lua_State*, engine::Object&), bool (*bound)(lua_State*));
}

/// Makes an engine class known to the scripts' object pushes and type arguments. The bindings
/// call it for every engine class they bind.
template <class T>
void RegisterEngineClass() {
    detail::RegisterEngineClass(
        T::StaticType(), lua::TagOf<T>(),
        [](lua_State* L, engine::Object& object) {
            lua::detail::PushBox<T, engine::ObjectId>(L, lua::Holding::Handle, object.Id());
        },
        [](lua_State* L) { return lua::CoreOf(L).types.Find(lua::TagOf<T>()) != nullptr; });
}

}  // namespace host

/// Scripts hold engine objects by their slot in the object table: a destroyed object is a clean
/// script error, never a dangling pointer, and the userdata needs no finaliser.
template <class T>
requires std::derived_from<T, engine::Object>
struct lua::HandleTraits<T> {
    using Handle = engine::ObjectId;
    static Handle Make(T& object) { return object.Id(); }
    static T* Resolve(const Handle& handle) { return static_cast<T*>(engine::ObjectTable::Find(handle)); }
    static bool Equal(const Handle& a, const Handle& b) { return a == b; }
    static bool PushDerived(lua_State* L, T& object) {
        return host::PushDerivedObject(L, object, T::StaticType());
    }
};
