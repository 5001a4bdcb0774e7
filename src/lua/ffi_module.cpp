// The "ffi" module: C functions and C data for the scripts, over libffi.
//
//     local ffi = require "ffi"
//     ffi.cdef [[
//         struct point { int x, y; };
//         size_t strlen(const char *s);
//         int snprintf(char *out, size_t size, const char *format, ...);
//     ]]
//     ffi.C.strlen("four")                          -- 4: a symbol of the process
//     local buffer = ffi.new("char[32]")            -- zero-filled C memory owned by Lua
//     ffi.C.snprintf(buffer, 32, "%d", 42)
//     ffi.string(buffer)                            -- "42"
//     local p = ffi.new("struct point", {x = 1, y = 2}); p.y = 5
//     local lib = ffi.load("libz.so.1")             -- a shared library, closed when collected
//
// cdata reach Lua as userdata: scalars are read as numbers and booleans, a null pointer as nil,
// structs and arrays inside other memory as views of it. Values written are checked against their
// C type; pointers are not checked, which is why what a script does with ffi can crash the process.
#include "lua/builtin_modules.h"
#include "lua/ffi_calls.h"
#include "lua/ffi_cdata.h"

#include "base/error.h"

#include <dlfcn.h>
#include <fmt/core.h>
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace lua {
namespace {

using ffi::AddressOf;
using ffi::CData;
using ffi::CheckCData;
using ffi::CType;
using ffi::Kind;
using ffi::ModuleState;
using ffi::Narrow;
using ffi::NewBox;
using ffi::PushLibrary;
using ffi::PushPointer;
using ffi::PushValue;
using ffi::StateOf;
using ffi::Store;
using ffi::ToCData;

/// The type that argument `index` names: a type name, or the type of a cdata.
const CType* TypeArgument(lua_State* L, int index) {
    if (const CData* cdata = ToCData(L, index)) return cdata->type;
    if (lua_type(L, index) != LUA_TSTRING)
        throw base::TypeError(fmt::format("a C type name expected, got {}", luaL_typename(L, index)));
    return StateOf(L).TypeFromName(lua_tostring(L, index));
}

std::size_t SizeArgument(lua_State* L, int index, std::string_view what) {
    int isInteger = 0;
    const lua_Integer value = lua_tointegerx(L, index, &isInteger);
    if (!isInteger || value < 0 || static_cast<std::uint64_t>(value) > ffi::MaxObjectSize)
        throw base::ArgumentError(
            fmt::format("{} must be an integer from 0 to {}", what, ffi::MaxObjectSize));
    return static_cast<std::size_t>(value);
}

int Cdef(lua_State* L) {
    StateOf(L).types.Declare(luaL_checkstring(L, 1));
    return 0;
}

int New(lua_State* L) {
    int init = 2;
    const CType* type = nullptr;
    if (lua_type(L, 1) == LUA_TSTRING &&
        std::string_view(lua_tostring(L, 1)).find('?') != std::string_view::npos) {
        type = StateOf(L).types.TypeFromName(lua_tostring(L, 1), SizeArgument(L, 2, "the element count"));
        init = 3;
    } else {
        type = TypeArgument(L, 1);
    }
    if (type->kind == Kind::Void || type->kind == Kind::Function || !type->complete)
        throw base::TypeError(fmt::format("cannot make a {}: it has no size", type->name));
    CData& box = NewBox(L, type, type->size);
    if (!lua_isnoneornil(L, init)) Store(L, init, type, box.address, false);
    return 1;
}

int Cast(lua_State* L) {
    const CType* type = TypeArgument(L, 1);
    const CData* source = ToCData(L, 2);
    switch (type->kind) {
        case Kind::Pointer: {
            void* value = nullptr;
            if (source && source->type->kind == Kind::Integer)
                std::memcpy(&value, source->address, sizeof value);
            else if (source)
                value = AddressOf(*source);
            else if (lua_isinteger(L, 2))
                // An address given as a number: making a pointer of it is what the cast is for.
                // NOLINTNEXTLINE(performance-no-int-to-ptr)
                value = reinterpret_cast<void*>(static_cast<std::intptr_t>(lua_tointeger(L, 2)));
            else if (lua_type(L, 2) == LUA_TLIGHTUSERDATA)
                value = lua_touserdata(L, 2);
            else if (lua_type(L, 2) == LUA_TSTRING) {
                // The pointer keeps the string alive.
                value = const_cast<char*>(lua_tostring(L, 2));
                PushPointer(L, type, value);
                lua_pushvalue(L, 2);
                lua_setiuservalue(L, -2, 1);
                return 1;
            } else if (!lua_isnil(L, 2))
                throw base::TypeError(fmt::format("cannot cast {} to {}", luaL_typename(L, 2), type->name));
            PushPointer(L, type, value);
            return 1;
        }
        case Kind::Integer:
        case Kind::Bool:
        case Kind::Float: {
            if (source && !source->type->IsScalar()) {
                if (type->kind != Kind::Integer || type->size != 8)
                    throw base::TypeError("a pointer casts only to a 64-bit integer");
                lua_pushinteger(
                    L, static_cast<lua_Integer>(reinterpret_cast<std::intptr_t>(AddressOf(*source))));
                return 1;
            }
            if (source && source->type->IsScalar()) {
                PushValue(L, source->type, source->address, 0);
                lua_replace(L, 2);
            }
            if (type->kind == Kind::Integer) {
                std::uint64_t value = 0;
                if (lua_isinteger(L, 2)) {
                    value = static_cast<std::uint64_t>(lua_tointeger(L, 2));
                } else if (lua_type(L, 2) == LUA_TNUMBER) {
                    // C truncates toward zero; NaN or a value out of range is refused, not undefined.
                    const double number = std::trunc(lua_tonumber(L, 2));
                    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0))
                        throw base::ArgumentError(
                            fmt::format("{} does not fit {}", lua_tonumber(L, 2), type->name));
                    value = static_cast<std::uint64_t>(static_cast<std::int64_t>(number));
                } else if (lua_type(L, 2) == LUA_TBOOLEAN) {
                    value = lua_toboolean(L, 2);
                } else {
                    throw base::TypeError(
                        fmt::format("cannot cast {} to {}", luaL_typename(L, 2), type->name));
                }
                lua_pushinteger(L, Narrow(value, type));
                return 1;
            }
            CData& box = NewBox(L, type, type->size);
            Store(L, 2, type, box.address, false);
            PushValue(L, type, box.address, 0);
            return 1;
        }
        default:
            break;
    }
    throw base::TypeError(fmt::format("cannot cast to {}", type->name));
}

