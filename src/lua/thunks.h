#pragma once

#include "lua/invoke.h"

#include <exception>
#include <memory>

namespace lua::detail {

/// Raises the failure message at the top of the stack as a Lua error, prefixed with the calling
/// script's position and `member`.
int RaiseNamed(lua_State* L, const char* member);
/// The same, naming the member by the running closure's first upvalue.
int RaiseMember(lua_State* L);
std::string NoOverloadMessage(lua_State* L, int first);

/// Runs a binding body. A C++ exception becomes a Lua error raised after the catch block, so that
/// Lua's own errors (which are not std::exception) pass through untouched.
template <class Body>
inline int Protected(lua_State* L, Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return RaiseMember(L);
}

template <class T>
inline T& SelfRef(lua_State* L) {
    bool destroyed = false;
    if (T* self = ObjectAt<T>(L, 1, destroyed)) [[likely]]
        return *self;
    ThrowObjectProblem(L, 1, TagOf<T>(), destroyed, "self: ");
}

template <auto F>
inline int CallStatic(lua_State* L, int first) {
    using S = Signature<F, false>;
    return Caller<typename S::Result, typename S::Args>::Call(
        L, first, [](auto&&... args) -> decltype(auto) { return F(std::forward<decltype(args)>(args)...); });
}

/// Whether a free function's first parameter is the object itself. Any other kind (such as an
/// argument that tolerates a destroyed object) takes the self argument as a plain argument, so that
/// a method can answer for an object that is gone.
template <class T, auto F>
constexpr bool TakesSelf() {
    using S = Signature<F, true>;
    if constexpr (S::member) {
        return true;
    } else {
        using First = std::tuple_element_t<0, typename S::Traits::Args>;
        return std::is_base_of_v<std::remove_cvref_t<std::remove_pointer_t<First>>, T>;
    }
}

template <class T, auto F>
inline int CallMethod(lua_State* L) {
    using S = Signature<F, true>;
    if constexpr (!TakesSelf<T, F>()) {
        return CallStatic<F>(L, 1);
    } else if constexpr (S::member) {
        T& self = SelfRef<T>(L);
        return Caller<typename S::Result, typename S::Args>::Call(
            L, 2, [&self](auto&&... args) -> decltype(auto) {
                return (self.*F)(std::forward<decltype(args)>(args)...);
            });
    } else {
        using First = std::tuple_element_t<0, typename S::Traits::Args>;
        T& self = SelfRef<T>(L);
        return Caller<typename S::Result, typename S::Args>::Call(
            L, 2, [&self](auto&&... args) -> decltype(auto) {
                if constexpr (std::is_pointer_v<First>)
                    return F(&self, std::forward<decltype(args)>(args)...);
                else
                    return F(self, std::forward<decltype(args)>(args)...);
            });
    }
}

template <auto F, bool asMethod>
inline bool Matches(lua_State* L, int first) {
    using S = Signature<F, asMethod>;
    return Caller<typename S::Result, typename S::Args>::Matches(L, first);
}

template <auto F>
int StaticThunk(lua_State* L) {
    return Protected(L, [L] { return CallStatic<F>(L, 1); });
}

template <auto... F>
int OverloadedStaticThunk(lua_State* L) {
    return Protected(L, [L] {
        int count = 0;
        if (!((Matches<F, false>(L, 1) && (count = CallStatic<F>(L, 1), true)) || ...))
            throw base::TypeError(NoOverloadMessage(L, 1));
        return count;
    });
}

template <class T, auto F>
int MethodThunk(lua_State* L) {
    return Protected(L, [L] { return CallMethod<T, F>(L); });
}

template <class T, auto... F>
int OverloadedMethodThunk(lua_State* L) {
    return Protected(L, [L] {
        SelfRef<T>(L);
        int count = 0;
        if (!((Matches<F, true>(L, 2) && (count = CallMethod<T, F>(L), true)) || ...))
            throw base::TypeError(NoOverloadMessage(L, 2));
        return count;
    });
}

template <class T, class... A>
void Construct(lua_State* L, A&&... args) {
    constexpr Holding holding = HoldingOf<T>::value;
    static_assert(holding != Holding::Handle,
                  "construct handle types through a factory: Constructor<&Create>()");
    if constexpr (holding == Holding::Shared)
        PushShared(L, std::make_shared<T>(std::forward<A>(args)...));
    else
        PushBox<T, T>(L, Holding::Value, std::forward<A>(args)...);
}

template <class T, class... A>
int ConstructFrom(lua_State* L, int first) {
    Caller<void, std::tuple<A...>>::Call(
        L, first, [L](auto&&... args) { Construct<T>(L, std::forward<decltype(args)>(args)...); });
    return 1;
}

template <class... A>
bool ConstructorMatches(lua_State* L, int first) {
    return Caller<void, std::tuple<A...>>::Matches(L, first);
}

/// A field of a record: read and written in place through the member pointer.
template <class T, class M>
struct FieldAccessor : Accessor {
    M T::*member;

