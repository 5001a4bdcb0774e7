/*
 * Converts between C++ values and JSON, choosing a branch at compile time from the type. ToJson
 * and FromJson call themselves for members and elements, walking records through ForEachField,
 * until they reach a plain number, text or flag. FromJson carries a path that grows on the way
 * down, such as value.items[2].size, so that an error points at the exact spot. OptionalMember and
 * RequiredMember put the same reader behind a lookup by name, for code that takes an object apart
 * piece by piece.
 */
#pragma once

#include "base/big_integer.h"
#include "base/error.h"
#include "base/fields.h"
#include "base/json.h"
#include "base/vector.h"

#include <fmt/core.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace base {

/// Maps a value to JSON and back by its declared fields (records), or by its kind (numbers,
/// texts, vectors, lists, maps). Members missing from the JSON keep their value; members of the
/// wrong kind are a FormatError naming the member.
template <class T>
Json ToJson(const T& value);

template <class T>
void FromJson(const Json& json, T& value, std::string_view where = "value");

/// Compact JSON text of a record with its members in declared order, as the readers of these texts
/// (the scripts, the services) have always seen them; a JSON object alone would sort them.
template <HasFields T>
std::string DumpRecordJson(const T& record);

namespace detail {
// These traits let the if constexpr chains below recognise a template whatever its arguments are;
// the primary says no and the partial specialisation says yes.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

[[noreturn]] inline void WrongKind(std::string_view where, std::string_view expected) {
    throw FormatError(fmt::format("{} must be {}", where, expected));
}

// A number beyond the range of a float has no value as one (the conversion is undefined), so
// it is refused like any other value of the wrong kind.
template <class T>
T FloatInRange(const Json& json, std::string_view where) {
    const double number = json.get<double>();
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused as
    // well. For a float, 1e39 is refused because the largest value is about 3.4e38.
    if (!(number >= std::numeric_limits<T>::lowest() && number <= std::numeric_limits<T>::max()))
        WrongKind(where, "a number in range");
    return static_cast<T>(number);
}

// Callers index the result without further checks, so it holds exactly count values or the call
// throws.
inline std::vector<float> Floats(const Json& json, std::size_t count, std::string_view where) {
    if (!json.is_array() || json.size() != count)
        WrongKind(where, fmt::format("an array of {} numbers", count));
    std::vector<float> values;
    for (const auto& item : json) {
        if (!item.is_number()) WrongKind(where, "an array of numbers");
        values.push_back(FloatInRange<float>(item, where));
    }
    return values;
}
// Expects a JSON integer; the caller checks that first. The library keeps unsigned and signed
// integers apart, so they are compared separately, without a conversion that could wrap. For an
// 8-bit signed T, 200 exceeds 127 and fails, -128 passes and -129 fails; for an unsigned T a
// negative number fails at once.
template <class T>
bool FitsInteger(const Json& json) {
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (json.is_number_unsigned()) return json.get<std::uint64_t>() <= max;
    const auto number = json.get<std::int64_t>();
    if (number < 0)
        return std::is_signed_v<T> && number >= static_cast<std::int64_t>(std::numeric_limits<T>::min());
    return static_cast<std::uint64_t>(number) <= max;
}
}  // namespace detail

