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
#include "lua/ffi_types.h"

#include "base/error.h"

#include <dlfcn.h>
#include <ffi.h>
#include <fmt/core.h>
#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace lua {
namespace {

using ffi::CType;
using ffi::Kind;

constexpr const char* cdataMeta = "reelhost.ffi.cdata";
constexpr const char* libraryMeta = "reelhost.ffi.library";
constexpr const char* functionMeta = "reelhost.ffi.function";

/// The libffi description of a struct: one element per field, an array as that many elements.
struct StructDescription {
    ffi_type type{};
    std::vector<ffi_type*> elements;
};

/// What the module keeps per environment: the declared types and their libffi descriptions.
struct ModuleState {
    ffi::TypeTable types;
    std::map<const CType*, std::unique_ptr<StructDescription>> structs;
    std::map<std::string, const CType*, std::less<>> parsedNames;

    ffi_type* FfiType(const CType* type) {
        switch (type->kind) {
            case Kind::Void:
                return &ffi_type_void;
            case Kind::Bool:
                return &ffi_type_uint8;
            case Kind::Float:
                return type->size == 4 ? &ffi_type_float : &ffi_type_double;
            case Kind::Pointer:
                return &ffi_type_pointer;
            case Kind::Integer:
                switch (type->size) {
                    case 1:
                        return type->isSigned ? &ffi_type_sint8 : &ffi_type_uint8;
                    case 2:
                        return type->isSigned ? &ffi_type_sint16 : &ffi_type_uint16;
                    case 4:
                        return type->isSigned ? &ffi_type_sint32 : &ffi_type_uint32;
                    default:
                        return type->isSigned ? &ffi_type_sint64 : &ffi_type_uint64;
                }
            case Kind::Struct:
                return StructType(type);
            case Kind::Array:
            case Kind::Function:
                break;
        }
        throw base::TypeError(fmt::format("{} cannot be passed by value", type->name));
    }

    ffi_type* StructType(const CType* type) {
        auto& slot = structs[type];
        if (slot) return &slot->type;
        auto description = std::make_unique<StructDescription>();
        for (const auto& field : type->fields) {
            const CType* element = field.type;
            std::size_t count = 1;
            while (element->kind == Kind::Array) {
                count *= element->count;
                element = element->element;
            }
            ffi_type* elementType = FfiType(element);
            description->elements.insert(description->elements.end(), count, elementType);
        }
        description->elements.push_back(nullptr);
        description->type.type = FFI_TYPE_STRUCT;
        description->type.elements = description->elements.data();
        slot = std::move(description);
        return &slot->type;
    }

    const CType* TypeFromName(std::string_view name) {
        if (const auto found = parsedNames.find(name); found != parsedNames.end()) return found->second;
        const CType* type = types.TypeFromName(name);
        parsedNames.emplace(std::string(name), type);
        return type;
    }
};

/// The userdata behind every cdata. A box holds its value in the bytes that follow the header
/// (`address` points there); a view points into other memory and keeps its owner in the user value.
struct CData {
    const CType* type;
    void* address;
};

constexpr std::size_t storageOffset = 16;
static_assert(sizeof(CData) <= storageOffset);

ModuleState& StateOf(lua_State* L) {
    auto* state = *static_cast<ModuleState**>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!state) throw base::Error("the ffi module has been closed");
    return *state;
}

CData* ToCData(lua_State* L, int index) {
    return static_cast<CData*>(luaL_testudata(L, index, cdataMeta));
}

CData& CheckCData(lua_State* L, int index) {
    CData* cdata = ToCData(L, index);
    if (!cdata) throw base::TypeError(fmt::format("cdata expected, got {}", luaL_typename(L, index)));
    return *cdata;
}

