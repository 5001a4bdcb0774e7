#pragma once

// The C functions of the "ffi" module: libraries opened with dlopen, and the calls through
// libffi of the functions that scripts look up in them.

#include <lua.hpp>

namespace lua::ffi {

/// Pushes a library over `handle` (RTLD_DEFAULT for the process's own symbols); an owned
/// handle is closed when the library is collected.
void PushLibrary(lua_State* L, void* handle, bool owned);
/// Makes the metatables of libraries and of the functions looked up in them, each closed over
/// the state at stack index `state`.
void SetCallMetatables(lua_State* L, int state);

}  // namespace lua::ffi
