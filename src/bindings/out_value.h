#pragma once

#include "lua/object_convert.h"

namespace bindings {

/// An out parameter of a class that scripts hold by value (a vector, say): it takes no argument
/// and comes back as a further result. A plain reference to such a class is an argument the
/// operation may change in place, so the out parameters say so by this type.
template <class T>
struct Out {
    T value{};
};

}  // namespace bindings

template <class T>
struct lua::Convert<bindings::Out<T>> {
    static void Push(lua_State* L, const bindings::Out<T>& out) { lua::PushValue<T>(L, out.value); }
};
