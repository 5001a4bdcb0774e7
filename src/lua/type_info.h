#pragma once

#include <lua.hpp>

#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace lua {

/// How a userdata holds its object.
enum class Holding : std::uint8_t {
    Value,   // a copy lives inside the userdata
    Handle,  // a checked handle; the object lives elsewhere and may be destroyed
    Shared,  // a std::shared_ptr keeps the object alive
};

/// Specialise for objects that something else owns and may destroy while scripts still hold them:
///
///     template <> struct lua::HandleTraits<SceneObject> {
///         using Handle = SlotHandle;                        // trivially copyable
///         static Handle Make(SceneObject& object);
///         static SceneObject* Resolve(const Handle& handle); // nullptr once destroyed
///         static bool Equal(const Handle& a, const Handle& b);
///     };
template <class T>
struct HandleTraits;

template <class T>
concept HasHandleTraits = requires(T& object, const typename HandleTraits<T>::Handle& handle) {
    { HandleTraits<T>::Make(object) } -> std::convertible_to<typename HandleTraits<T>::Handle>;
    { HandleTraits<T>::Resolve(handle) } -> std::convertible_to<T*>;
    { HandleTraits<T>::Equal(handle, handle) } -> std::convertible_to<bool>;
};

/// How objects of T reach scripts when a binding hands out a reference or constructs one.
/// Handle when HandleTraits<T> is given, Shared for types that know their shared_ptr, Value
/// otherwise. Specialise to choose differently.
template <class T>
struct HoldingOf : std::integral_constant<Holding, HasHandleTraits<T> ? Holding::Handle
                                                   : std::is_base_of_v<std::enable_shared_from_this<T>, T>
                                                       ? Holding::Shared
                                                       : Holding::Value> {};

/// Process-wide identity of a C++ type. Its address is the tag stored in every userdata; the index
/// finds the type's description in an environment.
struct TypeSlot {
    mutable std::atomic<int> index{-1};
};

template <class T>
inline TypeSlot typeSlot;

template <class T>
const TypeSlot* TagOf() {
    return &typeSlot<std::remove_cv_t<T>>;
}

/// The slot's index, assigned on first use.
int IndexOf(const TypeSlot* slot);

struct TypeInfo;

/// The start of every userdata that holds a bound object; the payload follows at PayloadOffset.
struct BoxHeader {
    const TypeSlot* tag;
    const TypeInfo* info;
    Holding holding;
};

inline constexpr std::size_t PayloadOffset = (sizeof(BoxHeader) + 7) / 8 * 8;

inline void* Payload(BoxHeader* box) {
    return reinterpret_cast<char*>(box) + PayloadOffset;
}

/// A field or property reached through the object's __index / __newindex; object at index 1,
/// key at 2, the new value at 3.
struct Accessor {
    virtual ~Accessor() = default;
    std::string name;  // Class.member, for messages
    int (*get)(lua_State* L, const Accessor& self) = nullptr;
    void (*set)(lua_State* L, const Accessor& self) = nullptr;
};

/// One candidate of an overloaded call: whether the arguments from `first` on fit, and the call.
struct Overload {
    bool (*matches)(lua_State* L, int first);
    int (*call)(lua_State* L, int first);
};

/// A bound class within one environment.
struct TypeInfo {
    const TypeSlot* tag = nullptr;
    std::string name;
    const TypeInfo* parent = nullptr;
    void* (*toParent)(void* object) = nullptr;

    // Filled per C++ type by the class builder.
    void* (*resolve)(BoxHeader* box) = nullptr;                // the object, nullptr once destroyed
    bool (*sameObject)(BoxHeader* a, BoxHeader* b) = nullptr;  // same tag and holding
    void (*destroy)(BoxHeader* box) = nullptr;
    std::string (*toString)(void* object) = nullptr;
    std::shared_ptr<void> (*sharedOwner)(BoxHeader* box) = nullptr;  // for Shared boxes

    // One per Holding, indexed by it: they differ only in whether they carry a finaliser.
    int metatables[3] = {LUA_NOREF, LUA_NOREF, LUA_NOREF};
    int members = LUA_NOREF;     // methods, and light userdata Accessors for fields and properties
    int statics = LUA_NOREF;     // static property Accessors
    int classTable = LUA_NOREF;  // what scripts see as Host.Name
    std::vector<Overload> constructors;

    bool IsA(const TypeSlot* ancestor) const {
        for (const TypeInfo* at = this; at; at = at->parent)
            if (at->tag == ancestor) return true;
        return false;
    }
};

}  // namespace lua