int SizeOf(lua_State* L) {
    if (lua_type(L, 1) == LUA_TSTRING &&
        std::string_view(lua_tostring(L, 1)).find('?') != std::string_view::npos) {
        const CType* type =
            StateOf(L).types.TypeFromName(lua_tostring(L, 1), SizeArgument(L, 2, "the element count"));
        lua_pushinteger(L, static_cast<lua_Integer>(type->size));
        return 1;
    }
    const CType* type = TypeArgument(L, 1);
    if (!type->complete || type->kind == Kind::Function)
        throw base::TypeError(fmt::format("{} has no size", type->name));
    lua_pushinteger(L, static_cast<lua_Integer>(type->size));
    return 1;
}

/// The writable or readable extent of a cdata argument: its address, and its size when known.
std::pair<char*, std::optional<std::size_t>> Extent(lua_State* L, int index, std::string_view what) {
    if (lua_isnil(L, index)) throw base::ArgumentError(fmt::format("{} is a null pointer", what));
    const CData& cdata = CheckCData(L, index);
    char* address = static_cast<char*>(AddressOf(cdata));
    if (!address) throw base::ArgumentError(fmt::format("{} is a null pointer", what));
    if (cdata.type->kind == Kind::Pointer) return {address, std::nullopt};
    return {address, cdata.type->size};
}

