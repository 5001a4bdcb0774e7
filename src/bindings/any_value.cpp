#include "bindings/any_value.h"

#include "base/record_json.h"
#include "host/net/records/game_info.h"
#include "host/net/records/user_info.h"
#include "host/platform/log_info.h"
#include "host/platform/plat_info.h"
#include "lua/object_convert.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <vector>

namespace bindings::detail {
namespace {
std::map<std::type_index, AnyPusher>& Pushers() {
    static std::map<std::type_index, AnyPusher> pushers;
    return pushers;
}
}  // namespace

void AddAnyPusher(const std::type_info& type, AnyPusher pusher) {
    Pushers().insert_or_assign(std::type_index(type), pusher);
}

namespace {
// Every environment binds afresh, so a writer may be added more than once.
std::vector<JsonWriter>& Writers() {
    static std::vector<JsonWriter> writers;
    return writers;
}
}  // namespace

void AddJsonWriter(JsonWriter writer) {
    auto& writers = Writers();
    if (std::find(writers.begin(), writers.end(), writer) == writers.end()) writers.push_back(writer);
}

bool WriteRecord(lua_State* L, int index, std::string* text, base::Json* json) {
    for (const auto writer : Writers())
        if (writer(L, index, text, json)) return true;
    return false;
}

}  // namespace bindings::detail

namespace lua {
namespace {

// The records that the host keeps in its object buffers: "PlatInfo" and "LogInfo" in DataUtils',
// "UserInfo" and "GameInfo" in DataManager's. Each crosses as the shared record itself, so that
// the host and the scripts see one object. Where JSON is expected, the two that declare fields are
// written by them through the writers that their bindings add (WritableAsJson).
template <class... Record>
struct HeldRecords {
    static bool Push(lua_State* L, const std::any& value) { return (PushOne<Record>(L, value) || ...); }
    static bool Get(lua_State* L, int index, std::any& value) {
        return (GetOne<Record>(L, index, value) || ...);
    }
    template <class T>
    static bool PushOne(lua_State* L, const std::any& value) {
        const auto* record = std::any_cast<std::shared_ptr<T>>(&value);
        if (!record) return false;
        PushShared(L, *record);
        return true;
    }
    template <class T>
    static bool GetOne(lua_State* L, int index, std::any& value) {
        // A copy held inside its userdata has no owner to share; it stays a script value.
        if (!TryGet<T>(L, index) || BoxAt(L, index)->holding != Holding::Shared) return false;
        value = Convert<std::shared_ptr<T>>::Get(L, index);
        return true;
    }
};
using BufferedRecords = HeldRecords<host::PlatInfo, host::LogInfo, host::UserInfo, host::GameInfo>;

}  // namespace

std::any Convert<std::any>::Get(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return {};
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            if (lua_isinteger(L, index)) return static_cast<std::int64_t>(lua_tointeger(L, index));
            return static_cast<double>(lua_tonumber(L, index));
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            return std::string(text, length);
        }
        default: {
            if (const auto* node = lua::TryGet<bindings::JsonNode>(L, index)) return node->value;
            std::any record;
            if (BufferedRecords::Get(L, index, record)) return record;
            return Reference::At(L, index);
        }
    }
}

// Each branch casts to another type; alike only in shape.
// NOLINTBEGIN(bugprone-branch-clone)
void Convert<std::any>::Push(lua_State* L, const std::any& value) {
    if (!value.has_value()) {
        lua_pushnil(L);
    } else if (const auto* b = std::any_cast<bool>(&value)) {
        lua_pushboolean(L, *b);
    } else if (const auto* i = std::any_cast<std::int32_t>(&value)) {
        lua_pushinteger(L, *i);
    } else if (const auto* l = std::any_cast<std::int64_t>(&value)) {
        lua_pushinteger(L, *l);
    } else if (const auto* f = std::any_cast<float>(&value)) {
        lua_pushnumber(L, *f);
    } else if (const auto* d = std::any_cast<double>(&value)) {
        lua_pushnumber(L, *d);
    } else if (const auto* s = std::any_cast<std::string>(&value)) {
        lua_pushlstring(L, s->data(), s->size());
    } else if (const auto* json = std::any_cast<base::Json>(&value)) {
        Convert<base::Json>::Push(L, *json);
    } else if (const auto* reference = std::any_cast<Reference>(&value)) {
        reference->Push(L);
    } else if (!BufferedRecords::Push(L, value)) {
        const auto& pushers = bindings::detail::Pushers();
        const auto found = pushers.find(std::type_index(value.type()));
        // A host object that no script type describes is nil.
        if (found == pushers.end() || !found->second(L, value)) lua_pushnil(L);
    }
}
// NOLINTEND(bugprone-branch-clone)

bool Convert<base::Json>::Is(lua_State* L, int index) {
    return lua::TryGet<bindings::JsonNode>(L, index) != nullptr || lua_istable(L, index) ||
           lua_isstring(L, index) ||
           (lua_isuserdata(L, index) && bindings::detail::WriteRecord(L, index, nullptr, nullptr));
}

base::Json Convert<base::Json>::Get(lua_State* L, int index) {
    if (const auto* node = lua::TryGet<bindings::JsonNode>(L, index)) return node->value;
    base::Json record;
    if (lua_isuserdata(L, index) && bindings::detail::WriteRecord(L, index, nullptr, &record)) return record;
    return JsonFromValue(L, index);
}

namespace {
void PushPlain(lua_State* L, const base::Json& value) {
    luaL_checkstack(L, 3, "JSON too deep for the scripts");
    if (value.is_object()) {
        lua_createtable(L, 0, static_cast<int>(value.size()));
        for (const auto& [key, item] : value.items()) {
            if (item.is_null()) continue;
            lua_pushlstring(L, key.data(), key.size());
            PushPlain(L, item);
            lua_rawset(L, -3);
        }
    } else if (value.is_array()) {
        lua_createtable(L, static_cast<int>(value.size()), 0);
        lua_Integer at = 0;
        for (const auto& item : value) {
            ++at;
            if (item.is_null()) continue;
            PushPlain(L, item);
            lua_rawseti(L, -2, at);
        }
    } else if (value.is_boolean()) {
        lua_pushboolean(L, value.get<bool>());
    } else if (value.is_number_integer()) {
        lua_pushinteger(L, static_cast<lua_Integer>(value.get<std::int64_t>()));
    } else if (value.is_number()) {
        lua_pushnumber(L, value.get<double>());
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        lua_pushlstring(L, text.data(), text.size());
    } else {
        lua_pushnil(L);
    }
}
}  // namespace

void Convert<bindings::JsonTable>::Push(lua_State* L, const bindings::JsonTable& table) {
    PushPlain(L, table.value);
}

bindings::SerializedJson Convert<bindings::SerializedJson>::Get(lua_State* L, int index) {
    bindings::SerializedJson json;
    if (lua_isuserdata(L, index) && bindings::detail::WriteRecord(L, index, &json.text, nullptr)) return json;
    json.text = base::DumpJson(Convert<base::Json>::Get(L, index));
    return json;
}

void Convert<base::Json>::Push(lua_State* L, const base::Json& value) {
    // A JSON null stands for nothing, as an empty reference does: a userdata would pass `if`.
    if (value.is_null())
        lua_pushnil(L);
    else
        PushValue<bindings::JsonNode>(L, bindings::JsonNode{value});
}

}  // namespace lua
