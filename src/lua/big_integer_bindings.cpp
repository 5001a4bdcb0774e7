/*
 * Gives scripts a big integer class with arithmetic, ordering and text conversion. Small free
 * functions wrap the C++ operators because the class builder takes functions as template
 * arguments.
 */
#include "lua/big_integer_convert.h"
#include "lua/environment.h"

namespace lua {
namespace {

using base::BigInteger;

// Called without an argument, the constructor yields a default-constructed value.
BigInteger Make(const std::optional<BigInteger>& value) {
    return value.value_or(BigInteger());
}
// Unreadable text gives an empty optional here, whereas passing such text as an operand throws
// ArgumentError in the conversion.
std::optional<BigInteger> Parse(std::string_view text) {
    return BigInteger::Parse(text);
}
// The left operand is taken by value so that it can be moved into the operator.
BigInteger Add(BigInteger a, const BigInteger& b) {
    return std::move(a) + b;
}
BigInteger Subtract(BigInteger a, const BigInteger& b) {
    return std::move(a) - b;
}
BigInteger Multiply(BigInteger a, const BigInteger& b) {
    return std::move(a) * b;
}
// Bound to both / and //, so unlike with plain Lua numbers / gives no float.
BigInteger Divide(BigInteger a, const BigInteger& b) {
    return std::move(a) / b;
}
BigInteger Remainder(BigInteger a, const BigInteger& b) {
    return std::move(a) % b;
}
BigInteger Negate(const BigInteger& a) {
    return -a;
}
// Lua evaluates a > b as b < a, so no separate function is needed.
bool Less(const BigInteger& a, const BigInteger& b) {
    return a < b;
}
bool LessOrEqual(const BigInteger& a, const BigInteger& b) {
    return a <= b;
}
std::string Text(const BigInteger& a) {
    return a.ToString();
}
// Either side may be the big integer; tostring renders both.
std::string Concat(lua_State* L) {
    std::string text = luaL_tolstring(L, 1, nullptr);
    text += luaL_tolstring(L, 2, nullptr);
    // luaL_tolstring leaves its result on the stack; both are popped once their text is copied.
    lua_pop(L, 2);
    return text;
}

}  // namespace

void BindBigInteger(NamespaceTable& engine) {
    engine.Class<BigInteger>("BigInteger")
        .Constructor<&Make>()
        .Static<&Parse>("Parse")
        .Property<&BigInteger::Sign>("Sign")
        .Method<&BigInteger::FitsInt64>("FitsInt64")
        .Method<&BigInteger::ToInt64>("ToInt64")
        .Method<&Text>("ToString")
        .MetaMethod<&Add>("__add")
        .MetaMethod<&Subtract>("__sub")
        .MetaMethod<&Multiply>("__mul")
        .MetaMethod<&Divide>("__div")
        .MetaMethod<&Divide>("__idiv")
        .MetaMethod<&Remainder>("__mod")
        .MetaMethod<&Negate>("__unm")
        .MetaMethod<&Less>("__lt")
        .MetaMethod<&LessOrEqual>("__le")
        .MetaMethod<&Concat>("__concat");
}

}  // namespace lua
