/*
 * Lets scripts read and change vectors and maps held in C++ fields in place. Reading such a field
 * pushes a ViewBox that pairs the operations for the container type with a locator; each later
 * access runs the locator first and hands the untyped pointer it finds to those operations. Fields
 * of other types are pushed and assigned directly by FieldAccessor. Failures are thrown as C++
 * exceptions, which the view metamethods turn into Lua errors.
 */
#pragma once

#include "lua/thunks.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace lua::detail {

/// What a live view does to its container; one set per container type.
struct ViewOps {
    const char* kind;
    // These functions cast the container back to their own type unchecked, so the ops and the
    // locator given to PushView must agree on it.
    lua_Integer (*length)(void* container);
    int (*index)(lua_State* L, void* container);    // key at 2
    // A nil value means removal.
    void (*assign)(lua_State* L, void* container);  // key at 2, value at 3
    int (*next)(lua_State* L, void* container);     // previous key at 2; pushes key and value, or nil
};

using Locator = void* (*)(const Accessor& field, BoxHeader* owner);

/// The userdata of a view on a list or map held in a field. Its user value keeps the owner alive;
/// the container is found again on each access, so a destroyed owner is a clean error.
struct ViewBox {
    const TypeSlot* tag;  // ViewTag(): matches no class
    const ViewOps* ops;
    // Throws when the owner's object is gone.
    Locator locate;
    const Accessor* field;
    // Null for a static view, whose locator ignores it.
    BoxHeader* owner;
};

const TypeSlot* ViewTag();
/// Made once per environment.
void MakeViewMetatable(lua_State* L);
/// Pushes a view on the field `field` of the bound object at `ownerIndex`.
void PushView(lua_State* L, int ownerIndex, const ViewOps* ops, Locator locate, const Accessor* field);

// Types that match none of the cases below are pushed as ordinary values.
template <class C>
struct IsListOrMap : std::false_type {};
template <class E, class A>
struct IsListOrMap<std::vector<E, A>> : std::true_type {};
template <class K, class V, class C, class A>
struct IsListOrMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsListOrMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class C>
struct ContainerOps;

// A reference to a const container does not match, because the cases above name unqualified types.
template <class C>
requires(IsListOrMap<C>::value) struct IsContainerReference<C&> : std::true_type {
};

template <class E, class A>
struct ContainerOps<std::vector<E, A>> {
    using List = std::vector<E, A>;
    static List& Of(void* container) { return *static_cast<List*>(container); }

    static lua_Integer Length(void* container) { return static_cast<lua_Integer>(Of(container).size()); }
    static int Index(lua_State* L, void* container) {
        List& list = Of(container);
        // Reading is lenient: a key that is not stored as an integer, or lies outside 1..size,
        // gives nil and no error.
        if (!lua_isinteger(L, 2)) return lua_pushnil(L), 1;
        const lua_Integer at = lua_tointeger(L, 2);
        if (at < 1 || at > static_cast<lua_Integer>(list.size())) return lua_pushnil(L), 1;
        PushResult<E&>(L, list[static_cast<std::size_t>(at - 1)]);
        return 1;
    }
    static void Assign(lua_State* L, void* container) {
        List& list = Of(container);
        const lua_Integer at = detail::GetInteger(L, 2);
        const auto size = static_cast<lua_Integer>(list.size());
        // Removal works only at the end, so no item changes its index. With 3 items, list[3] = nil
        // removes one and list[2] = nil throws. The size test matters for an empty list, where
        // index 0 would equal the size and pop_back would have nothing to remove.
        if (lua_isnil(L, 3)) {
            if (at != size || size == 0)
                throw base::ArgumentError(
                    fmt::format("only the last item ({}) can be removed, not {}", size, at));
            list.pop_back();
        } else if (at >= 1 && at <= size) {
            list[static_cast<std::size_t>(at - 1)] = Convert<E>::Get(L, 3);
        } else if (at == size + 1) {
            // One past the end appends: with 3 items, index 4 adds one and index 5 throws.
            list.push_back(Convert<E>::Get(L, 3));
        } else {
            throw base::ArgumentError(fmt::format("index {} is outside 1..{}", at, size + 1));
        }
    }
    static int Next(lua_State* L, void* container) {
        List& list = Of(container);
        // Holds no state between steps: nil starts at 1, any other key moves on by one. The size
        // is read afresh each time, so a list that shrank during the loop just ends it.
        const lua_Integer at = lua_isnil(L, 2) ? 1 : detail::GetInteger(L, 2) + 1;
        if (at < 1 || at > static_cast<lua_Integer>(list.size())) return lua_pushnil(L), 1;
        lua_pushinteger(L, at);
        PushResult<E&>(L, list[static_cast<std::size_t>(at - 1)]);
        return 2;
    }
    // PushView stores the address of this table, which being static outlives every view.
    static constexpr ViewOps ops{"list", &Length, &Index, &Assign, &Next};
};

