#pragma once

#include "lua/namespace_table.h"
#include "lua/reference.h"
#include "lua/script_error.h"
#include "lua/state_core.h"

#include <memory>
#include <string_view>
#include <vector>

namespace lua {

/// One Lua state with the standard libraries, the Host and Engine namespaces and the vector
/// types. `print` goes to the log. Use it from one thread: the one that made it.
class Environment {
public:
    Environment();
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    lua_State* State() const { return core->state; }

    /// `require` asks the loaders (after the built-in searchers) for modules it has not found.
    void AddModuleLoader(ModuleLoader loader);
    /// `require(name)` calls `open` once, as package.preload does.
    void AddBuiltinModule(std::string_view name, lua_CFunction open);

    /// Runs a text chunk, in `environment` (a table) when one is given, and returns its results.
    /// Throws ScriptError for a syntax or run-time error.
    std::vector<Reference> DoString(std::string_view text, std::string_view chunkName,
                                    const Reference* environment = nullptr);

    /// The global `name` as a typed delegate; empty when it is absent or not a function.
    template <class Signature>
    base::Delegate<Signature> GetDelegate(std::string_view name) {
        lua_State* L = State();
        detail::StackRestore restore{L, lua_gettop(L)};
        PushGlobal(name);
        if (lua_type(L, -1) != LUA_TFUNCTION) return {};
        return Convert<base::Delegate<Signature>>::Get(L, -1);
    }

    Reference GetGlobal(std::string_view name);

    NamespaceTable Host();
    NamespaceTable Engine();

    /// Frees the references that were dropped on other threads. Call once a frame.
    void Tick();
    void FullCollect();
    /// References dropped on other threads and not yet freed.
    std::size_t PendingDrops() const { return core->anchor->PendingDrops(); }

private:
    void PushGlobal(std::string_view name);

    std::unique_ptr<EnvironmentCore> core;
};

/// Binds Vector2, Vector3, Quaternion and Color into `engine`.
void BindVectors(NamespaceTable& engine);

}  // namespace lua