void CheckFits(std::optional<std::size_t> extent, std::size_t length) {
    if (extent && length > *extent)
        throw base::ArgumentError(fmt::format("{} bytes do not fit in {}", length, *extent));
}

int String(lua_State* L) {
    const auto [address, extent] = Extent(L, 1, "the text");
    std::size_t length = 0;
    if (!lua_isnoneornil(L, 2)) {
        length = SizeArgument(L, 2, "the length");
        CheckFits(extent, length);
    } else {
        length = extent ? strnlen(address, *extent) : std::strlen(address);
    }
    lua_pushlstring(L, address, length);
    return 1;
}

int Copy(lua_State* L) {
    const auto [target, extent] = Extent(L, 1, "the target");
    const char* source = nullptr;
    std::size_t length = 0;
    if (lua_type(L, 2) == LUA_TSTRING) {
        source = lua_tolstring(L, 2, &length);
        if (lua_isnoneornil(L, 3))
            ++length;  // with its terminating zero
        else
            length = std::min(length, SizeArgument(L, 3, "the length"));
    } else {
        const auto [from, sourceExtent] = Extent(L, 2, "the source");
        source = from;
        length = SizeArgument(L, 3, "the length");
        CheckFits(sourceExtent, length);
    }
    CheckFits(extent, length);
    std::memmove(target, source, length);
    return 0;
}

int Fill(lua_State* L) {
    const auto [target, extent] = Extent(L, 1, "the target");
    const std::size_t length = SizeArgument(L, 2, "the length");
    CheckFits(extent, length);
    const lua_Integer byte = luaL_optinteger(L, 3, 0);
    std::memset(target, static_cast<int>(byte & 0xff), length);
    return 0;
}

int Load(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const int flags = RTLD_NOW | (lua_toboolean(L, 2) ? RTLD_GLOBAL : RTLD_LOCAL);
    void* handle = dlopen(name, flags);
    if (!handle && !std::strchr(name, '/') && !std::strstr(name, ".so")) {
        const std::string file = fmt::format("lib{}.so", name);
        handle = dlopen(file.c_str(), flags);
    }
    if (!handle) {
        const char* reason = dlerror();
        throw base::IoError(fmt::format("cannot load {}: {}", name, reason ? reason : "unknown reason"));
    }
    PushLibrary(L, handle, true);
    return 1;
}

/// Names each module function in its errors: "ffi.new: ...".
template <int (*Body)(lua_State*)>
int Named(lua_State* L) {
    try {
        return Body(L);
    } catch (const std::exception& e) {
        lua_pushfstring(L, "ffi.%s: %s", lua_tostring(L, lua_upvalueindex(2)), e.what());
    }
    return lua_error(L);
}

}  // namespace

int OpenFfiModule(lua_State* L) {
    PushModuleState<ModuleState>(L);
    const int state = lua_gettop(L);

    // Every metamethod holds the state, so the types outlive each cdata that points at them.
    ffi::SetCDataMetatable(L, state);
    ffi::SetCallMetatables(L, state);

    static const std::pair<const char*, lua_CFunction> functions[] = {
        {"cdef", &Named<&Cdef>},     {"new", &Named<&New>},       {"cast", &Named<&Cast>},
        {"sizeof", &Named<&SizeOf>}, {"string", &Named<&String>}, {"copy", &Named<&Copy>},
        {"fill", &Named<&Fill>},     {"load", &Named<&Load>}};
    lua_createtable(L, 0, 9);
    for (const auto& [name, function] : functions) {
        lua_pushvalue(L, state);
        lua_pushstring(L, name);
        lua_pushcclosure(L, function, 2);
        lua_setfield(L, -2, name);
    }
    PushLibrary(L, RTLD_DEFAULT, false);
    lua_setfield(L, -2, "C");
    return 1;
}

}  // namespace lua