template <class Map>
struct MapOps {
    using Key = typename Map::key_type;
    using Mapped = typename Map::mapped_type;
    static Map& Of(void* container) { return *static_cast<Map*>(container); }

    static lua_Integer Length(void* container) { return static_cast<lua_Integer>(Of(container).size()); }
    static int Index(lua_State* L, void* container) {
        Map& map = Of(container);
        // A key of the wrong type cannot be in the map, so the answer is nil and not a conversion
        // error.
        if (!Convert<Key>::Is(L, 2)) return lua_pushnil(L), 1;
        const auto found = map.find(Convert<Key>::Get(L, 2));
        if (found == map.end()) return lua_pushnil(L), 1;
        PushResult<Mapped&>(L, found->second);
        return 1;
    }
    static void Assign(lua_State* L, void* container) {
        Map& map = Of(container);
        Key key = Convert<Key>::Get(L, 2);
        // Erasing an absent key does nothing.
        if (lua_isnil(L, 3))
            map.erase(key);
        else
            map.insert_or_assign(std::move(key), Convert<Mapped>::Get(L, 3));
    }
    static int Next(lua_State* L, void* container) {
        Map& map = Of(container);
        auto at = map.begin();
        if (!lua_isnil(L, 2)) {
            // The previous key is looked up again at each step, as no iterator is kept. Erasing
            // the current key inside a pairs loop therefore makes the next step throw.
            at = map.find(Convert<Key>::Get(L, 2));
            if (at == map.end()) throw base::ArgumentError("the key went away during the traversal");
            ++at;
        }
        if (at == map.end()) return lua_pushnil(L), 1;
        PushResult<const Key&>(L, at->first);
        PushResult<Mapped&>(L, at->second);
        return 2;
    }
    static constexpr ViewOps ops{"map", &Length, &Index, &Assign, &Next};
};

template <class K, class V, class C, class A>
struct ContainerOps<std::map<K, V, C, A>> : MapOps<std::map<K, V, C, A>> {};
template <class K, class V, class H, class E, class A>
struct ContainerOps<std::unordered_map<K, V, H, E, A>> : MapOps<std::unordered_map<K, V, H, E, A>> {};

template <class T, class M>
FieldAccessor<T, M>::FieldAccessor(M T::*member) : member(member) {
    get = &Get;
    // A const member gets no setter, so Set is never registered for it.
    if constexpr (!std::is_const_v<M>) set = &Set;
}

// Finds the container from the owner on each access. The accessor must be the FieldAccessor<T, M>
// that made the view, as Get ensures by passing itself along.
template <class T, class M>
void* LocateField(const Accessor& accessor, BoxHeader* owner) {
    bool destroyed = false;
    T* object = ObjectIn<T>(owner, destroyed);
    if (!object) throw base::DestroyedError(fmt::format("{} destroyed", owner->info->name));
    return &(object->*static_cast<const FieldAccessor<T, M>&>(accessor).member);
}

template <class T, class M>
int FieldAccessor<T, M>::Get(lua_State* L, const Accessor& accessor) {
    bool destroyed = false;
    T* object = ObjectAt<T>(L, 1, destroyed);
    if (!object) [[unlikely]]
        ThrowObjectProblem(L, 1, TagOf<T>(), destroyed);
    if constexpr (IsListOrMap<std::remove_const_t<M>>::value) {
        // The object at 1 becomes the view's owner.
        PushView(L, 1, &ContainerOps<std::remove_const_t<M>>::ops, &LocateField<T, M>, &accessor);
    } else {
        PushResult<M&>(L, object->*static_cast<const FieldAccessor&>(accessor).member);
    }
    return 1;
}

template <class T, class M>
void FieldAccessor<T, M>::Set(lua_State* L, const Accessor& accessor) {
    if constexpr (!std::is_const_v<M>) {
        bool destroyed = false;
        T* object = ObjectAt<T>(L, 1, destroyed);
        if (!object) [[unlikely]]
            ThrowObjectProblem(L, 1, TagOf<T>(), destroyed);
        // Key at 2, value at 3. Conversion comes first, so a failure leaves the member unchanged.
        // A list or map field is replaced as a whole here, not item by item.
        object->*static_cast<const FieldAccessor&>(accessor).member = Convert<M>::Get(L, 3);
    }
}

template <auto G>
void* LocateStatic(const Accessor&, BoxHeader*) {
    // G runs on every access and must return a reference to something that outlives the call.
    return &G();
}

template <auto G>
void PushStaticView(lua_State* L, const Accessor& accessor) {
    // The class table at 1 is no object: the view has no owner to keep or to check.
    using C = std::remove_reference_t<typename FunctionTraits<decltype(G)>::Result>;
    PushView(L, 1, &ContainerOps<C>::ops, &LocateStatic<G>, &accessor);
}

}  // namespace lua::detail
