#pragma once

#include "lua/delegate_convert.h"
#include "lua/script_ref.h"

#include <memory>

namespace lua {

/// Any Lua value held by the host. It may outlive its environment (it then reads as nil) and may
/// be dropped on any thread; read it on the environment's thread.
class Reference {
public:
    Reference() = default;

    /// Holds the value at `index` of an environment's stack.
    static Reference At(lua_State* L, int index) { return Reference(ScriptRef::FromStack(L, index)); }

    /// Pushes the value (nil when empty or when the environment is gone).
    void Push(lua_State* L) const {
        if (ref)
            ref->Push(L);
        else
            lua_pushnil(L);
    }

    /// The environment's main thread, or nullptr.
    lua_State* State() const { return ref ? ref->State() : nullptr; }

    /// The Lua type (LUA_TNIL for an empty reference).
    int Type() const {
        lua_State* L = State();
        if (!L) return LUA_TNIL;
        Push(L);
        const int type = lua_type(L, -1);
        lua_pop(L, 1);
        return type;
    }
    bool IsNil() const { return Type() == LUA_TNIL; }

    /// The value as a T; throws base::Error when it is not one.
    template <class T>
    T As() const {
        static_assert(!std::is_same_v<T, std::string_view>, "the text would not outlive the call");
        lua_State* L = State();
        if (!L) throw base::DestroyedError("the script environment is gone");
        detail::StackRestore restore{L, lua_gettop(L)};
        Push(L);
        return Convert<T>::Get(L, -1);
    }

    /// The bound object that the value denotes, or nullptr. The reference keeps it alive.
    template <class T>
    T* TryGet() const {
        lua_State* L = State();
        if (!L) return nullptr;
        detail::StackRestore restore{L, lua_gettop(L)};
        Push(L);
        return lua::TryGet<T>(L, -1);
    }

private:
    explicit Reference(std::shared_ptr<ScriptRef> ref) : ref(std::move(ref)) {}

    std::shared_ptr<ScriptRef> ref;
};

template <class T>
T* TryGet(const Reference& value) {
    return value.template TryGet<T>();
}

template <>
struct Convert<Reference> {
    static bool Is(lua_State*, int) { return true; }
    static Reference Get(lua_State* L, int index) { return Reference::At(L, index); }
    static void Push(lua_State* L, const Reference& value) { value.Push(L); }
};

}  // namespace lua
