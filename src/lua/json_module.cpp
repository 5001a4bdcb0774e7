// The scripts' JSON module. Its name and interface are the ones the game's scripts were written
// against; underneath it is our JSON library.
//
//   encode(value [, {pretty = bool, sort_keys = bool}]) -> text      raises on cycles, NaN, bad UTF-8
//   decode(text) -> value | nil, message
//   load(path) -> value | nil, message;  dump(value, path [, options]) -> true | nil, message
//   null                      a sentinel that stands for JSON null both ways
//   array([t]), object([t])   mark a table so that even an empty one encodes as [] or {}
#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/text.h"
#include "lua/builtin_modules.h"

#include <lua.hpp>

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

namespace lua {
namespace {

using base::Json;

// Three words, so that code reading a light userdata as one of our boxes stays inside it.
const void* nullSentinel[3] = {};
// Only the addresses of these two keys matter. Each one is a registry key for a mark metatable, so
// the equal contents do no harm.
const char arrayMarkKey = 0;
const char objectMarkKey = 0;

// The address itself is the null value: PushJson and the module's null field push it, and
// Encoder::Value compares against it. The cast is there because Lua takes a plain void pointer; no
// code here writes through it.
void* NullValue() {
    return const_cast<void**>(nullSentinel);
}

enum class Shape { Unmarked, Array, Object };

// Reads the mark from the "__jsontype" field of the metatable, so a script's own metatable with
// that field counts as well. Any other text, or no such field, leaves the table unmarked. The
// early return has nothing to pop, because lua_getmetatable pushes nothing when it fails.
Shape ShapeOf(lua_State* L, int index) {
    if (!lua_getmetatable(L, index)) return Shape::Unmarked;
    lua_getfield(L, -1, "__jsontype");
    Shape shape = Shape::Unmarked;
    if (const char* type = lua_tostring(L, -1)) {
        if (std::string_view(type) == "array")
            shape = Shape::Array;
        else if (std::string_view(type) == "object")
            shape = Shape::Object;
    }
    lua_pop(L, 2);
    return shape;
}

// Pushes the metatable that MakeMarkMetatable stored under this key. Before OpenJsonModule has run
// the registry gives nil here, and setting nil as a metatable would leave the table unmarked.
void PushMark(lua_State* L, const char* key) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, key);
}

// Turns one Lua value into Json by recursion, leaving the stack as it found it. Use a new Encoder
// for each value: after a throw, path still holds the tables that were open.
class Encoder {
public:
    explicit Encoder(lua_State* L) : L(L) {}

