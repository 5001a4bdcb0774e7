#pragma once

#include "lua/convert.h"

#include <concepts>
#include <string>

namespace google::protobuf {
class Message;
}

namespace lua {

/// Protocol Buffers messages cross into Lua as plain tables keyed by member name, whose metatable
/// names their type (see the "pb" module). Every member is there except nested messages that are
/// absent; lists and maps are tables; 64-bit integers stay exact; enumerations are numbers.
void PushMessage(lua_State* L, const google::protobuf::Message& message);

/// Clears `message` and fills it from the table at `index`. A number where an enumeration goes,
/// or its name; bytes and texts are strings. Throws base::Error naming the member for an unknown
/// member, a value of the wrong kind or range, text that is not UTF-8, or a table nested too deep
/// (a cycle, say).
void MessageFromTable(lua_State* L, int index, google::protobuf::Message& message);

/// The full type name that a table made by PushMessage or the "pb" module knows; "" for any other
/// value.
std::string MessageTypeOf(lua_State* L, int index);

namespace detail {
/// Whether the value at `index` can be read as a message of `prototype`'s type: a plain table,
/// or one that knows this type.
bool IsMessageTable(lua_State* L, int index, const google::protobuf::Message& prototype);
}  // namespace detail

/// Any generated message type, as a parameter or a result of a bound operation.
template <class T>
requires std::derived_from<T, google::protobuf::Message>
struct Convert<T> {
    static bool Is(lua_State* L, int index) {
        return detail::IsMessageTable(L, index, T::default_instance());
    }
    static T Get(lua_State* L, int index) {
        T message;
        MessageFromTable(L, index, message);
        return message;
    }
    static void Push(lua_State* L, const T& message) { PushMessage(L, message); }
};

}  // namespace lua