    explicit FieldAccessor(M T::*member);
    static int Get(lua_State* L, const Accessor& accessor);
    static void Set(lua_State* L, const Accessor& accessor);
};

template <class T, auto G, auto S>
struct PropertyAccessor : Accessor {
    PropertyAccessor() {
        get = &Get;
        if constexpr (!std::is_null_pointer_v<decltype(S)>) set = &Set;
    }
    static int Get(lua_State* L, const Accessor&) {
        bool destroyed = false;
        T* self = ObjectAt<T>(L, 1, destroyed);
        if (!self) ThrowObjectProblem(L, 1, TagOf<T>(), destroyed);
        using R = typename FunctionTraits<decltype(G)>::Result;
        if constexpr (std::is_member_function_pointer_v<decltype(G)>)
            PushResult<R>(L, (self->*G)());
        else if constexpr (std::is_invocable_v<decltype(G), T&, lua_State*>)
            PushResult<R>(L, G(*self, L));  // a getter whose answer depends on the asking script
        else
            PushResult<R>(L, G(*self));
        return 1;
    }
    static void Set(lua_State* L, const Accessor&) {
        bool destroyed = false;
        T* self = ObjectAt<T>(L, 1, destroyed);
        if (!self) ThrowObjectProblem(L, 1, TagOf<T>(), destroyed);
        using Args = typename FunctionTraits<decltype(S)>::Args;
        using V = std::tuple_element_t<std::is_member_function_pointer_v<decltype(S)> ? 0 : 1, Args>;
        auto value = Arg<V>::Get(L, 3);
        if constexpr (std::is_member_function_pointer_v<decltype(S)>)
            (self->*S)(Arg<V>::Pass(value));
        else
            S(*self, Arg<V>::Pass(value));
    }
};

/// Pushes a live view on the list or map that the getter G hands out by reference (list_view.h).
template <auto G>
void PushStaticView(lua_State* L, const Accessor& accessor);
template <class R>
struct IsContainerReference : std::false_type {};

/// A static property: a getter function or a pointer to a static variable, and an optional setter.
/// A getter that hands out a list or map by reference gives a live view of it.
template <auto G, auto S>
struct StaticAccessor : Accessor {
    static constexpr bool variable = !std::is_function_v<std::remove_pointer_t<decltype(G)>>;

    StaticAccessor() {
        get = &Get;
        // A setter given, or a variable that is not const.
        if constexpr (!std::is_null_pointer_v<decltype(S)> ||
                      (variable && !std::is_const_v<std::remove_pointer_t<decltype(G)>>))
            set = &Set;
    }
    static int Get(lua_State* L, const Accessor& accessor) {
        if constexpr (variable) {
            PushResult<decltype(*G)>(L, *G);
        } else {
            using R = typename FunctionTraits<decltype(G)>::Result;
            if constexpr (IsContainerReference<R>::value)
                PushStaticView<G>(L, accessor);
            else
                PushResult<R>(L, G());
        }
        return 1;
    }
    static void Set(lua_State* L, const Accessor&) {
        if constexpr (!std::is_null_pointer_v<decltype(S)>) {
            using V = std::tuple_element_t<0, typename FunctionTraits<decltype(S)>::Args>;
            auto value = Arg<V>::Get(L, 3);
            S(Arg<V>::Pass(value));
        } else if constexpr (variable && !std::is_const_v<std::remove_pointer_t<decltype(G)>>) {
            *G = Convert<std::remove_cvref_t<decltype(*G)>>::Get(L, 3);
        }
    }
};

}  // namespace lua::detail
