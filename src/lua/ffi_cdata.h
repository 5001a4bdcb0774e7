#pragma once

// The cdata of the "ffi" module: the state each environment keeps, the userdata that holds or
// views C memory, and the conversions between C values and Lua values. Seen only by the ffi_
// sources, which alone build against libffi.

#include "lua/ffi_types.h"
#include "lua/module_state.h"

#include <ffi.h>
#include <lua.hpp>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lua::ffi {

inline constexpr const char* cdataMeta = "reelhost.ffi.cdata";
inline constexpr const char* libraryMeta = "reelhost.ffi.library";
inline constexpr const char* functionMeta = "reelhost.ffi.function";

/// The libffi description of a struct: one element per field, an array as that many elements.
struct StructDescription {
    ffi_type type{};
    std::vector<ffi_type*> elements;
};

/// What the module keeps per environment: the declared types and their libffi descriptions.
struct ModuleState {
    TypeTable types;
    std::map<const CType*, std::unique_ptr<StructDescription>> structs;
    std::map<std::string, const CType*, std::less<>> parsedNames;

    /// How libffi passes a value of `type`; throws for a type that cannot be passed by value.
    ffi_type* FfiType(const CType* type);
    /// The description of a struct, made on first use.
    ffi_type* StructType(const CType* type);
    /// The type a name stands for, parsed once per name.
    const CType* TypeFromName(std::string_view name);
};

/// The userdata behind every cdata. A box holds its value in the bytes that follow the header
/// (`address` points there); a view points into other memory and keeps its owner in the user value.
struct CData {
    const CType* type;
    void* address;
};

inline constexpr std::size_t storageOffset = 16;
static_assert(sizeof(CData) <= storageOffset);

/// The module's state, from the first upvalue of the running function.
ModuleState& StateOf(lua_State* L);
/// The cdata at `index`, or nullptr when it is none.
CData* ToCData(lua_State* L, int index);
/// The cdata at `index`; throws when it is none.
CData& CheckCData(lua_State* L, int index);

/// Pushes a zero-filled box of `type`.
CData& NewBox(lua_State* L, const CType* type, std::size_t size);

/// Pushes a box holding the pointer `value`, or nil for a null one.
void PushPointer(lua_State* L, const CType* type, void* value);

/// `value` cut to the width of an integer type, as C's conversion does.
lua_Integer Narrow(std::uint64_t value, const CType* type);

/// Pushes the C value at `address` as Lua sees it; aggregates become views kept alive by `owner`.
int PushValue(lua_State* L, const CType* type, const void* address, int owner);

/// The address that a pointer-like value stands for: a pointer's value, or where an aggregate lies.
void* AddressOf(const CData& cdata);

/// Writes the Lua value at `index` as a `type` at `address`. Only a call may pass a string as a
/// pointer: the string lives for the call, but not as long as the memory would hold it.
void Store(lua_State* L, int index, const CType* type, void* address, bool forCall);

/// Makes the metatable `name` with `functions`, each closed over the state at stack index `state`,
/// and hides it from scripts.
void SetMetatable(lua_State* L, int state, const char* name, std::initializer_list<luaL_Reg> functions);
/// Makes the metatable of cdata: indexing, length, comparison, pointer arithmetic, text.
void SetCDataMetatable(lua_State* L, int state);

}  // namespace lua::ffi