/// Pushes a zero-filled box of `type`.
CData& NewBox(lua_State* L, const CType* type, std::size_t size) {
    auto* cdata = static_cast<CData*>(lua_newuserdatauv(L, storageOffset + size, 1));
    cdata->type = type;
    cdata->address = reinterpret_cast<char*>(cdata) + storageOffset;
    std::memset(cdata->address, 0, size);
    luaL_setmetatable(L, cdataMeta);
    return *cdata;
}

/// Pushes a view of memory at `address`; `owner` (a stack index, or 0) is kept alive by it.
void PushView(lua_State* L, const CType* type, void* address, int owner) {
    auto* cdata = static_cast<CData*>(lua_newuserdatauv(L, sizeof(CData), 1));
    cdata->type = type;
    cdata->address = address;
    luaL_setmetatable(L, cdataMeta);
    if (owner != 0) {
        lua_pushvalue(L, owner);
        lua_setiuservalue(L, -2, 1);
    }
}

void PushPointer(lua_State* L, const CType* type, void* value) {
    if (!value) {
        lua_pushnil(L);
        return;
    }
    std::memcpy(NewBox(L, type, sizeof(void*)).address, &value, sizeof(void*));
}

/// The object that keeps the memory of the cdata at `index` alive: itself for a box, its owner
/// for a view (pushed), or nothing for memory reached through a pointer.
int PushOwner(lua_State* L, int index) {
    const CData& cdata = *ToCData(L, index);
    if (cdata.address == reinterpret_cast<const char*>(&cdata) + storageOffset) {
        lua_pushvalue(L, index);
    } else if (lua_getiuservalue(L, index, 1) == LUA_TNIL) {
        lua_pop(L, 1);
        return 0;
    }
    return lua_gettop(L);
}

/// `value` cut to the width of an integer type, as C's conversion does.
lua_Integer Narrow(std::uint64_t value, const CType* type) {
    if (type->size >= 8) return static_cast<lua_Integer>(value);
    const int bits = static_cast<int>(type->size * 8);
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    value &= mask;
    if (type->isSigned && (value >> (bits - 1))) value |= ~mask;
    return static_cast<lua_Integer>(value);
}

/// Pushes the C value at `address` as Lua sees it; aggregates become views kept alive by `owner`.
int PushValue(lua_State* L, const CType* type, const void* address, int owner) {
    switch (type->kind) {
        case Kind::Void:
            return 0;
        case Kind::Bool:
            // Read as a byte: C code may leave any value there, and only 0 and 1 are valid bools.
            lua_pushboolean(L, *static_cast<const unsigned char*>(address) != 0);
            return 1;
        case Kind::Float:
            if (type->size == 4)
                lua_pushnumber(L, *static_cast<const float*>(address));
            else
                lua_pushnumber(L, *static_cast<const double*>(address));
            return 1;
        case Kind::Integer: {
            std::uint64_t bits = 0;
            std::memcpy(&bits, address, type->size);  // little-endian: the low bytes
            lua_pushinteger(L, Narrow(bits, type));
            return 1;
        }
        case Kind::Pointer: {
            void* value = nullptr;
            std::memcpy(&value, address, sizeof value);
            PushPointer(L, type, value);
            return 1;
        }
        case Kind::Array:
        case Kind::Struct:
            PushView(L, type, const_cast<void*>(address), owner);
            return 1;
        case Kind::Function:
            break;
    }
    throw base::TypeError(fmt::format("cannot read a value of {}", type->name));
}

/// The address that a pointer-like value stands for: a pointer's value, or where an aggregate lies.
void* AddressOf(const CData& cdata) {
    if (cdata.type->kind != Kind::Pointer) return cdata.address;
    void* value = nullptr;
    std::memcpy(&value, cdata.address, sizeof value);
    return value;
}

