#pragma once

#include "base/enum_range.h"
#include "base/error.h"

#include <lua.hpp>

#include <fmt/core.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lua {

/// How a C++ type crosses into Lua and back:
///     static bool Is(lua_State*, int index);   // tells overloads apart, cheaply
///     static T Get(lua_State*, int index);     // throws base::Error with a short reason
///     static void Push(lua_State*, const T&);
/// Class types that have no specialisation are bound objects (object_convert.h).
template <class T>
struct ObjectConvert;

template <class T>
struct Convert : ObjectConvert<T> {};

struct ObjectConvertTag {};

/// Whether T crosses as a bound object rather than as a Lua value.
template <class T>
inline constexpr bool IsObjectType =
    std::conjunction_v<std::is_class<T>, std::is_base_of<ObjectConvertTag, Convert<T>>>;

namespace detail {

std::string TypeNameFor(lua_State* L, int index);

[[noreturn]] inline void ThrowExpected(lua_State* L, int index, std::string_view expected) {
    throw base::TypeError(fmt::format("{} expected, got {}", expected, TypeNameFor(L, index)));
}

template <class T>
constexpr std::string_view IntegerName() {
    if constexpr (std::is_enum_v<T>)
        return "enumeration";
    else if constexpr (std::is_signed_v<T>) {
        if constexpr (sizeof(T) == 1)
            return "int8";
        else if constexpr (sizeof(T) == 2)
            return "int16";
        else if constexpr (sizeof(T) == 4)
            return "int32";
        else
            return "int64";
    } else {
        if constexpr (sizeof(T) == 1)
            return "uint8";
        else if constexpr (sizeof(T) == 2)
            return "uint16";
        else if constexpr (sizeof(T) == 4)
            return "uint32";
        else
            return "uint64";
    }
}

/// The Lua integer at `index`. A float is taken only when it has an exact integer value, and a
/// numeric string as Lua's own functions take it; one API call on the common path.
inline lua_Integer GetInteger(lua_State* L, int index) {
    int isInteger = 0;
    const lua_Integer value = lua_tointegerx(L, index, &isInteger);
    if (isInteger) [[likely]]
        return value;
    if (lua_type(L, index) != LUA_TNUMBER) ThrowExpected(L, index, "integer");
    throw base::ArgumentError(fmt::format("number {} has no integer representation", lua_tonumber(L, index)));
}

}  // namespace detail

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Convert<T> {
    static bool Is(lua_State* L, int index) {
        if (lua_isinteger(L, index)) return std::in_range<T>(lua_tointeger(L, index));
        if (lua_type(L, index) != LUA_TNUMBER) return false;
        const lua_Number number = lua_tonumber(L, index);
        return number == std::floor(number) &&
               number >= static_cast<lua_Number>(std::numeric_limits<T>::min()) &&
               number <= static_cast<lua_Number>(std::numeric_limits<T>::max());
    }
    static T Get(lua_State* L, int index) {
        const lua_Integer value = detail::GetInteger(L, index);
        if (!std::in_range<T>(value))
            throw base::ArgumentError(
                fmt::format("{} is out of range for {}", value, detail::IntegerName<T>()));
        return static_cast<T>(value);
    }
    static void Push(lua_State* L, T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(lua_Integer)) {
            if (!std::in_range<lua_Integer>(value))
                throw base::ArgumentError(fmt::format("{} does not fit a Lua integer", value));
        }
        lua_pushinteger(L, static_cast<lua_Integer>(value));
    }
};

template <class T>
requires std::is_enum_v<T>
struct Convert<T> {
    using Underlying = std::underlying_type_t<T>;
    static bool Is(lua_State* L, int index) { return Convert<Underlying>::Is(L, index); }
    static T Get(lua_State* L, int index) {
        const Underlying value = Convert<Underlying>::Get(L, index);
        if constexpr (base::HasEnumRange<T>) {
            constexpr auto first = static_cast<Underlying>(base::EnumRange<T>::first);
            constexpr auto last = static_cast<Underlying>(base::EnumRange<T>::last);
            if (value < first || value > last)
                throw base::ArgumentError(
                    fmt::format("{} is not a value of this enumeration ({} to {})", value, first, last));
        }
        return static_cast<T>(value);
    }
    static void Push(lua_State* L, T value) { Convert<Underlying>::Push(L, static_cast<Underlying>(value)); }
};

template <class T>
requires std::is_floating_point_v<T>
struct Convert<T> {
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
    static T Get(lua_State* L, int index) {
        int isNumber = 0;
        const lua_Number value = lua_tonumberx(L, index, &isNumber);
        if (!isNumber) [[unlikely]]
            detail::ThrowExpected(L, index, "number");
        return static_cast<T>(value);
    }
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};

template <>
struct Convert<bool> {
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TBOOLEAN; }
    static bool Get(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TBOOLEAN) detail::ThrowExpected(L, index, "boolean");
        return lua_toboolean(L, index) != 0;
    }
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
};

template <>
struct Convert<std::string_view> {
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    /// Points into the Lua string, which lives while it stays on the stack.
    static std::string_view Get(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TSTRING) detail::ThrowExpected(L, index, "string");
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return {text, length};
    }
    static void Push(lua_State* L, std::string_view text) { lua_pushlstring(L, text.data(), text.size()); }
};

