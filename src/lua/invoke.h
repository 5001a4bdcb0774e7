#pragma once

#include "lua/object_convert.h"

#include <array>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace lua {

namespace detail {

template <class F>
struct FunctionTraits;

template <class R, class... A>
struct FunctionTraits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    using Class = void;
};
template <class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    using Class = C;
};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (C::*)(A...)> {};

/// How one C++ parameter is filled from Lua. A non-const lvalue reference to a plain value is an
/// out parameter: it takes no Lua argument and comes back as a further result.
template <class A>
struct Arg {
    using Value = std::remove_cvref_t<A>;
    static constexpr bool isObjectRef = std::is_reference_v<A> && IsObjectType<Value>;
    static constexpr bool isOut =
        std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>> && !IsObjectType<Value>;
    static constexpr bool isObjectValue = !std::is_reference_v<A> && IsObjectType<Value>;
    static constexpr bool isState = std::is_same_v<Value, lua_State*>;
    static constexpr int consumes = isOut || isState ? 0 : 1;

    // Objects are passed by pointer until the call, so that a by-value parameter is copied once.
    using Stored = std::conditional_t<isObjectRef || isObjectValue, Value*, Value>;

    static Stored Get(lua_State* L, int index) {
        if constexpr (isState)
            return L;
        else if constexpr (isOut)
            return Value{};
        else if constexpr (isObjectRef || isObjectValue)
            return &ObjectRef<Value>(L, index);
        else
            return Convert<Value>::Get(L, index);
    }
    static bool Is(lua_State* L, int index) {
        if constexpr (consumes == 0)
            return true;
        else
            return Convert<Value>::Is(L, index);
    }
    static decltype(auto) Pass(Stored& stored) {
        if constexpr (isObjectRef || isObjectValue)
            return static_cast<A>(*stored);
        else if constexpr (std::is_lvalue_reference_v<A>)
            return static_cast<A>(stored);
        else
            return std::move(stored);
    }
};

/// Pushes a result of type R (which may be a reference) the way the scripts see it.
template <class R>
void PushResult(lua_State* L, R&& result) {
    using Value = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && IsObjectType<Value>) {
        if constexpr (HoldingOf<Value>::value == Holding::Value)
            PushValue<Value>(L, result);
        else
            PushReference(L, result);
    } else {
        Convert<Value>::Push(L, std::forward<R>(result));
    }
}

template <class... A>
constexpr std::array<int, sizeof...(A) + 1> ArgumentOffsets() {
    std::array<int, sizeof...(A) + 1> offsets{};
    int at = 0, i = 0;
    ((offsets[i++] = at, at += Arg<A>::consumes), ...);
    offsets[sizeof...(A)] = at;
    return offsets;
}

template <class A>
typename Arg<A>::Stored GetArgument(lua_State* L, int index, int number) {
    if constexpr (Arg<A>::consumes == 0) {
        return Arg<A>::Get(L, index);
    } else {
        try {
            return Arg<A>::Get(L, index);
        } catch (const base::Error& e) {
            throw base::TypeError(fmt::format("argument {}: {}", number, e.what()));
        }
    }
}

template <class A>
void PushOut(lua_State* L, typename Arg<A>::Stored& stored, int& count) {
    if constexpr (Arg<A>::isOut) {
        PushResult<std::remove_cvref_t<A>&>(L, stored);
        ++count;
    }
}

/// Reads the arguments from `first` on, calls, pushes the result and the out parameters.
template <class R, class... A, std::size_t... I, class Invoke>
int CallWith(lua_State* L, [[maybe_unused]] int first, Invoke&& invoke, std::index_sequence<I...>) {
    [[maybe_unused]] static constexpr auto offsets = ArgumentOffsets<A...>();
    // Braces evaluate left to right, so the first bad argument is the one reported.
    std::tuple<typename Arg<A>::Stored...> stored{GetArgument<A>(L, first + offsets[I], offsets[I] + 1)...};
    int count = 0;
    if constexpr (std::is_void_v<R>) {
        invoke(Arg<A>::Pass(std::get<I>(stored))...);
    } else {
        PushResult<R>(L, invoke(Arg<A>::Pass(std::get<I>(stored))...));
        count = 1;
    }
    (PushOut<A>(L, std::get<I>(stored), count), ...);
    return count;
}

template <class R, class Args>
struct Caller;

template <class R, class... A>
struct Caller<R, std::tuple<A...>> {
    template <class Invoke>
    static int Call(lua_State* L, int first, Invoke&& invoke) {
        return CallWith<R, A...>(L, first, std::forward<Invoke>(invoke), std::index_sequence_for<A...>{});
    }
    /// Whether the arguments fit: not too many, and each of the right type; a missing one fits
    /// only a parameter that takes nil.
    static bool Matches(lua_State* L, int first) {
        static constexpr auto offsets = ArgumentOffsets<A...>();
        const int given = lua_gettop(L) - first + 1;
        if (given > offsets[sizeof...(A)]) return false;
        return MatchesAll(L, first, given, std::index_sequence_for<A...>{});
    }
    template <std::size_t... I>
    static bool MatchesAll([[maybe_unused]] lua_State* L, [[maybe_unused]] int first,
                           [[maybe_unused]] int given, std::index_sequence<I...>) {
        [[maybe_unused]] static constexpr auto offsets = ArgumentOffsets<A...>();
        return (MatchOne<A>(L, first + offsets[I], offsets[I] < given) && ...);
    }
    template <class B>
    static bool MatchOne(lua_State* L, int index, bool present) {
        if constexpr (Arg<B>::consumes == 0)
            return true;
        else
            return present ? Arg<B>::Is(L, index) : Convert<typename Arg<B>::Value>::Is(L, index);
    }
};

template <class Tuple>
struct TupleTail {
    using Type = std::tuple<>;
};
template <class H, class... T>
struct TupleTail<std::tuple<H, T...>> {
    using Type = std::tuple<T...>;
};

/// The Lua-facing parameters of F. A method given as a free function takes the object first.
template <auto F, bool asMethod>
struct Signature {
    using Traits = FunctionTraits<decltype(F)>;
    static constexpr bool member = std::is_member_function_pointer_v<decltype(F)>;
    using Result = typename Traits::Result;
    using Args = std::conditional_t<asMethod && !member, typename TupleTail<typename Traits::Args>::Type,
                                    typename Traits::Args>;
};

}  // namespace detail

}  // namespace lua
