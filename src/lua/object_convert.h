#pragma once

#include "lua/convert.h"
#include "lua/state_core.h"
#include "lua/type_info.h"

#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace lua {

namespace detail {

[[noreturn]] void ThrowNotBound(const std::type_info& type);
[[noreturn]] void ThrowObjectProblem(lua_State* L, int index, const TypeSlot* wanted, bool destroyed,
                                     const char* prefix = "");
/// The slow path: the userdata holds a class derived from `wanted`, or something else entirely.
void* UpcastAt(lua_State* L, int index, const TypeSlot* wanted, bool& destroyed);
bool MatchesSlow(lua_State* L, int index, const TypeSlot* wanted);
/// The object of a verified box as the ancestor class `wanted`, or nullptr.
void* UpcastBox(BoxHeader* box, const TypeSlot* wanted, bool& destroyed);

template <class T>
const TypeInfo& RequireInfo(lua_State* L) {
    if (const TypeInfo* info = CoreOf(L).types.Find(TagOf<T>())) return *info;
    ThrowNotBound(typeid(T));
}

/// The object in a box whose tag is exactly T's; nullptr once a handle's object is destroyed.
template <class T>
inline void* ResolveExact(BoxHeader* box) {
    switch (box->holding) {
        case Holding::Value:
            return Payload(box);
        case Holding::Handle:
            if constexpr (HasHandleTraits<T>) {
                using Handle = typename HandleTraits<T>::Handle;
                return HandleTraits<T>::Resolve(*static_cast<Handle*>(Payload(box)));
            }
            return nullptr;
        case Holding::Shared:
            return static_cast<std::shared_ptr<T>*>(Payload(box))->get();
    }
    return nullptr;
}

template <class T>
void* ResolveBox(BoxHeader* box) {
    return ResolveExact<T>(box);
}

template <class T>
bool SameObject(BoxHeader* a, BoxHeader* b) {
    if (a->holding == Holding::Value) {
        if constexpr (std::equality_comparable<T>)
            return *static_cast<T*>(Payload(a)) == *static_cast<T*>(Payload(b));
        return a == b;
    }
    if constexpr (HasHandleTraits<T>) {
        if (a->holding == Holding::Handle) {
            using Handle = typename HandleTraits<T>::Handle;
            return HandleTraits<T>::Equal(*static_cast<Handle*>(Payload(a)),
                                          *static_cast<Handle*>(Payload(b)));
        }
    }
    return ResolveExact<T>(a) == ResolveExact<T>(b);
}

template <class T>
void DestroyBox(BoxHeader* box) {
    if (box->holding == Holding::Value) {
        if constexpr (std::is_destructible_v<T>) static_cast<T*>(Payload(box))->~T();
    } else if (box->holding == Holding::Shared) {
        using Pointer = std::shared_ptr<T>;
        static_cast<Pointer*>(Payload(box))->~Pointer();
    }
}

template <class T>
std::shared_ptr<void> SharedOwner(BoxHeader* box) {
    return *static_cast<std::shared_ptr<T>*>(Payload(box));
}

template <class T>
concept HasToString = requires(const T& value) {
    { ToString(value) } -> std::convertible_to<std::string>;
};

template <class T>
std::string ToStringOf(void* object) {
    return ToString(*static_cast<const T*>(object));
}

template <class T, class Stored, class... A>
void PushBox(lua_State* L, Holding holding, A&&... args) {
    static_assert(alignof(Stored) <= 8, "Lua aligns userdata to 8 bytes");
    const TypeInfo& info = RequireInfo<T>(L);
    auto* box = static_cast<BoxHeader*>(lua_newuserdatauv(L, PayloadOffset + sizeof(Stored), 0));
    box->tag = nullptr;
    if constexpr (std::is_aggregate_v<Stored>)
        new (Payload(box)) Stored{std::forward<A>(args)...};
    else
        new (Payload(box)) Stored(std::forward<A>(args)...);
    box->tag = TagOf<T>();
    box->info = &info;
    box->holding = holding;
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.metatables[static_cast<int>(holding)]);
    lua_setmetatable(L, -2);
}

}  // namespace detail

/// The bound object at `index` as a T (or a class derived from it), or nullptr; `destroyed`
/// tells a destroyed object from a wrong type. The fast path compares the tag only.
template <class T>
inline T* ObjectAt(lua_State* L, int index, bool& destroyed) {
    auto* box = static_cast<BoxHeader*>(lua_touserdata(L, index));
    if (!box) return nullptr;
    if (box->tag == TagOf<T>()) [[likely]] {
        void* object = detail::ResolveExact<T>(box);
        destroyed = !object;
        return static_cast<T*>(object);
    }
    return static_cast<T*>(detail::UpcastAt(L, index, TagOf<T>(), destroyed));
}

/// The object of a box known to be a bound one (a view's owner, say), as a T.
template <class T>
inline T* ObjectIn(BoxHeader* box, bool& destroyed) {
    if (box->tag == TagOf<T>()) {
        void* object = detail::ResolveExact<T>(box);
        destroyed = !object;
        return static_cast<T*>(object);
    }
    return static_cast<T*>(detail::UpcastBox(box, TagOf<T>(), destroyed));
}