template <>
struct Convert<std::string> {
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    static std::string Get(lua_State* L, int index) {
        return std::string(Convert<std::string_view>::Get(L, index));
    }
    static void Push(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }
};

// Bytes cross as Lua strings, both ways: a script's string is any sequence of bytes, and a table
// of numbers a byte would cost a value each.
template <>
struct Convert<std::vector<std::uint8_t>> {
    static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
    static std::vector<std::uint8_t> Get(lua_State* L, int index) {
        const auto text = Convert<std::string_view>::Get(L, index);
        const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
        return {data, data + text.size()};
    }
    static void Push(lua_State* L, const std::vector<std::uint8_t>& bytes) {
        lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
};

template <>
struct Convert<const char*> {
    static void Push(lua_State* L, const char* text) {
        if (text)
            lua_pushstring(L, text);
        else
            lua_pushnil(L);
    }
};

template <class T>
struct Convert<std::optional<T>> {
    static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || Convert<T>::Is(L, index); }
    static std::optional<T> Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index)) return std::nullopt;
        return Convert<T>::Get(L, index);
    }
    static void Push(lua_State* L, const std::optional<T>& value) {
        if (value)
            Convert<T>::Push(L, *value);
        else
            lua_pushnil(L);
    }
};

namespace detail {

template <class T>
T GetElement(lua_State* L, int index, auto&& position) {
    try {
        return Convert<T>::Get(L, index);
    } catch (const base::Error& e) {
        throw base::TypeError(fmt::format("[{}]: {}", position, e.what()));
    }
}

// A live view on a list or map held in a field (list_view.h) passes wherever a table does, so a
// script can hand one field's contents straight to an operation or another field.
bool IsView(lua_State* L, int index);
/// Pushes a plain table holding what the view at `index` shows.
void PushViewCopy(lua_State* L, int index);

inline bool IsTableOrView(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TTABLE || IsView(L, index);
}

// Reads a list or map argument that is a view through a plain copy of it.
template <class Reader>
auto ReadViewCopy(lua_State* L, int index, Reader read) {
    PushViewCopy(L, index);
    auto items = read(L, lua_gettop(L));
    lua_pop(L, 1);
    return items;
}

}  // namespace detail

template <class T>
struct Convert<std::vector<T>> {
    static bool Is(lua_State* L, int index) { return detail::IsTableOrView(L, index); }
    static std::vector<T> Get(lua_State* L, int index) {
        if (detail::IsView(L, index)) return detail::ReadViewCopy(L, index, &Get);
        if (lua_type(L, index) != LUA_TTABLE) detail::ThrowExpected(L, index, "table");
        index = lua_absindex(L, index);
        const auto length = static_cast<lua_Integer>(lua_rawlen(L, index));
        std::vector<T> items;
        items.reserve(static_cast<std::size_t>(length));
        for (lua_Integer i = 1; i <= length; ++i) {
            lua_rawgeti(L, index, i);
            items.push_back(detail::GetElement<T>(L, -1, i));
            lua_pop(L, 1);
        }
        return items;
    }
    static void Push(lua_State* L, const std::vector<T>& items) {
        lua_createtable(L, static_cast<int>(items.size()), 0);
        lua_Integer i = 0;
        for (const auto& item : items) {
            Convert<T>::Push(L, item);
            lua_rawseti(L, -2, ++i);
        }
    }
};

/// An array result whose elements may be missing: the table keeps its length in the field `n`,
/// as table.pack does, since `#` is not defined over the holes that the missing elements leave.
template <class T>
struct Convert<std::vector<std::optional<T>>> {
    static void Push(lua_State* L, const std::vector<std::optional<T>>& items) {
        lua_createtable(L, static_cast<int>(items.size()), 1);
        lua_Integer i = 0;
        for (const auto& item : items) {
            ++i;
            if (!item) continue;
            Convert<T>::Push(L, *item);
            lua_rawseti(L, -2, i);
        }
        lua_pushinteger(L, i);
        lua_setfield(L, -2, "n");
    }
};

namespace detail {

template <class Map>
struct MapConvert {
    using Key = typename Map::key_type;
    using Mapped = typename Map::mapped_type;

    static bool Is(lua_State* L, int index) { return IsTableOrView(L, index); }
    static Map Get(lua_State* L, int index) {
        if (IsView(L, index)) return ReadViewCopy(L, index, &Get);
        if (lua_type(L, index) != LUA_TTABLE) ThrowExpected(L, index, "table");
        index = lua_absindex(L, index);
        Map items;
        lua_pushnil(L);
        while (lua_next(L, index)) {
            Key key = GetElement<Key>(L, -2, "key");
            items.insert_or_assign(std::move(key), GetElement<Mapped>(L, -1, "value"));
            lua_pop(L, 1);
        }
        return items;
    }
    static void Push(lua_State* L, const Map& items) {
        lua_createtable(L, 0, static_cast<int>(items.size()));
        for (const auto& [key, value] : items) {
            Convert<Key>::Push(L, key);
            Convert<Mapped>::Push(L, value);
            lua_rawset(L, -3);
        }
    }
};

}  // namespace detail

template <class K, class V, class C, class A>
struct Convert<std::map<K, V, C, A>> : detail::MapConvert<std::map<K, V, C, A>> {};

template <class K, class V, class H, class E, class A>
struct Convert<std::unordered_map<K, V, H, E, A>> : detail::MapConvert<std::unordered_map<K, V, H, E, A>> {};

}  // namespace lua
