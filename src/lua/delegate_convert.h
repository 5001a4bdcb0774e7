#pragma once

#include "base/delegate.h"
#include "lua/script_error.h"
#include "lua/script_ref.h"
#include "lua/thunks.h"

#include <memory>
#include <new>

namespace lua {

namespace detail {

/// The message handler of every call from the host into Lua: it keeps the trace for ScriptError.
int MessageHandler(lua_State* L);
/// Builds the ScriptError for the failed call whose error value is at the top of the stack.
[[noreturn]] void ThrowScriptFailure(lua_State* L);

std::shared_ptr<const void> FindDelegate(lua_State* L, const void* signature, const void* function);
void RememberDelegate(lua_State* L, const void* signature, const void* function,
                      const std::shared_ptr<const void>& target);

struct StackRestore {
    lua_State* L;
    int top;
    ~StackRestore() { lua_settop(L, top); }
};

/// The target of a delegate made from a script function. It holds the function by a registry
/// reference; once the environment is gone a call does nothing and gives the default value.
template <class R, class... A>
struct ScriptCall {
    static_assert(!std::is_reference_v<R> && !std::is_same_v<R, std::string_view>,
                  "a script function cannot give a reference");

    std::shared_ptr<ScriptRef> function;

    R operator()(A... args) const {
        lua_State* L = function->State();
        if (!L) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        StackRestore restore{L, lua_gettop(L)};
        if (!lua_checkstack(L, static_cast<int>(sizeof...(A)) + 2)) throw base::Error("Lua stack overflow");
        lua_pushcfunction(L, &MessageHandler);
        const int handler = restore.top + 1;
        lua_rawgeti(L, LUA_REGISTRYINDEX, function->Ref());
        (PushResult<A>(L, std::forward<A>(args)), ...);
        if (lua_pcall(L, static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1, handler) != LUA_OK)
            [[unlikely]]
            ThrowScriptFailure(L);
        if constexpr (!std::is_void_v<R>) {
            try {
                return Convert<std::remove_cv_t<R>>::Get(L, -1);
            } catch (const base::Error& e) {
                throw base::TypeError(fmt::format("script function result: {}", e.what()));
            }
        }
    }
};

/// A host delegate handed to Lua: the userdata upvalue of the closure that calls it.
struct HostFunctionBox {
    const TypeSlot* tag;  // matches no class
    void (*destroy)(HostFunctionBox* box);
};

template <class D>
struct HostFunction : HostFunctionBox {
    D delegate;
};

const TypeSlot* HostFunctionTag();
void SetHostFunctionMetatable(lua_State* L);
/// Made once per environment.
void MakeHostFunctionMetatable(lua_State* L);
/// The error value at `index` as text, as the message of a ScriptError.
std::string ErrorText(lua_State* L, int index);

template <class R, class... A>
int HostFunctionThunk(lua_State* L) {
    using D = base::Delegate<R(A...)>;
    auto* holder = static_cast<HostFunction<D>*>(lua_touserdata(L, lua_upvalueindex(2)));
    return Protected(L, [L, holder] {
        return Caller<R, std::tuple<A...>>::Call(L, 1, [holder](auto&&... args) -> R {
            return holder->delegate(std::forward<decltype(args)>(args)...);
        });
    });
}

}  // namespace detail

/// A Lua function is a delegate; the same function gives the same delegate (equal Target()), so a
/// listener added from a script can be removed again. A delegate from the host becomes a function
/// that gives back that very delegate when it returns to the host.
template <class R, class... A>
struct Convert<base::Delegate<R(A...)>> {
    using D = base::Delegate<R(A...)>;
    using Function = typename D::Function;

    static bool Is(lua_State* L, int index) {
        const int type = lua_type(L, index);
        return type == LUA_TFUNCTION || type == LUA_TNIL || type == LUA_TNONE;
    }

    static D Get(lua_State* L, int index) {
        const int type = lua_type(L, index);
        if (type == LUA_TNIL || type == LUA_TNONE) return D{};
        if (type != LUA_TFUNCTION) detail::ThrowExpected(L, index, "function");
        if (lua_tocfunction(L, index) == &detail::HostFunctionThunk<R, A...>) {
            lua_getupvalue(L, index, 2);
            D original = static_cast<detail::HostFunction<D>*>(lua_touserdata(L, -1))->delegate;
            lua_pop(L, 1);
            return original;
        }
        const void* signature = TagOf<R(A...)>();
        const void* function = lua_topointer(L, index);
        if (auto cached = detail::FindDelegate(L, signature, function))
            return D(std::static_pointer_cast<const Function>(std::move(cached)));
        auto target =
            std::make_shared<const Function>(detail::ScriptCall<R, A...>{ScriptRef::FromStack(L, index)});
        detail::RememberDelegate(L, signature, function, target);
        return D(std::move(target));
    }

    static void Push(lua_State* L, const D& delegate) {
        if (!delegate) {
            lua_pushnil(L);
            return;
        }
        if (const auto* script = delegate.Target()->template target<detail::ScriptCall<R, A...>>();
            script && script->function->State() == CoreOf(L).state) {
            script->function->Push(L);
            return;
        }
        lua_pushliteral(L, "host function");
        auto* holder =
            static_cast<detail::HostFunction<D>*>(lua_newuserdatauv(L, sizeof(detail::HostFunction<D>), 0));
        holder->tag = nullptr;
        holder->destroy = nullptr;
        new (&holder->delegate) D(delegate);
        holder->tag = detail::HostFunctionTag();
        holder->destroy = [](detail::HostFunctionBox* box) {
            static_cast<detail::HostFunction<D>*>(box)->delegate.~D();
        };
        detail::SetHostFunctionMetatable(L);
        lua_pushcclosure(L, &detail::HostFunctionThunk<R, A...>, 2);
    }
};

}  // namespace lua