std::int64_t IntegerFrom(lua_State* L, int index, const CType* type) {
    int isInteger = 0;
    lua_Integer value = lua_tointegerx(L, index, &isInteger);
    if (!isInteger) {
        throw base::TypeError(
            fmt::format("{} expected an integer, got {}", type->name,
                        lua_type(L, index) == LUA_TNUMBER ? "a fraction" : luaL_typename(L, index)));
    }
    if (type->size < 8) {
        const int bits = static_cast<int>(type->size * 8);
        const std::int64_t low = type->isSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
        const std::int64_t high =
            type->isSigned ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
        if (value < low || value > high)
            throw base::ArgumentError(fmt::format("{} is out of the range of {}", value, type->name));
    }
    return value;
}

void Store(lua_State* L, int index, const CType* type, void* address, bool forCall);

void StoreAggregate(lua_State* L, int index, const CType* type, void* address) {
    if (const CData* source = ToCData(L, index)) {
        if (source->type != type)
            throw base::TypeError(fmt::format("{} expected, got cdata<{}>", type->name, source->type->name));
        std::memmove(address, source->address, type->size);
        return;
    }
    if (type->kind == Kind::Array && type->element->size == 1 && lua_type(L, index) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        if (length > type->count)
            throw base::ArgumentError(fmt::format("{} bytes do not fit {}", length, type->name));
        std::memset(address, 0, type->size);
        std::memcpy(address, text, length);
        return;
    }
    if (lua_type(L, index) != LUA_TTABLE)
        throw base::TypeError(
            fmt::format("{} expected a table or cdata, got {}", type->name, luaL_typename(L, index)));
    index = lua_absindex(L, index);
    luaL_checkstack(L, 4, "ffi");
    std::memset(address, 0, type->size);
    if (type->kind == Kind::Array) {
        const auto length = static_cast<std::size_t>(lua_rawlen(L, index));
        if (length > type->count)
            throw base::ArgumentError(fmt::format("{} values do not fit {}", length, type->name));
        for (std::size_t i = 0; i < length; ++i) {
            lua_rawgeti(L, index, static_cast<lua_Integer>(i + 1));
            Store(L, -1, type->element, static_cast<char*>(address) + i * type->element->size, false);
            lua_pop(L, 1);
        }
        return;
    }
    // A struct: by field name, or by position when the table is a list.
    const bool byPosition = lua_rawlen(L, index) > 0;
    if (byPosition && lua_rawlen(L, index) > type->fields.size())
        throw base::ArgumentError(fmt::format("{} has only {} fields", type->name, type->fields.size()));
    for (std::size_t i = 0; i < type->fields.size(); ++i) {
        const auto& field = type->fields[i];
        if (byPosition)
            lua_rawgeti(L, index, static_cast<lua_Integer>(i + 1));
        else
            lua_getfield(L, index, field.name.c_str());
        if (!lua_isnil(L, -1)) Store(L, -1, field.type, static_cast<char*>(address) + field.offset, false);
        lua_pop(L, 1);
    }
    if (!byPosition) {
        lua_pushnil(L);
        while (lua_next(L, index)) {
            lua_pop(L, 1);
            if (lua_type(L, -1) != LUA_TSTRING || !type->Field(lua_tostring(L, -1)))
                throw base::ArgumentError(
                    fmt::format("{} has no field {}", type->name, luaL_tolstring(L, -1, nullptr)));
        }
    }
}