    Json Value(int index, int depth) {
        // Table passes -1 for its items, and the pushes further down would make a relative index
        // point at something else.
        index = lua_absindex(L, index);
        switch (lua_type(L, index)) {
            case LUA_TNIL:
                return nullptr;
            case LUA_TBOOLEAN:
                return lua_toboolean(L, index) != 0;
            case LUA_TNUMBER: {
                // Integers skip the double, so 9007199254740993 keeps its last digit.
                if (lua_isinteger(L, index)) return static_cast<std::int64_t>(lua_tointeger(L, index));
                const double number = lua_tonumber(L, index);
                if (!std::isfinite(number)) throw base::FormatError("cannot encode NaN or infinity");
                return number;
            }
            case LUA_TSTRING:
                return Text(index);
            case LUA_TLIGHTUSERDATA:
                // Any other light userdata leaves the switch and is refused below, as functions
                // and full userdata are.
                if (lua_touserdata(L, index) == NullValue()) return nullptr;
                break;
            case LUA_TTABLE:
                return Table(index, depth);
        }
        throw base::FormatError(fmt::format("cannot encode a {} value", luaL_typename(L, index)));
    }

private:
    std::string Text(int index) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        if (!base::IsValidUtf8({text, length}))
            throw base::FormatError("cannot encode a string that is not UTF-8");
        return {text, length};
    }

    Json Table(int index, int depth) {
        // The outermost table has depth 0, so exactly MaxJsonDepth levels pass and the next one is
        // refused. This also bounds the C++ recursion and the search through path.
        if (depth >= base::MaxJsonDepth)
            throw base::FormatError(
                fmt::format("cannot encode tables nested deeper than {}", base::MaxJsonDepth));
        const void* table = lua_topointer(L, index);
        // The path holds just the tables now being encoded, not all those seen. A table used twice
        // side by side, as in {t, t}, is written twice; one that is its own ancestor is refused.
        if (std::find(path.begin(), path.end(), table) != path.end())
            throw base::FormatError("cannot encode a table that contains itself");
        path.push_back(table);
        // An object level keeps its key and value on the stack while the child is encoded, so
        // nesting uses up slots and each level must reserve its own.
        if (!lua_checkstack(L, 4)) throw base::FormatError("cannot encode: out of stack");

        const Shape shape = ShapeOf(L, index);
        // The first pass only classifies the keys. They are distinct, so if all are positive
        // integers and the highest equals their count, they are exactly 1..count. Keys 1, 2, 4
        // give count 3 and highest 4, so that table becomes an object.
        lua_Integer count = 0, highest = 0;
        bool sequence = true;
        lua_pushnil(L);
        while (lua_next(L, index)) {
            ++count;
            if (lua_isinteger(L, -2) && lua_tointeger(L, -2) >= 1)
                highest = std::max(highest, lua_tointeger(L, -2));
            else
                sequence = false;
            lua_pop(L, 1);
        }

        Json result;
        if (shape == Shape::Array ||
            (shape == Shape::Unmarked && count > 0 && sequence && highest == count)) {
            result = Json::array();
            // A marked array goes by its raw length: keys outside it are not written, and a nil
            // within it becomes null. An unmarked one was just shown to have no gaps.
            const auto length =
                shape == Shape::Array ? static_cast<lua_Integer>(lua_rawlen(L, index)) : count;
            for (lua_Integer i = 1; i <= length; ++i) {
                lua_rawgeti(L, index, i);
                result.push_back(Value(-1, depth + 1));
                lua_pop(L, 1);
            }
        } else {
            // An empty unmarked table lands here too and gives {}.
            result = Json::object();
            lua_pushnil(L);
            while (lua_next(L, index)) {
                // Keys 1 and "1" both become "1", and the one visited later replaces the other.
                // Key and Value leave the stack balanced, so both relative indexes hold whichever
                // runs first.
                result[Key(-2)] = Value(-1, depth + 1);
                lua_pop(L, 1);
            }
        }
        path.pop_back();
        return result;
    }

    // Never lua_tostring a key in place: that would turn a number key into a string under lua_next.
    std::string Key(int index) {
        switch (lua_type(L, index)) {
            case LUA_TSTRING:
                return Text(index);
            case LUA_TNUMBER:
                // Integer key 2 becomes "2" and float key 2.5 becomes "2.5".
                if (lua_isinteger(L, index)) return std::to_string(lua_tointeger(L, index));
                return fmt::format("{}", lua_tonumber(L, index));
        }
        throw base::FormatError(fmt::format("cannot encode a key of type {}", luaL_typename(L, index)));
    }

    // The state is borrowed and must outlive the encoder.
    lua_State* L;
    std::vector<const void*> path;
};

// Pushes exactly one Lua value for any input. Containers recurse with their table, and for objects
// also the key, left below the item.
void PushJson(lua_State* L, const Json& value) {
    if (!lua_checkstack(L, 3)) luaL_error(L, "JSON too deep");
    switch (value.type()) {
        case Json::value_t::null:
            // A nil could not be stored in a table: it would leave a hole in an array and drop the
            // key from an object.
            lua_pushlightuserdata(L, NullValue());
            return;
        case Json::value_t::boolean:
            lua_pushboolean(L, value.get<bool>());
            return;
        case Json::value_t::number_integer:
            lua_pushinteger(L, value.get<std::int64_t>());
            return;
        case Json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            // Values above the lua_Integer range become floats and lose exactness:
            // 18446744073709551615 turns into about 1.8446744073709552e19.
            if (std::in_range<lua_Integer>(number))
                lua_pushinteger(L, static_cast<lua_Integer>(number));
            else
                lua_pushnumber(L, static_cast<lua_Number>(number));
            return;
        }
        case Json::value_t::number_float:
            lua_pushnumber(L, value.get<double>());
            return;
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        case Json::value_t::array: {
            lua_createtable(L, static_cast<int>(value.size()), 0);
            lua_Integer i = 0;
            for (const auto& item : value) {
                PushJson(L, item);
                lua_rawseti(L, -2, ++i);
            }
            // Thanks to the mark, a decoded [] encodes as [] again and not as {}.
            PushMark(L, &arrayMarkKey);
            lua_setmetatable(L, -2);
            return;
        }
        case Json::value_t::object: {
            lua_createtable(L, 0, static_cast<int>(value.size()));
            for (const auto& [key, item] : value.items()) {
                lua_pushlstring(L, key.data(), key.size());
                PushJson(L, item);
                lua_rawset(L, -3);
            }
            PushMark(L, &objectMarkKey);
            lua_setmetatable(L, -2);
            return;
        }
        default:
            lua_pushnil(L);
    }
}

