#pragma once

#include "base/json.h"
#include "base/record_json.h"
#include "lua/builtin_modules.h"
#include "lua/object_convert.h"
#include "lua/reference.h"

#include <any>
#include <memory>
#include <typeinfo>

namespace bindings {

/// A parsed JSON node as the scripts hold it: made by JsonUtils.Deserialize, read by the JObject
/// and JArray lookups, shown by tostring.
struct JsonNode {
    base::Json value;
};

namespace detail {
using AnyPusher = bool (*)(lua_State* L, const std::any& value);
void AddAnyPusher(const std::type_info& type, AnyPusher pusher);
/// Writes the value at `index` into whichever of `text` and `json` is given, when it is the
/// writer's record; false otherwise.
using JsonWriter = bool (*)(lua_State* L, int index, std::string* text, base::Json* json);
void AddJsonWriter(JsonWriter writer);
bool WriteRecord(lua_State* L, int index, std::string* text, base::Json* json);
}  // namespace detail

/// Lets an "any object" value that holds a T (or a shared T) reach the scripts as T's userdata,
/// with T's members, instead of nil. Called where T is bound; main thread.
template <class T>
void PushableAsAny() {
    detail::AddAnyPusher(typeid(T), [](lua_State* L, const std::any& value) {
        if (const auto* plain = std::any_cast<T>(&value)) {
            lua::PushValue<T>(L, *plain);
            return true;
        }
        return false;
    });
    detail::AddAnyPusher(typeid(std::shared_ptr<T>), [](lua_State* L, const std::any& value) {
        if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&value)) {
            lua::PushShared(L, *shared);
            return true;
        }
        return false;
    });
}

/// Lets a T that a script hands to a JSON-taking call (JsonUtils.Serialize, Save, ...) be written
/// by its declared fields in their order, as the host writes it, instead of being refused as a
/// userdata. Called where T is bound; main thread.
template <base::HasFields T>
void WritableAsJson() {
    detail::AddJsonWriter([](lua_State* L, int index, std::string* text, base::Json* json) {
        const T* record = lua::TryGet<T>(L, index);
        if (!record) return false;
        if (text) *text = base::DumpRecordJson(*record);
        if (json) *json = base::ToJson(*record);
        return true;
    });
}

}  // namespace bindings

/// "Any object" parameters and results (the preferences store's object buffer, event payloads):
/// booleans, integers, numbers, texts and parsed JSON keep their kind; any other script value is
/// held as a reference to itself.
template <>
struct lua::Convert<std::any> {
    static bool Is(lua_State*, int) { return true; }
    static std::any Get(lua_State* L, int index);
    static void Push(lua_State* L, const std::any& value);
};

/// Parsed JSON nodes, and script tables converted to JSON where a node is expected. A JSON null
/// reaches the scripts as nil.
template <>
struct lua::Convert<base::Json> {
    static bool Is(lua_State* L, int index);
    static base::Json Get(lua_State* L, int index);
    static void Push(lua_State* L, const base::Json& value);
};

namespace bindings {
/// A map or list result that the host holds as JSON and the scripts receive as a plain table (keys
/// as texts, lists from 1, a null as a missing entry), as every other map or list result.
struct JsonTable {
    base::Json value;
};
}  // namespace bindings

template <>
struct lua::Convert<bindings::JsonTable> {
    static void Push(lua_State* L, const bindings::JsonTable& table);
};

namespace bindings {
/// The compact JSON text of a script value, as JsonUtils.Serialize writes it on the host's side: a
/// host record by its declared fields in their order, any other value as its JSON tree.
struct SerializedJson {
    std::string text;
};
}  // namespace bindings

template <>
struct lua::Convert<bindings::SerializedJson> {
    static bool Is(lua_State* L, int index) { return Convert<base::Json>::Is(L, index); }
    static bindings::SerializedJson Get(lua_State* L, int index);
};
