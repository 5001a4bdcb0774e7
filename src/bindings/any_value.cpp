#include "bindings/any_value.h"

#include "lua/object_convert.h"

#include <map>
#include <typeindex>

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

}  // namespace bindings::detail

namespace lua {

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
        default:
            if (const auto* node = lua::TryGet<bindings::JsonNode>(L, index)) return node->value;
            return Reference::At(L, index);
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
    } else {
        const auto& pushers = bindings::detail::Pushers();
        const auto found = pushers.find(std::type_index(value.type()));
        // A host object that no script type describes is nil.
        if (found == pushers.end() || !found->second(L, value)) lua_pushnil(L);
    }
}
// NOLINTEND(bugprone-branch-clone)

bool Convert<base::Json>::Is(lua_State* L, int index) {
    return lua::TryGet<bindings::JsonNode>(L, index) != nullptr || lua_istable(L, index) ||
           lua_isstring(L, index);
}

base::Json Convert<base::Json>::Get(lua_State* L, int index) {
    if (const auto* node = lua::TryGet<bindings::JsonNode>(L, index)) return node->value;
    return JsonFromValue(L, index);
}

void Convert<base::Json>::Push(lua_State* L, const base::Json& value) {
    PushValue<bindings::JsonNode>(L, bindings::JsonNode{value});
}

}  // namespace lua
