#include "lua/ffi_cdata.h"

#include "base/error.h"

#include <fmt/core.h>

#include <cstdint>
#include <cstring>

namespace lua::ffi {
namespace {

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
            lua_rawgeti(L, index, static_cast<lua_Integer>(i) + 1);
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
            lua_rawgeti(L, index, static_cast<lua_Integer>(i) + 1);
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

}  // namespace

ffi_type* ModuleState::FfiType(const CType* type) {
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

ffi_type* ModuleState::StructType(const CType* type) {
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

const CType* ModuleState::TypeFromName(std::string_view name) {
    if (const auto found = parsedNames.find(name); found != parsedNames.end()) return found->second;
    const CType* type = types.TypeFromName(name);
    parsedNames.emplace(std::string(name), type);
    return type;
}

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

CData& NewBox(lua_State* L, const CType* type, std::size_t size) {
    auto* cdata = static_cast<CData*>(lua_newuserdatauv(L, storageOffset + size, 1));
    cdata->type = type;
    cdata->address = reinterpret_cast<char*>(cdata) + storageOffset;
    std::memset(cdata->address, 0, size);
    luaL_setmetatable(L, cdataMeta);
    return *cdata;
}

void PushPointer(lua_State* L, const CType* type, void* value) {
    if (!value) {
        lua_pushnil(L);
        return;
    }
    std::memcpy(NewBox(L, type, sizeof(void*)).address, &value, sizeof(void*));
}

lua_Integer Narrow(std::uint64_t value, const CType* type) {
    if (type->size >= 8) return static_cast<lua_Integer>(value);
    const int bits = static_cast<int>(type->size * 8);
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    value &= mask;
    if (type->isSigned && (value >> (bits - 1))) value |= ~mask;
    return static_cast<lua_Integer>(value);
}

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

void* AddressOf(const CData& cdata) {
    if (cdata.type->kind != Kind::Pointer) return cdata.address;
    void* value = nullptr;
    std::memcpy(&value, cdata.address, sizeof value);
    return value;
}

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

void SetCDataMetatable(lua_State* L, int state) {
    SetMetatable(L, state, cdataMeta,
                 {{"__index", &Guarded<&Index>},
                  {"__newindex", &Guarded<&NewIndex>},
                  {"__len", &Guarded<&Length>},
                  {"__eq", &Guarded<&Equal>},
                  {"__add", &Guarded<&Add>},
                  {"__sub", &Guarded<&Subtract>},
                  {"__tostring", &Guarded<&ToString>}});
}

}  // namespace lua::ffi
