#include "lua/message_convert.h"

#include "base/error.h"
#include "base/text.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <fmt/core.h>

namespace lua {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// As deep as the decoder goes by default; deeper tables are most likely cycles.
constexpr int MaxDepth = 100;
constexpr const char* TypesKey = "reelhost.pb.types";
constexpr const char* TypeField = "__pbtype";

/// Pushes the shared metatable of the tables of one message type.
void PushTypeMetatable(lua_State* L, const std::string& fullName) {
    if (lua_getfield(L, LUA_REGISTRYINDEX, TypesKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, TypesKey);
    }
    if (lua_getfield(L, -1, fullName.c_str()) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 2);
        lua_pushlstring(L, fullName.data(), fullName.size());
        lua_setfield(L, -2, TypeField);
        lua_pushlstring(L, fullName.data(), fullName.size());
        lua_setfield(L, -2, "__name");
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, fullName.c_str());
    }
    lua_remove(L, -2);
}

void PushMessageAt(lua_State* L, const Message& message, int depth);

void PushSingle(lua_State* L, const Message& message, const FieldDescriptor* field, int depth) {
    const Reflection* r = message.GetReflection();
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return lua_pushinteger(L, r->GetInt32(message, field));
        case FieldDescriptor::CPPTYPE_INT64:
            return lua_pushinteger(L, r->GetInt64(message, field));
        case FieldDescriptor::CPPTYPE_UINT32:
            return lua_pushinteger(L, r->GetUInt32(message, field));
        case FieldDescriptor::CPPTYPE_UINT64:  // the bit pattern: Lua has no unsigned integers
            return lua_pushinteger(L, static_cast<lua_Integer>(r->GetUInt64(message, field)));
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return lua_pushnumber(L, r->GetDouble(message, field));
        case FieldDescriptor::CPPTYPE_FLOAT:
            return lua_pushnumber(L, r->GetFloat(message, field));
        case FieldDescriptor::CPPTYPE_BOOL:
            return lua_pushboolean(L, r->GetBool(message, field));
        case FieldDescriptor::CPPTYPE_ENUM:
            return lua_pushinteger(L, r->GetEnumValue(message, field));
        case FieldDescriptor::CPPTYPE_STRING: {
            std::string scratch;
            const std::string& text = r->GetStringReference(message, field, &scratch);
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
            return PushMessageAt(L, r->GetMessage(message, field), depth + 1);
    }
}

void PushElement(lua_State* L, const Message& message, const FieldDescriptor* field, int at, int depth) {
    const Reflection* r = message.GetReflection();
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return lua_pushinteger(L, r->GetRepeatedInt32(message, field, at));
        case FieldDescriptor::CPPTYPE_INT64:
            return lua_pushinteger(L, r->GetRepeatedInt64(message, field, at));
        case FieldDescriptor::CPPTYPE_UINT32:
            return lua_pushinteger(L, r->GetRepeatedUInt32(message, field, at));
        case FieldDescriptor::CPPTYPE_UINT64:
            return lua_pushinteger(L, static_cast<lua_Integer>(r->GetRepeatedUInt64(message, field, at)));
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return lua_pushnumber(L, r->GetRepeatedDouble(message, field, at));
        case FieldDescriptor::CPPTYPE_FLOAT:
            return lua_pushnumber(L, r->GetRepeatedFloat(message, field, at));
        case FieldDescriptor::CPPTYPE_BOOL:
            return lua_pushboolean(L, r->GetRepeatedBool(message, field, at));
        case FieldDescriptor::CPPTYPE_ENUM:
            return lua_pushinteger(L, r->GetRepeatedEnumValue(message, field, at));
        case FieldDescriptor::CPPTYPE_STRING: {
            std::string scratch;
            const std::string& text = r->GetRepeatedStringReference(message, field, at, &scratch);
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
            return PushMessageAt(L, r->GetRepeatedMessage(message, field, at), depth + 1);
    }
}