/// Writes the Lua value at `index` as a `type` at `address`. Only a call may pass a string as a
/// pointer: the string lives for the call, but not as long as the memory would hold it.
void Store(lua_State* L, int index, const CType* type, void* address, bool forCall) {
    switch (type->kind) {
        case Kind::Bool:
            if (lua_type(L, index) == LUA_TNUMBER)
                *static_cast<bool*>(address) = lua_tonumber(L, index) != 0;
            else if (lua_type(L, index) == LUA_TBOOLEAN)
                *static_cast<bool*>(address) = lua_toboolean(L, index);
            else
                throw base::TypeError(
                    fmt::format("bool expected a boolean, got {}", luaL_typename(L, index)));
            return;
        case Kind::Integer: {
            const std::int64_t value = IntegerFrom(L, index, type);
            switch (type->size) {
                case 1:
                    *static_cast<std::uint8_t*>(address) = static_cast<std::uint8_t>(value);
                    break;
                case 2:
                    *static_cast<std::uint16_t*>(address) = static_cast<std::uint16_t>(value);
                    break;
                case 4:
                    *static_cast<std::uint32_t*>(address) = static_cast<std::uint32_t>(value);
                    break;
                default:
                    std::memcpy(address, &value, 8);
            }
            return;
        }
        case Kind::Float: {
            if (lua_type(L, index) != LUA_TNUMBER)
                throw base::TypeError(
                    fmt::format("{} expected a number, got {}", type->name, luaL_typename(L, index)));
            const lua_Number value = lua_tonumber(L, index);
            if (type->size == 4)
                *static_cast<float*>(address) = static_cast<float>(value);
            else
                *static_cast<double*>(address) = value;
            return;
        }
        case Kind::Pointer: {
            void* value = nullptr;
            if (const CData* source = ToCData(L, index)) {
                if (source->type->IsScalar())
                    throw base::TypeError(
                        fmt::format("{} expected a pointer, got cdata<{}>", type->name, source->type->name));
                value = AddressOf(*source);
            } else if (lua_type(L, index) == LUA_TSTRING && forCall) {
                value = const_cast<char*>(lua_tostring(L, index));
            } else if (lua_type(L, index) == LUA_TLIGHTUSERDATA) {
                value = lua_touserdata(L, index);
            } else if (!lua_isnil(L, index)) {
                throw base::TypeError(
                    fmt::format("{} expected a pointer, got {}", type->name, luaL_typename(L, index)));
            }
            std::memcpy(address, &value, sizeof value);
            return;
        }
        case Kind::Array:
        case Kind::Struct:
            StoreAggregate(L, index, type, address);
            return;
        case Kind::Void:
        case Kind::Function:
            break;
    }
    throw base::TypeError(fmt::format("cannot store a value of {}", type->name));
}

// --- cdata metamethods -------------------------------------------------------------------------

/// Where `cdata[key]` lies: its type and address; nullptr when the key names nothing.
std::pair<const CType*, char*> Locate(lua_State* L, const CData& cdata, int key) {
    const CType* type = cdata.type;
    if (lua_type(L, key) == LUA_TSTRING) {
        const CType* target = type->kind == Kind::Pointer ? type->element : type;
        char* base = static_cast<char*>(AddressOf(cdata));
        if (target->kind != Kind::Struct)
            throw base::TypeError(fmt::format("cdata<{}> has no fields", type->name));
        if (!target->complete) throw base::TypeError(fmt::format("{} is not defined", target->name));
        if (!base) throw base::ArgumentError("a field through a null pointer");
        const auto* field = target->Field(lua_tostring(L, key));
        if (!field)
            throw base::ArgumentError(fmt::format("{} has no field {}", target->name, lua_tostring(L, key)));
        return {field->type, base + field->offset};
    }
    int isInteger = 0;
    const lua_Integer i = lua_tointegerx(L, key, &isInteger);
    if (!isInteger)
        throw base::TypeError(fmt::format("cdata<{}> is indexed by integer or field name", type->name));
    if (type->kind == Kind::Array) {
        if (i < 0 || static_cast<std::uint64_t>(i) >= type->count)
            throw base::ArgumentError(fmt::format("index {} is outside {}", i, type->name));
        return {type->element, static_cast<char*>(cdata.address) + i * type->element->size};
    }
    if (type->kind == Kind::Pointer) {
        const CType* element = type->element;
        if (element->kind == Kind::Void || element->kind == Kind::Function || !element->complete)
            throw base::TypeError(fmt::format("cannot index {}: its target has no size", type->name));
        char* base = static_cast<char*>(AddressOf(cdata));
        if (!base) throw base::ArgumentError("indexing a null pointer");
        return {element, base + i * static_cast<std::ptrdiff_t>(element->size)};
    }
    if (type->IsScalar() && i == 0) return {type, static_cast<char*>(cdata.address)};
    throw base::TypeError(fmt::format("cdata<{}> cannot be indexed", type->name));
}

