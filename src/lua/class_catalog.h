#pragma once

#include <lua.hpp>

namespace lua {

/// Pushes a fresh list describing every class bound in this environment, for tools and tests that
/// walk what the scripts can reach. Each entry is a table:
///
///     { name = "SceneObject", class = <the class table>, base = "Object", constructors = 2,
///       methods = {"AddComponent", ...},           -- called on an object
///       statics = {"Find", ...},                   -- called on the class
///       properties = {{name = "active", writable = true}, ...},
///       staticProperties = {{name = "Instance", writable = false}, ...},
///       metamethods = {"__add", ...} }
///
/// `base` is absent for a class bound without one. Only a class's own members are listed;
/// inherited ones appear under the base class. The lists
/// are copies: changing them changes no binding.
void PushClassCatalog(lua_State* L);

}  // namespace lua
