#include "lua/ffi_calls.h"

#include "lua/ffi_cdata.h"

#include "base/error.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace lua::ffi {
namespace {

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

}  // namespace

void PushLibrary(lua_State* L, void* handle, bool owned) {
    auto* library = static_cast<Library*>(lua_newuserdatauv(L, sizeof(Library), 1));
    *library = {handle, owned, false};
    luaL_setmetatable(L, libraryMeta);
    lua_newtable(L);
    lua_setiuservalue(L, -2, 1);
}

void SetCallMetatables(lua_State* L, int state) {
    SetMetatable(L, state, libraryMeta, {{"__index", &Guarded<&LibraryIndex>}, {"__gc", &CloseLibrary}});
    SetMetatable(L, state, functionMeta, {{"__gc", &DestroyCallable}});
}

}  // namespace lua::ffi
