#pragma once

#include "lua/script_ref.h"
#include "lua/type_registry.h"

#include <lua.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lua {

/// A chunk that a module loader found: its bytes and the name that messages and traces show.
struct ModuleChunk {
    std::string bytes;
    std::string chunkName;
};

/// Given a module name, the chunk for it, or nothing to let the next searcher try.
using ModuleLoader = std::function<std::optional<ModuleChunk>(std::string_view name)>;

/// The state behind an Environment that the binding templates reach from a lua_State through
/// its extra space, so that no call goes through the registry to find it.
struct EnvironmentCore {
    lua_State* state = nullptr;
    std::shared_ptr<Anchor> anchor;
    TypeRegistry types;
    // Script function -> delegate target, one per signature, so the same function is the same delegate.
    std::map<std::pair<const void*, const void*>, std::weak_ptr<const void>> delegates;
    std::size_t delegatesAfterPrune = 0;  // size of `delegates` after Tick last pruned it
    std::vector<ModuleLoader> loaders;
    std::string lastTrace;
    int hostNamespace = LUA_NOREF;
    int engineNamespace = LUA_NOREF;
    int viewMetatable = LUA_NOREF;
    int hostFunctionMetatable = LUA_NOREF;
};

inline EnvironmentCore& CoreOf(lua_State* L) {
    return **static_cast<EnvironmentCore**>(lua_getextraspace(L));
}

}  // namespace lua