int Index(lua_State* L) {
    const CData& cdata = CheckCData(L, 1);
    const auto [type, address] = Locate(L, cdata, 2);
    const bool throughPointer = cdata.type->kind == Kind::Pointer;
    const int owner = throughPointer ? 0 : PushOwner(L, 1);
    return PushValue(L, type, address, owner);
}

int NewIndex(lua_State* L) {
    const CData& cdata = CheckCData(L, 1);
    const auto [type, address] = Locate(L, cdata, 2);
    Store(L, 3, type, address, false);
    return 0;
}

int Length(lua_State* L) {
    const CData& cdata = CheckCData(L, 1);
    if (cdata.type->kind != Kind::Array)
        throw base::TypeError(fmt::format("cdata<{}> has no length", cdata.type->name));
    lua_pushinteger(L, static_cast<lua_Integer>(cdata.type->count));
    return 1;
}

int Equal(lua_State* L) {
    const CData* a = ToCData(L, 1);
    const CData* b = ToCData(L, 2);
    lua_pushboolean(L, a && b && AddressOf(*a) == AddressOf(*b));
    return 1;
}

// pointer + n and pointer - n move by elements; pointer - pointer counts them.
int Add(lua_State* L) {
    const int pointerAt = ToCData(L, 1) ? 1 : 2;
    const CData& cdata = CheckCData(L, pointerAt);
    const CType* type = cdata.type;
    if (type->kind == Kind::Array) type = StateOf(L).types.PointerTo(type->element);
    if (type->kind != Kind::Pointer || !type->element->complete || type->element->size == 0)
        throw base::TypeError(fmt::format("no arithmetic on cdata<{}>", cdata.type->name));
    const lua_Integer offset = luaL_checkinteger(L, 3 - pointerAt);
    PushPointer(
        L, type,
        static_cast<char*>(AddressOf(cdata)) + offset * static_cast<std::ptrdiff_t>(type->element->size));
    return 1;
}

int Subtract(lua_State* L) {
    const CData& a = CheckCData(L, 1);
    if (const CData* b = ToCData(L, 2)) {
        const CType* element = a.type->element;
        if (a.type->kind != Kind::Pointer || !element->complete || element->size == 0)
            throw base::TypeError(fmt::format("no arithmetic on cdata<{}>", a.type->name));
        const auto difference = static_cast<char*>(AddressOf(a)) - static_cast<char*>(AddressOf(*b));
        lua_pushinteger(L, difference / static_cast<std::ptrdiff_t>(element->size));
        return 1;
    }
    lua_pushinteger(L, -luaL_checkinteger(L, 2));
    lua_replace(L, 2);
    return Add(L);
}