template <class T>
Json ToJson(const T& value) {
    // Records are tested first, so a type that declares Fields() is mapped by them whatever else
    // it is.
    if constexpr (HasFields<T>) {
        Json json = Json::object();
        ForEachField(value, [&](std::string_view name, const auto& member) {
            json[std::string(name)] = ToJson(member);
        });
        return json;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return Json::array({value.x, value.y, value.z, value.w});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (detail::IsOptional<T>::value || detail::IsShared<T>::value) {
        // Empty becomes null, which FromJson turns back into empty.
        return value ? ToJson(*value) : Json();
    } else if constexpr (std::is_same_v<T, BigInteger>) {
        return value.ToString();  // as text: JSON readers lose digits beyond 64 bits
    } else if constexpr (detail::IsVector<T>::value) {
        Json json = Json::array();
        for (const auto& item : value) json.push_back(ToJson(item));
        return json;
    } else if constexpr (detail::IsMap<T>::value) {
        Json json = Json::object();
        // Keys are formatted to text, so a map with number keys can be written, although FromJson
        // accepts text keys only.
        for (const auto& [key, item] : value) json[fmt::format("{}", key)] = ToJson(item);
        return json;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else {
        // Numbers, flags and texts go straight to the library. It prints a NaN or infinite number
        // as null, which the number branch of FromJson refuses.
        return Json(value);
    }
}

// Builds the outer braces by hand to keep the declared order. Members pass through ToJson, so a
// record nested inside has its names sorted. A record declaring b then a, holding 1 and 2, gives
// {"b":1,"a":2}.
template <HasFields T>
std::string DumpRecordJson(const T& record) {
    std::string text = "{";
    ForEachField(record, [&](std::string_view name, const auto& member) {
        // The text is longer than the opening brace once a member has been written, so the first
        // one gets no comma.
        if (text.size() > 1) text += ',';
        text += DumpJson(Json(std::string(name)));
        text += ':';
        text += DumpJson(ToJson(member));
    });
    return text + "}";
}

template <class T>
void FromJson(const Json& json, T& value, std::string_view where) {
    using detail::WrongKind;
    if constexpr (HasFields<T>) {
        if (!json.is_object()) WrongKind(where, "an object");
        // Walks the declared fields, not the JSON, so unknown members are ignored here;
        // RequireKnownMembers is the check for those. Members are assigned in place as they are
        // read, so an error part way leaves the earlier ones changed.
        ForEachField(value, [&](std::string_view name, auto& member) {
            const auto found = json.find(std::string(name));
            if (found != json.end()) FromJson(*found, member, fmt::format("{}.{}", where, name));
        });
    } else if constexpr (std::is_same_v<T, bool>) {
        // Must come before the integer branch, because bool is an integral type too and would be
        // asked for a number.
        if (!json.is_boolean()) WrongKind(where, "true or false");
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) WrongKind(where, "an integer");
        if (!detail::FitsInteger<T>(json)) WrongKind(where, "an integer in range");
        value = json.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) WrongKind(where, "a number");
        value = detail::FloatInRange<T>(json, where);
    } else if constexpr (std::is_enum_v<T>) {
        // Reads the underlying integer first, so the kind and range checks for that integer apply
        // here too.
        std::underlying_type_t<T> raw{};
        FromJson(json, raw, where);
        value = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) WrongKind(where, "a text");
        value = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        const auto v = detail::Floats(json, 2, where);
        value = {v[0], v[1]};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        const auto v = detail::Floats(json, 3, where);
        value = {v[0], v[1], v[2]};
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // The length decides the meaning: three numbers are angles, while anything else has to be
        // the four components x, y, z, w.
        if (json.is_array() && json.size() == 3) {
            const auto v = detail::Floats(json, 3, where);  // Euler degrees, as editors write them
            value = Quaternion::Euler(v[0], v[1], v[2]);
        } else {
            const auto v = detail::Floats(json, 4, where);
            value = {v[0], v[1], v[2], v[3]};
        }
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!json.is_array() || (json.size() != 3 && json.size() != 4))
            WrongKind(where, "[r, g, b] or [r, g, b, a]");
        const auto v = detail::Floats(json, json.size(), where);
        // Without a fourth number the colour is opaque: [1, 0, 0] reads as 1, 0, 0, 1.
        value = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
    } else if constexpr (detail::IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            // Starts from a fresh item, so members missing from the JSON take their defaults and
            // not those of the value held before.
            typename T::value_type item{};
            FromJson(json, item, where);
            value = std::move(item);
        }
    } else if constexpr (detail::IsShared<T>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            // A new object replaces the pointer's target; other holders of the old object do not
            // see it change.
            auto item = std::make_shared<typename T::element_type>();
            FromJson(json, *item, where);
            value = std::move(item);
        }
    } else if constexpr (std::is_same_v<T, BigInteger>) {
        std::optional<BigInteger> number;
        // Unsigned numbers travel as decimal text because those above the signed 64-bit maximum
        // would not fit the other constructor. A fraction such as 1.5 matches neither case and
        // leaves number empty.
        if (json.is_number_integer())
            number = json.is_number_unsigned() ? BigInteger::Parse(std::to_string(json.get<std::uint64_t>()))
                                               : BigInteger(json.get<std::int64_t>());
        else if (json.is_string())
            number = BigInteger::Parse(json.get<std::string>());
        if (!number) WrongKind(where, "an integer or its decimal text");
        value = std::move(*number);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!json.is_array()) WrongKind(where, "an array");
        // Collected aside and moved in at the end, so an error in one element leaves the old list
        // as it was. The new list replaces the old one; nothing is appended.
        T list;
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            FromJson(json[i], item, fmt::format("{}[{}]", where, i));
            list.push_back(std::move(item));
        }
        value = std::move(list);
    } else if constexpr (detail::IsMap<T>::value) {
        static_assert(std::is_same_v<typename T::key_type, std::string>, "maps are keyed by text");
        if (!json.is_object()) WrongKind(where, "an object");
        T map;
        for (const auto& [key, item] : json.items())
            FromJson(item, map[key], fmt::format("{}.{}", where, key));
        value = std::move(map);
    } else {
        // The condition depends on T, so the compiler stops only when this branch is chosen for a
        // type.
        static_assert(sizeof(T) == 0, "this type has no JSON mapping");
    }
}

/// The member `name` of the object `json` as a T, or `fallback` when it has none; `where` names
/// the object in errors.
template <class T>
T OptionalMember(const Json& json, std::string_view where, const char* name, T fallback) {
    // A member that is present but null is not treated as missing: it goes to FromJson, which
    // refuses it for a number or a text and empties an optional. The fallback is read into, so for
    // a record it also supplies the members that the JSON leaves out.
    const auto found = json.find(name);
    if (found != json.end()) FromJson(*found, fallback, fmt::format("{}.{}", where, name));
    return fallback;
}

/// The member `name` of the object `json` as a T; a FormatError when it has none.
template <class T>
T RequiredMember(const Json& json, std::string_view where, const char* name) {
    // After this check the default T{} passed below serves as the starting value to read into; T
    // must be default constructible.
    if (!json.contains(name)) FailAt(where, fmt::format("needs \"{}\"", name));
    return OptionalMember<T>(json, where, name, T{});
}

}  // namespace base