/// The bound object at `index`; throws naming the expected type, or that it was destroyed.
template <class T>
inline T& ObjectRef(lua_State* L, int index) {
    bool destroyed = false;
    if (T* object = ObjectAt<T>(L, index, destroyed)) [[likely]]
        return *object;
    detail::ThrowObjectProblem(L, index, TagOf<T>(), destroyed);
}

template <class T>
inline bool MatchesObject(lua_State* L, int index) {
    auto* box = static_cast<BoxHeader*>(lua_touserdata(L, index));
    if (!box) return false;
    return box->tag == TagOf<T>() || detail::MatchesSlow(L, index, TagOf<T>());
}

/// Pushes a new userdata holding a copy (or a move) of `value`.
template <class T>
void PushValue(lua_State* L, T value) {
    detail::PushBox<T, T>(L, Holding::Value, std::move(value));
}

template <class T>
void PushShared(lua_State* L, std::shared_ptr<T> object) {
    using U = std::remove_const_t<T>;
    if (!object) {
        lua_pushnil(L);
        return;
    }
    detail::PushBox<U, std::shared_ptr<U>>(L, Holding::Shared, std::const_pointer_cast<U>(std::move(object)));
}

/// Pushes an object that something else owns, held the way HoldingOf<T> says.
template <class T>
void PushReference(lua_State* L, T& object) {
    using U = std::remove_const_t<T>;
    constexpr Holding holding = HoldingOf<U>::value;
    if constexpr (holding == Holding::Handle) {
        // A handle type may push the object as a class derived from U, so that scripts reach the
        // members of what the object really is.
        if constexpr (requires(U & o) { HandleTraits<U>::PushDerived(L, o); }) {
            if (HandleTraits<U>::PushDerived(L, const_cast<U&>(object))) return;
        }
        using Handle = typename HandleTraits<U>::Handle;
        static_assert(std::is_trivially_copyable_v<Handle>, "a handle must be trivially copyable");
        detail::PushBox<U, Handle>(L, Holding::Handle, HandleTraits<U>::Make(const_cast<U&>(object)));
    } else if constexpr (holding == Holding::Shared) {
        static_assert(std::is_base_of_v<std::enable_shared_from_this<U>, U>,
                      "a shared type handed out by reference must derive from enable_shared_from_this");
        PushShared(L, std::const_pointer_cast<U>(object.shared_from_this()));
    } else {
        PushValue<U>(L, object);
    }
}

/// A bound class by value: Get copies, Push copies in.
template <class T>
struct ObjectConvert : ObjectConvertTag {
    static bool Is(lua_State* L, int index) { return MatchesObject<T>(L, index); }
    static T Get(lua_State* L, int index) { return ObjectRef<T>(L, index); }
    static void Push(lua_State* L, const T& value) {
        if constexpr (HoldingOf<T>::value == Holding::Value)
            PushValue<T>(L, value);
        else
            PushReference(L, value);
    }
    static void Push(lua_State* L, T&& value) requires(HoldingOf<T>::value == Holding::Value) {
        PushValue<T>(L, std::move(value));
    }
};

template <class T>
requires std::is_class_v<T>
struct Convert<T*> {
    using U = std::remove_const_t<T>;
    static bool Is(lua_State* L, int index) { return lua_isnil(L, index) || MatchesObject<U>(L, index); }
    static T* Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return nullptr;
        return &ObjectRef<U>(L, index);
    }
    static void Push(lua_State* L, T* object) {
        if (object)
            PushReference(L, *object);
        else
            lua_pushnil(L);
    }
};

template <class T>
struct Convert<std::shared_ptr<T>> {
    using U = std::remove_const_t<T>;
    static bool Is(lua_State* L, int index) { return lua_isnil(L, index) || MatchesObject<U>(L, index); }
    static std::shared_ptr<T> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return nullptr;
        auto* box = static_cast<BoxHeader*>(lua_touserdata(L, index));
        if (box && box->tag == TagOf<U>() && box->holding == Holding::Shared)
            return *static_cast<std::shared_ptr<U>*>(Payload(box));
        U& object = ObjectRef<U>(L, index);
        BoxHeader* verified = BoxAt(L, index);
        if (verified->holding == Holding::Shared)
            return std::shared_ptr<U>(verified->info->sharedOwner(verified), &object);
        if constexpr (std::is_base_of_v<std::enable_shared_from_this<U>, U>) return object.shared_from_this();
        throw base::TypeError(fmt::format("shared {} expected, got one that is not", verified->info->name));
    }
    static void Push(lua_State* L, const std::shared_ptr<T>& object) { PushShared(L, object); }
};

template <class T>
struct Convert<std::unique_ptr<T>> {
    static void Push(lua_State* L, std::unique_ptr<T>&& object) {
        PushShared(L, std::shared_ptr<T>(std::move(object)));
    }
};

/// The bound object that a Lua value denotes, or nullptr (wrong type, nil or destroyed).
template <class T>
T* TryGet(lua_State* L, int index) {
    bool destroyed = false;
    return ObjectAt<T>(L, index, destroyed);
}

}  // namespace lua