int ToString(lua_State* L) {
    const CData& cdata = CheckCData(L, 1);
    const std::string text = fmt::format("cdata<{}>: {}", cdata.type->name, AddressOf(cdata));
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// --- functions and libraries -----------------------------------------------------------------

/// A C function ready to call: its declaration, its address and its call description.
struct Callable {
    const CType* type;
    std::string name;
    void* address;
    ffi_cif cif;
    std::vector<ffi_type*> params;
};

int CallFunction(lua_State* L) {
    ModuleState& state = StateOf(L);
    Callable& callable = *static_cast<Callable*>(lua_touserdata(L, lua_upvalueindex(2)));
    const CType& type = *callable.type;
    const int count = lua_gettop(L);
    const auto fixed = static_cast<int>(type.params.size());
    if (count < fixed || (count > fixed && !type.variadic))
        throw base::ArgumentError(fmt::format("{} takes {} arguments, got {}", callable.name, fixed, count));

    union Slot {
        std::int64_t integer;
        double number;
        void* pointer;
        unsigned char bytes[16];
    };
    std::vector<Slot> slots(static_cast<std::size_t>(count));
    std::vector<void*> values(static_cast<std::size_t>(count));
    std::vector<ffi_type*> types = callable.params;
    for (int i = 0; i < count; ++i) {
        const int index = i + 1;
        Slot& slot = slots[static_cast<std::size_t>(i)];
        values[static_cast<std::size_t>(i)] = &slot;
        try {
            if (i < fixed) {
                const CType* param = type.params[static_cast<std::size_t>(i)];
                if (param->kind == Kind::Struct) {
                    const CData& argument = CheckCData(L, index);
                    if (argument.type != param)
                        throw base::TypeError(
                            fmt::format("{} expected, got cdata<{}>", param->name, argument.type->name));
                    values[static_cast<std::size_t>(i)] = argument.address;
                } else {
                    Store(L, index, param, &slot, true);
                }
                continue;
            }
            // Past the declared parameters, C's default promotions decide the type.
            if (lua_isinteger(L, index)) {
                slot.integer = lua_tointeger(L, index);
                types.push_back(&ffi_type_sint64);
            } else if (lua_type(L, index) == LUA_TNUMBER) {
                slot.number = lua_tonumber(L, index);
                types.push_back(&ffi_type_double);
            } else if (lua_type(L, index) == LUA_TBOOLEAN) {
                slot.integer = lua_toboolean(L, index);
                types.push_back(&ffi_type_sint32);
            } else {
                const CData* argument = ToCData(L, index);
                if (argument && argument->type->IsScalar())
                    throw base::TypeError("pass a scalar cdata's value, not the cdata");
                if (argument && argument->type->kind == Kind::Struct)
                    throw base::TypeError("a struct cannot be passed through '...'");
                Store(L, index, state.types.PointerTo(state.types.Named("void")), &slot, true);
                types.push_back(&ffi_type_pointer);
            }
        } catch (const base::Error& e) {
            throw base::TypeError(fmt::format("{} argument {}: {}", callable.name, index, e.what()));
        }
    }

    ffi_cif variadicCif;
    ffi_cif* cif = &callable.cif;
    if (type.variadic) {
        if (ffi_prep_cif_var(&variadicCif, FFI_DEFAULT_ABI, static_cast<unsigned>(fixed),
                             static_cast<unsigned>(count), state.FfiType(type.element),
                             types.data()) != FFI_OK)
            throw base::Error(fmt::format("cannot call {} with these arguments", callable.name));
        cif = &variadicCif;
    }

    const CType* result = type.element;
    if (result->kind == Kind::Struct) {
        CData& box = NewBox(L, result, result->size);
        ffi_call(cif, FFI_FN(callable.address), box.address, values.data());
        return 1;
    }
    // libffi widens results narrower than a register to a whole ffi_arg.
    Slot returned{};
    ffi_call(cif, FFI_FN(callable.address), &returned, values.data());
    if (result->kind == Kind::Integer) {
        lua_pushinteger(L, Narrow(static_cast<std::uint64_t>(returned.integer), result));
        return 1;
    }
    if (result->kind == Kind::Bool) {
        lua_pushboolean(L, (returned.integer & 0xff) != 0);
        return 1;
    }
    return PushValue(L, result, &returned, 0);
}

// Each body may throw; the error is raised after the catch block, so that Lua's own errors
// (which are not std::exception) pass through untouched.
template <int (*Body)(lua_State*)>
int Guarded(lua_State* L) {
    try {
        return Body(L);
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return lua_error(L);
}

/// A library: the handle from dlopen (RTLD_DEFAULT for ffi.C), closed when collected. Its user
/// value caches the functions already looked up.
struct Library {
    void* handle;
    bool owned;
    bool closed;
};

int CloseLibrary(lua_State* L) {
    auto* library = static_cast<Library*>(lua_touserdata(L, 1));
    if (library->owned && !library->closed) dlclose(library->handle);
    library->closed = true;
    return 0;
}

int DestroyCallable(lua_State* L) {
    static_cast<Callable*>(lua_touserdata(L, 1))->~Callable();
    return 0;
}

int LibraryIndex(lua_State* L) {
    ModuleState& state = StateOf(L);
    auto* library = static_cast<Library*>(luaL_checkudata(L, 1, libraryMeta));
    const char* name = luaL_checkstring(L, 2);
    lua_getiuservalue(L, 1, 1);
    if (lua_getfield(L, -1, name) != LUA_TNIL) return 1;
    lua_pop(L, 1);

    const CType* type = state.types.Function(name);
    if (!type) throw base::ArgumentError(fmt::format("'{}' is not declared", name));
    if (library->closed) throw base::Error("the library is closed");
    dlerror();
    void* address = dlsym(library->handle, name);
    if (!address) throw base::ArgumentError(fmt::format("symbol '{}' not found", name));

    lua_pushvalue(L, lua_upvalueindex(1));
    auto* callable = static_cast<Callable*>(lua_newuserdatauv(L, sizeof(Callable), 1));
    new (callable) Callable{type, name, address, {}, {}};
    luaL_setmetatable(L, functionMeta);
    lua_pushvalue(L, 1);  // the function keeps its library open
    lua_setiuservalue(L, -2, 1);
    for (const CType* param : type->params) callable->params.push_back(state.FfiType(param));
    if (!type->variadic &&
        ffi_prep_cif(&callable->cif, FFI_DEFAULT_ABI, static_cast<unsigned>(callable->params.size()),
                     state.FfiType(type->element), callable->params.data()) != FFI_OK)
        throw base::Error(fmt::format("cannot prepare a call of {}", name));
    lua_pushcclosure(L, &Guarded<&CallFunction>, 2);
    lua_pushvalue(L, -1);
    lua_setfield(L, 3, name);
    return 1;
}

void PushLibrary(lua_State* L, void* handle, bool owned) {
    auto* library = static_cast<Library*>(lua_newuserdatauv(L, sizeof(Library), 1));
    *library = {handle, owned, false};
    luaL_setmetatable(L, libraryMeta);
    lua_newtable(L);
    lua_setiuservalue(L, -2, 1);
}

// --- module functions --------------------------------------------------------------------------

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

int FreeState(lua_State* L) {
    auto** slot = static_cast<ModuleState**>(lua_touserdata(L, 1));
    delete *slot;
    *slot = nullptr;
    return 0;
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

void SetMetatable(lua_State* L, int state, const char* name, std::initializer_list<luaL_Reg> functions) {
    luaL_newmetatable(L, name);
    for (const auto& function : functions) {
        lua_pushvalue(L, state);
        lua_pushcclosure(L, function.func, 1);
        lua_setfield(L, -2, function.name);
    }
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);
}

}  // namespace

int OpenFfiModule(lua_State* L) {
    auto** slot = static_cast<ModuleState**>(lua_newuserdatauv(L, sizeof(ModuleState*), 0));
    *slot = nullptr;
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &FreeState);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    *slot = new ModuleState();
    const int state = lua_gettop(L);

    // Every metamethod holds the state, so the types outlive each cdata that points at them.
    SetMetatable(L, state, cdataMeta,
                 {{"__index", &Guarded<&Index>},
                  {"__newindex", &Guarded<&NewIndex>},
                  {"__len", &Guarded<&Length>},
                  {"__eq", &Guarded<&Equal>},
                  {"__add", &Guarded<&Add>},
                  {"__sub", &Guarded<&Subtract>},
                  {"__tostring", &Guarded<&ToString>}});
    SetMetatable(L, state, libraryMeta, {{"__index", &Guarded<&LibraryIndex>}, {"__gc", &CloseLibrary}});
    SetMetatable(L, state, functionMeta, {{"__gc", &DestroyCallable}});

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