void PushMessageAt(lua_State* L, const Message& message, int depth) {
    if (depth > MaxDepth) throw base::FormatError("a message nested too deep for the scripts");
    luaL_checkstack(L, 6, "message too deep");
    const Descriptor* type = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    lua_createtable(L, 0, type->field_count());
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        if (field->is_map()) {
            const FieldDescriptor* key = field->message_type()->map_key();
            const FieldDescriptor* value = field->message_type()->map_value();
            const int size = r->FieldSize(message, field);
            lua_createtable(L, 0, size);
            for (int at = 0; at < size; ++at) {
                const Message& entry = r->GetRepeatedMessage(message, field, at);
                PushSingle(L, entry, key, depth + 1);
                PushSingle(L, entry, value, depth + 1);
                lua_rawset(L, -3);
            }
        } else if (field->is_repeated()) {
            const int size = r->FieldSize(message, field);
            lua_createtable(L, size, 0);
            for (int at = 0; at < size; ++at) {
                PushElement(L, message, field, at, depth);
                lua_rawseti(L, -2, at + 1);
            }
        } else if (field->has_presence() && !r->HasField(message, field)) {
            continue;  // an absent nested message (or unset optional) is nil
        } else {
            PushSingle(L, message, field, depth);
        }
        lua_setfield(L, -2, field->name().c_str());
    }
    PushTypeMetatable(L, type->full_name());
    lua_setmetatable(L, -2);
}

int EnumNumber(lua_State* L, int index, const EnumDescriptor* type) {
    if (lua_type(L, index) == LUA_TSTRING) {
        const auto name = Convert<std::string>::Get(L, index);
        const auto* value = type->FindValueByName(name);
        if (!value) throw base::ArgumentError(fmt::format("{} has no value \"{}\"", type->full_name(), name));
        return value->number();
    }
    const auto number = Convert<std::int32_t>::Get(L, index);
    // Proto2 enumerations are closed: only their named values exist.
    if (type->file()->syntax() == google::protobuf::FileDescriptor::SYNTAX_PROTO2 &&
        !type->FindValueByNumber(number))
        throw base::ArgumentError(fmt::format("{} has no value {}", type->full_name(), number));
    return number;
}

std::string Text(lua_State* L, int index, const FieldDescriptor* field) {
    std::string text = Convert<std::string>::Get(L, index);
    // The decoder refuses such text, so it is refused here rather than sent.
    if (field->type() == FieldDescriptor::TYPE_STRING && !base::IsValidUtf8(text))
        throw base::FormatError("text that is not UTF-8");
    return text;
}

void FillMessage(lua_State* L, int index, Message& message, int depth);

/// Sets a singular member, or adds an element to a list, from the value at `index`.
void Store(lua_State* L, int index, Message& message, const FieldDescriptor* field, bool add, int depth) {
    const Reflection* r = message.GetReflection();
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: {
            const auto v = Convert<std::int32_t>::Get(L, index);
            return add ? r->AddInt32(&message, field, v) : r->SetInt32(&message, field, v);
        }
        case FieldDescriptor::CPPTYPE_INT64: {
            const auto v = Convert<std::int64_t>::Get(L, index);
            return add ? r->AddInt64(&message, field, v) : r->SetInt64(&message, field, v);
        }
        case FieldDescriptor::CPPTYPE_UINT32: {
            const auto v = Convert<std::uint32_t>::Get(L, index);
            return add ? r->AddUInt32(&message, field, v) : r->SetUInt32(&message, field, v);
        }
        case FieldDescriptor::CPPTYPE_UINT64: {
            const auto v = static_cast<std::uint64_t>(Convert<std::int64_t>::Get(L, index));
            return add ? r->AddUInt64(&message, field, v) : r->SetUInt64(&message, field, v);
        }
        case FieldDescriptor::CPPTYPE_DOUBLE: {
            const auto v = Convert<double>::Get(L, index);
            return add ? r->AddDouble(&message, field, v) : r->SetDouble(&message, field, v);
        }
        case FieldDescriptor::CPPTYPE_FLOAT: {
            const auto v = Convert<float>::Get(L, index);
            return add ? r->AddFloat(&message, field, v) : r->SetFloat(&message, field, v);
        }
        case FieldDescriptor::CPPTYPE_BOOL: {
            const auto v = Convert<bool>::Get(L, index);
            return add ? r->AddBool(&message, field, v) : r->SetBool(&message, field, v);
        }
        case FieldDescriptor::CPPTYPE_ENUM: {
            const int v = EnumNumber(L, index, field->enum_type());
            return add ? r->AddEnumValue(&message, field, v) : r->SetEnumValue(&message, field, v);
        }
        case FieldDescriptor::CPPTYPE_STRING: {
            auto v = Text(L, index, field);
            return add ? r->AddString(&message, field, std::move(v))
                       : r->SetString(&message, field, std::move(v));
        }
        case FieldDescriptor::CPPTYPE_MESSAGE: {
            Message* nested = add ? r->AddMessage(&message, field) : r->MutableMessage(&message, field);
            return FillMessage(L, index, *nested, depth + 1);
        }
    }
}

