#pragma once

#include "base/big_integer.h"
#include "lua/object_convert.h"

namespace lua {

/// Big integers are values (Engine.BigInteger) with operators and tostring. Where one is
/// expected, a Lua integer or a decimal string is taken too, so `user.bigIntCoin = 5` works.
template <>
struct Convert<base::BigInteger> {
    static bool Is(lua_State* L, int index) {
        if (MatchesObject<base::BigInteger>(L, index) || lua_isinteger(L, index)) return true;
        return lua_type(L, index) == LUA_TSTRING &&
               base::BigInteger::Parse(Convert<std::string_view>::Get(L, index)).has_value();
    }
    static base::BigInteger Get(lua_State* L, int index) {
        if (lua_type(L, index) == LUA_TSTRING) {
            if (auto value = base::BigInteger::Parse(Convert<std::string_view>::Get(L, index)))
                return std::move(*value);
            throw base::ArgumentError(fmt::format("\"{}\" is not a decimal integer", lua_tostring(L, index)));
        }
        if (lua_type(L, index) == LUA_TNUMBER) return base::BigInteger(detail::GetInteger(L, index));
        return ObjectRef<base::BigInteger>(L, index);
    }
    static void Push(lua_State* L, const base::BigInteger& value) { PushValue<base::BigInteger>(L, value); }
};

/// Binds BigInteger into `engine`.
void BindBigInteger(class NamespaceTable& engine);

}  // namespace lua
