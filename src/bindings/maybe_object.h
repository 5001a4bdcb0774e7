#pragma once

#include "lua/object_convert.h"

namespace bindings {

/// An object argument that the operation tolerates missing: nil and a destroyed object both
/// reach it as nullptr, while an object of another type is still an error.
template <class T>
struct Maybe {
    T* object = nullptr;
    bool destroyed = false;
    operator T*() const { return object; }
};

}  // namespace bindings

template <class T>
struct lua::Convert<bindings::Maybe<T>> {
    static bool Is(lua_State* L, int index) {
        return lua_isnoneornil(L, index) || MatchesObject<T>(L, index);
    }
    static bindings::Maybe<T> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return {};
        bool destroyed = false;
        T* object = ObjectAt<T>(L, index, destroyed);
        if (!object && !destroyed) detail::ThrowObjectProblem(L, index, TagOf<T>(), false);
        return {object, destroyed};
    }
};