// An absent argument is not a table either, so callers may pass an index above the top. The field
// follows Lua truth: nil and false are unset, while 0 and "" are set.
bool OptionSet(lua_State* L, int options, const char* name) {
    if (lua_type(L, options) != LUA_TTABLE) return false;
    lua_getfield(L, options, name);
    const bool set = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return set;
}

// Leaves the text on the stack; raises on a value that JSON cannot hold.
void EncodeTo(lua_State* L, int value, int options) {
    try {
        const Json json = Encoder(L).Value(value, 0);
        // Object keys always come out sorted, so sort_keys needs nothing more.
        const std::string text = json.dump(OptionSet(L, options, "pretty") ? 4 : -1);
        lua_pushlstring(L, text.data(), text.size());
        return;
    } catch (const std::exception& e) {
        lua_pushfstring(L, "rapidjson.encode: %s", e.what());
    }
    // Raised only after the try and its handler have ended, so the Json, the string and the
    // exception are already destroyed. A Lua error may leave by longjmp, which runs no
    // destructors.
    lua_error(L);
}

int Encode(lua_State* L) {
    // Tells encode() from encode(nil): the first is an argument error, the second gives "null".
    luaL_checkany(L, 1);
    EncodeTo(L, 1, 2);
    return 1;
}

int DecodeText(lua_State* L, std::string_view text, std::string_view source) {
    const int top = lua_gettop(L);
    try {
        PushJson(L, base::ParseJson(text, source));
        return 1;
    } catch (const std::exception& e) {
        // A failure can come halfway through PushJson, so partly built tables are dropped before
        // nil and the message are pushed.
        lua_settop(L, top);
        lua_pushnil(L);
        lua_pushstring(L, e.what());
    }
    return 2;
}

int Decode(lua_State* L) {
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    return DecodeText(L, {text, length}, "json");
}

int Load(lua_State* L) {
    // Checked before the string below exists, so an argument error has nothing to destroy.
    const char* path = luaL_checkstring(L, 1);
    std::string text;
    try {
        text = base::ReadFileText(path);
    } catch (const std::exception& e) {
        lua_pushnil(L);
        lua_pushstring(L, e.what());
        return 2;
    }
    return DecodeText(L, text, path);
}

// A value that cannot be encoded raises, while a failed write returns nil and the message.
// Encoding comes first, so a bad value never reaches the file.
int Dump(lua_State* L) {
    luaL_checkany(L, 1);
    const char* path = luaL_checkstring(L, 2);
    EncodeTo(L, 1, 3);
    std::size_t length = 0;
    // The text stays on the stack during the write, which keeps this pointer valid.
    const char* text = lua_tolstring(L, -1, &length);
    try {
        base::WriteFileAtomically(path, std::string_view(text, length));
        lua_pushboolean(L, true);
        return 1;
    } catch (const std::exception& e) {
        lua_pushnil(L);
        lua_pushstring(L, e.what());
    }
    return 2;
}

// Marks the given table itself, not a copy, and replaces any metatable it had. Both branches leave
// the table alone at index 1, which is why it can be returned from the top.
int Mark(lua_State* L, const char* key) {
    if (lua_isnoneornil(L, 1)) {
        lua_settop(L, 0);
        lua_newtable(L);
    } else {
        luaL_checktype(L, 1, LUA_TTABLE);
        lua_settop(L, 1);
    }
    PushMark(L, key);
    lua_setmetatable(L, 1);
    return 1;
}

int MakeArray(lua_State* L) {
    return Mark(L, &arrayMarkKey);
}
int MakeObject(lua_State* L) {
    return Mark(L, &objectMarkKey);
}

void MakeMarkMetatable(lua_State* L, const char* key, const char* type) {
    lua_createtable(L, 0, 1);
    lua_pushstring(L, type);
    lua_setfield(L, -2, "__jsontype");
    // Pops the table into the registry, which keeps it alive as long as the Lua state.
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

}  // namespace

int OpenJsonModule(lua_State* L) {
    // Both marks must exist before any function of the module runs, since decode, array and object
    // look them up.
    MakeMarkMetatable(L, &arrayMarkKey, "array");
    MakeMarkMetatable(L, &objectMarkKey, "object");
    const luaL_Reg functions[] = {{"encode", &Encode}, {"decode", &Decode},   {"load", &Load},
                                  {"dump", &Dump},     {"array", &MakeArray}, {"object", &MakeObject},
                                  {nullptr, nullptr}};
    luaL_newlib(L, functions);
    lua_pushlightuserdata(L, NullValue());
    lua_setfield(L, -2, "null");
    return 1;
}

// Unlike encode, this lets the C++ exception through, so the caller must catch it before it
// reaches Lua.
base::Json JsonFromValue(lua_State* L, int index) {
    return Encoder(L).Value(index, 0);
}

}  // namespace lua