void FillList(lua_State* L, int index, Message& message, const FieldDescriptor* field, int depth) {
    if (lua_type(L, index) != LUA_TTABLE) detail::ThrowExpected(L, index, "table");
    const auto length = static_cast<lua_Integer>(lua_rawlen(L, index));
    for (lua_Integer i = 1; i <= length; ++i) {
        lua_rawgeti(L, index, i);
        try {
            Store(L, lua_gettop(L), message, field, true, depth);
        } catch (const base::Error& e) {
            throw base::TypeError(fmt::format("[{}]: {}", i, e.what()));
        }
        lua_pop(L, 1);
    }
}

void FillMap(lua_State* L, int index, Message& message, const FieldDescriptor* field, int depth) {
    if (lua_type(L, index) != LUA_TTABLE) detail::ThrowExpected(L, index, "table");
    const Reflection* r = message.GetReflection();
    const FieldDescriptor* keyField = field->message_type()->map_key();
    const FieldDescriptor* valueField = field->message_type()->map_value();
    lua_pushnil(L);
    while (lua_next(L, index)) {
        Message* entry = r->AddMessage(&message, field);
        const int top = lua_gettop(L);
        Store(L, top - 1, *entry, keyField, false, depth);
        Store(L, top, *entry, valueField, false, depth);
        lua_pop(L, 1);
    }
}

void FillMessage(lua_State* L, int index, Message& message, int depth) {
    const Descriptor* type = message.GetDescriptor();
    if (lua_type(L, index) != LUA_TTABLE)
        detail::ThrowExpected(L, index, fmt::format("{} table", type->full_name()));
    if (depth > MaxDepth) throw base::FormatError("a table nested too deep (a cycle?)");
    luaL_checkstack(L, 6, "table too deep");
    index = lua_absindex(L, index);
    const std::string known = MessageTypeOf(L, index);
    if (!known.empty() && known != type->full_name())
        throw base::TypeError(fmt::format("{} expected, got {}", type->full_name(), known));
    lua_pushnil(L);
    while (lua_next(L, index)) {
        if (lua_type(L, -2) != LUA_TSTRING)
            throw base::TypeError(fmt::format("{} members are named by strings, not {}", type->full_name(),
                                              detail::TypeNameFor(L, -2)));
        const std::string name = lua_tostring(L, -2);
        const FieldDescriptor* field = type->FindFieldByName(name);
        if (!field)
            throw base::ArgumentError(fmt::format("{} has no member \"{}\"", type->full_name(), name));
        const int value = lua_gettop(L);
        try {
            if (field->is_map())
                FillMap(L, value, message, field, depth);
            else if (field->is_repeated())
                FillList(L, value, message, field, depth);
            else
                Store(L, value, message, field, false, depth);
        } catch (const base::Error& e) {
            throw base::TypeError(fmt::format("{}: {}", name, e.what()));
        }
        lua_settop(L, value - 1);
    }
}

}  // namespace

void PushMessage(lua_State* L, const Message& message) {
    PushMessageAt(L, message, 0);
}

void MessageFromTable(lua_State* L, int index, Message& message) {
    message.Clear();
    try {
        FillMessage(L, index, message, 0);
    } catch (const base::Error& e) {
        throw base::TypeError(fmt::format("{}: {}", message.GetTypeName(), e.what()));
    }
}

std::string MessageTypeOf(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE || !lua_getmetatable(L, index)) return {};
    std::string name;
    if (lua_getfield(L, -1, TypeField) == LUA_TSTRING) name = lua_tostring(L, -1);
    lua_pop(L, 2);
    return name;
}

namespace detail {

bool IsMessageTable(lua_State* L, int index, const Message& prototype) {
    if (lua_type(L, index) != LUA_TTABLE) return false;
    const std::string known = MessageTypeOf(L, index);
    return known.empty() || known == prototype.GetDescriptor()->full_name();
}

}  // namespace detail

}  // namespace lua
