/*
 * Turns JSON text or already parsed JSON into plain integers, texts and nested arrays of them, and
 * reads and writes the save file. Text forms run Parse and then share their work with the parsed
 * forms. A lookup walks down with Member and Element, which hand back references into the parsed
 * document, and ends in a converter such as ToInt, ToText, Ints or Ints2 that copies the result
 * out. Because of that copy, the document may be a temporary that dies when the call returns. The
 * helpers check kinds, keys, indexes and ranges as they go and throw at the first mismatch, so no
 * partly filled result reaches a caller.
 */
#include "host/foundation/json_utils.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/device/platform.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace host {
namespace {

using IntArray = JsonUtils::IntArray;
using IntArray2 = JsonUtils::IntArray2;
using StringArray = JsonUtils::StringArray;
using StringArray2 = JsonUtils::StringArray2;
using Text = JsonUtils::Text;
using base::Json;

Json Parse(std::string_view text) {
    return base::ParseJson(text, "JSON text");
}

// The reference points into object and is good only as long as that document lives. Callers here
// use it within the same expression or copy from it before returning.
const Json& Member(const Json& object, std::string_view key) {
    if (!object.is_object())
        throw base::TypeError(fmt::format("looking up \"{}\" in a value that is not an object", key));
    // Uses find because operator[] on a const object has undefined behaviour when the key is
    // absent.
    const auto found = object.find(std::string(key));
    if (found == object.end()) throw base::FormatError(fmt::format("the object has no member \"{}\"", key));
    return *found;
}

// Like Member, returns a reference into the document. Indexes run from 0 to size - 1, so an empty
// array refuses every index, 0 included.
const Json& Element(const Json& array, int index) {
    if (!array.is_array())
        throw base::TypeError(fmt::format("taking element {} of a value that is not an array", index));
    // The negative test comes first: cast to an unsigned size, -1 would turn into a huge number
    // and the message would no longer be reached for the right reason.
    if (index < 0 || static_cast<std::size_t>(index) >= array.size())
        throw base::FormatError(fmt::format("index {} is outside an array of {}", index, array.size()));
    return array[static_cast<std::size_t>(index)];
}

// Passes the value through so that a loop can range over it directly. The check matters because
// the JSON type can iterate other kinds too: a null would look like an empty array, and an object
// would yield its member values.
const Json& Array(const Json& value) {
    if (!value.is_array()) throw base::TypeError("expected an array");
    return value;
}

// Accepts whole numbers within the 32-bit range only. A number written as 3.0 is stored as
// floating point and is refused, as is the text "3".
std::int32_t ToInt(const Json& value) {
    if (!value.is_number_integer())
        throw base::TypeError(fmt::format("{} is not an integer", base::DumpJson(value)));
    // Unsigned values are compared as unsigned 64-bit, because a value above the signed 64-bit
    // maximum would turn negative if read as signed and could slip through. 2147483647 fits,
    // 2147483648 does not, and -2147483648 fits through the signed branch.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                          : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) throw base::TypeError(fmt::format("{} is outside the 32-bit integers", base::DumpJson(value)));
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

// Strings come out without quotes or escapes, other kinds as JSON: "a" gives a, 7 gives 7, true
// gives true. A number and a string with the same characters therefore can't be told apart
// afterwards.
Text ToText(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    return base::DumpJson(value);
}

// One element that ToInt refuses makes the whole call throw. An empty array gives an empty result.
IntArray Ints(const Json& array) {
    IntArray result;
    for (const auto& item : Array(array)) result.push_back(ToInt(item));
    return result;
}

// Rows may differ in length, and an empty row stays as an empty row, so row indexes match those in
// the JSON.
IntArray2 Ints2(const Json& array) {
    IntArray2 result;
    for (const auto& row : Array(array)) result.push_back(Ints(row));
    return result;
}

StringArray Texts(const Json& array) {
    StringArray result;
    for (const auto& item : Array(array)) result.push_back(ToText(item));
    return result;
}

// Skipped rows are never converted, so they may hold anything, such as a heading:
// [["id","count"],[1,5]] with skipCnt 1 gives one row, {1, 5}. Skipping exactly as many rows as
// there are gives an empty result; skipping more throws.
IntArray2 Ints2Skip(const Json& array, int skipCnt) {
    const auto& rows = Array(array);
    if (skipCnt < 0 || static_cast<std::size_t>(skipCnt) > rows.size())
        throw base::ArgumentError(fmt::format("cannot skip {} rows of {}", skipCnt, rows.size()));
    IntArray2 result;
    for (std::size_t i = static_cast<std::size_t>(skipCnt); i < rows.size(); ++i)
        result.push_back(Ints(rows[i]));
    return result;
}

}  // namespace

Json JsonUtils::Deserialize(std::string_view jsonString) {
    // Empty text is not valid JSON, so it is answered before parsing. The lookups that take text
    // call Parse directly and don't get this allowance.
    if (jsonString.empty()) return nullptr;
    return Parse(jsonString);
}

// Works the path out on each call from the current platform's data folder, so Save and Load agree
// on the file. The platform has to be available before either is called.
static std::filesystem::path SaveFile() {
    return engine::Platform::Current().Paths().data / JsonUtils::FileName;
}

void JsonUtils::Save(std::string_view jsonString) {
    WriteText(SaveFile(), jsonString);
}

std::string JsonUtils::Load() {
    return base::ReadFileText(SaveFile());
}

// The Save template in the header also writes through here, which keeps the file functions out of
// the header.
void JsonUtils::WriteText(const std::filesystem::path& path, std::string_view text) {
    base::WriteFileAtomically(path, text);
}

IntArray JsonUtils::JsonString2IntArray(std::string_view jsonString) {
    return JArray2IntArray(Parse(jsonString));
}

IntArray JsonUtils::JArray2IntArray(const Json& jArray) {
    return Ints(jArray);
}

IntArray JsonUtils::JsonString2IntArray(std::string_view jsonString, int length) {
    return JArray2IntArray(Parse(jsonString), length);
}

IntArray JsonUtils::JArray2IntArray(const Json& jArray, int length) {
    const auto& array = Array(jArray);
    // Checked before the cast below, where a negative length would become a huge size and quietly
    // select the whole array.
    if (length < 0) throw base::ArgumentError(fmt::format("a length of {}", length));
    // For [5, 6, 7], a length of 2 gives {5, 6} and a length of 9 gives all three. Elements past
    // the count are not looked at, so they need not be integers.
    const auto count = std::min(static_cast<std::size_t>(length), array.size());
    IntArray result;
    for (std::size_t i = 0; i < count; ++i) result.push_back(ToInt(array[i]));
    return result;
}

StringArray JsonUtils::JArray2StringArray(const Json& jArray) {
    return Texts(jArray);
}

IntArray2 JsonUtils::JsonString2IntArray2(std::string_view jsonString) {
    return Ints2(Parse(jsonString));
}

IntArray2 JsonUtils::JArray2IntArray2(const Json& jArray) {
    return Ints2(jArray);
}

StringArray2 JsonUtils::JsonString2StringArray2(std::string_view jsonString) {
    return JArray2StringArray2(Parse(jsonString));
}

StringArray2 JsonUtils::JArray2StringArray2(const Json& jArray) {
    StringArray2 result;
    for (const auto& row : Array(jArray)) result.push_back(Texts(row));
    return result;
}

IntArray2 JsonUtils::JsonString2IntArray2Skip(std::string_view jsonString, int skipCnt) {
    return Ints2Skip(Parse(jsonString), skipCnt);
}

IntArray2 JsonUtils::JArray2IntArray2Skip(const Json& jArray, int skipCnt) {
    return Ints2Skip(jArray, skipCnt);
}

IntArray2 JsonUtils::JsonString2SplitIntArray2(std::string_view jsonString) {
    return JArray2SplitIntArray2(Parse(jsonString));
}

// Turns pairs into columns: [[1, 10], [2, 20]] gives {{1, 2}, {10, 20}}. A pair with fewer than
// two elements throws, while elements after the second are ignored.
IntArray2 JsonUtils::JArray2SplitIntArray2(const Json& jArray) {
    // Both rows exist from the start, so an empty input still gives two empty rows and callers can
    // index 0 and 1.
    IntArray2 rows(2);
    for (const auto& pair : Array(jArray)) {
        rows[0].push_back(ToInt(Element(pair, 0)));
        rows[1].push_back(ToInt(Element(pair, 1)));
    }
    return rows;
}

std::int32_t JsonUtils::JsonString2Int(std::string_view jsonString) {
    return JArray2Int(Parse(jsonString));
}

// An empty array throws from Element; there is no default value.
std::int32_t JsonUtils::JArray2Int(const Json& jArray) {
    return ToInt(Element(jArray, 0));
}

IntArray JsonUtils::JsonStringGetIntArray(std::string_view jsonString, int index) {
    return JArrayGetIntArray(Parse(jsonString), index);
}

IntArray JsonUtils::JArrayGetIntArray(const Json& jArray, int index) {
    return Ints(Element(jArray, index));
}

IntArray2 JsonUtils::JsonStringGetIntArray2(std::string_view jsonString, int index) {
    return JArrayGetIntArray2(Parse(jsonString), index);
}

IntArray2 JsonUtils::JArrayGetIntArray2(const Json& jArray, int index) {
    return Ints2(Element(jArray, index));
}

JsonUtils::Text JsonUtils::JsonStringGetElementString(std::string_view jsonString, int index) {
    // The parsed temporary lives until the end of the full expression, so the reference from
    // Element is still valid while ToText copies from it. Storing that reference in a variable
    // first would leave it dangling.
    return ToText(Element(Parse(jsonString), index));
}

bool JsonUtils::JsonStringGetJObjectContains(std::string_view jsonString, int objectIndex,
                                             std::string_view objectEleKey) {
    return JObjectContains(Element(Parse(jsonString), objectIndex), objectEleKey);
}

IntArray JsonUtils::JsonStringGetJObjectGetIntArray(std::string_view jsonString, int objectIndex,
                                                    std::string_view objectEleKey) {
    return Ints(Member(Element(Parse(jsonString), objectIndex), objectEleKey));
}

// Objects, parsed forms.

bool JsonUtils::JObjectContains(const Json& jObject, std::string_view key) {
    // The JSON type's own contains answers false for a value that is not an object. Throwing here
    // keeps a value of the wrong kind distinct from an absent key.
    if (!jObject.is_object()) throw base::TypeError("expected an object");
    return jObject.contains(std::string(key));
}

// When key1 exists but holds something other than an object, null included, the inner call throws
// instead of answering false.
bool JsonUtils::JObjectContains(const Json& jObject, std::string_view key1, std::string_view key2) {
    if (!JObjectContains(jObject, key1)) return false;
    return JObjectContains(Member(jObject, key1), key2);
}

std::int32_t JsonUtils::JObjectGetInt(const Json& jObject, std::string_view key) {
    return ToInt(Member(jObject, key));
}

// A missing key throws, while a member holding null gives no text. Callers with an optional key
// can ask JObjectContains first.
JsonUtils::Text JsonUtils::JObjectGetString(const Json& jObject, std::string_view key) {
    return ToText(Member(jObject, key));
}

IntArray JsonUtils::JObjectGetIntArray(const Json& jObject, std::string_view key) {
    return Ints(Member(jObject, key));
}

std::int32_t JsonUtils::JObjectGetIntArrayElement(const Json& jObject, std::string_view key, int index) {
    return ToInt(Element(Member(jObject, key), index));
}

IntArray2 JsonUtils::JObjectGetIntArrayElement2(const Json& jObject, std::string_view key, int index) {
    return Ints2(Element(Member(jObject, key), index));
}

IntArray2 JsonUtils::JObjectGetIntArray2(const Json& jObject, std::string_view key) {
    return Ints2(Member(jObject, key));
}

StringArray2 JsonUtils::JObjectGetStringArray2(const Json& jObject, std::string_view key) {
    return JArray2StringArray2(Member(jObject, key));
}

IntArray2 JsonUtils::JObjectGetIntArray2Skip(const Json& jObject, std::string_view key, int skipCnt) {
    return Ints2Skip(Member(jObject, key), skipCnt);
}

// With an index, the member is an array of arrays and one inner array is returned: for {"k": [[1,
// 2], [3]]}, key k and index 1 give {3}. The overload without an index reads the member itself as
// the integers.
IntArray JsonUtils::JObjectGetIntArray(const Json& jObject, std::string_view key, int index) {
    return Ints(Element(Member(jObject, key), index));
}

IntArray2 JsonUtils::JObjectGetIntArray2(const Json& jObject, std::string_view key, int index) {
    return Ints2(Element(Member(jObject, key), index));
}

// A missing key and a member holding null both come back as null, so callers needing the
// difference must use JObjectContains. The result is a copy, which lets the text form return it
// after its parsed document is gone.
Json JsonUtils::JObjectGetObject(const Json& jObject, std::string_view key) {
    if (!JObjectContains(jObject, key)) return nullptr;
    const auto& member = Member(jObject, key);
    if (!member.is_object() && !member.is_null())
        throw base::TypeError(fmt::format("member \"{}\" is not an object", key));
    return member;
}

IntArray JsonUtils::JObjectGetObjectGetIntArray(const Json& jObject, std::string_view objKey,
                                                std::string_view arrayKey) {
    return Ints(Member(Member(jObject, objKey), arrayKey));
}

IntArray2 JsonUtils::JObjectGetObjectGetIntArray2(const Json& jObject, std::string_view objKey,
                                                  std::string_view arrayKey) {
    return Ints2(Member(Member(jObject, objKey), arrayKey));
}

std::int32_t JsonUtils::JObjectGetObjectGetIntArrayElement(const Json& jObject, std::string_view objKey,
                                                           std::string_view arrayKey, int index) {
    return ToInt(Element(Member(Member(jObject, objKey), arrayKey), index));
}

IntArray2 JsonUtils::JObjectGetObjectGetIntArrayElement2(const Json& jObject, std::string_view objKey,
                                                         std::string_view arrayKey, int index) {
    return Ints2(Element(Member(Member(jObject, objKey), arrayKey), index));
}

JsonUtils::Text JsonUtils::JObjectGetString2(const Json& jObject, std::string_view obj1Key,
                                             std::string_view obj2Key) {
    return ToText(Member(Member(jObject, obj1Key), obj2Key));
}

// Both outer members must be objects, and a missing key at any level throws. {"a": {"b": {"c":
// 5}}} with a, b, c gives the text 5.
JsonUtils::Text JsonUtils::JObjectGetString3(const Json& jObject, std::string_view obj1Key,
                                             std::string_view obj2Key, std::string_view obj3Key) {
    return ToText(Member(Member(Member(jObject, obj1Key), obj2Key), obj3Key));
}

// Objects, text forms.

bool JsonUtils::JObjectStringContains(std::string_view jsonString, std::string_view key) {
    // This and the text forms below parse the whole text on each call. To read several values from
    // one text, Deserialize it once and use the parsed forms.
    return JObjectContains(Parse(jsonString), key);
}

bool JsonUtils::JObjectStringContains(std::string_view jsonString, std::string_view key1,
                                      std::string_view key2) {
    return JObjectContains(Parse(jsonString), key1, key2);
}

std::int32_t JsonUtils::JObjectStringGetInt(std::string_view jsonString, std::string_view key) {
    return JObjectGetInt(Parse(jsonString), key);
}

JsonUtils::Text JsonUtils::JObjectStringGetString(std::string_view jsonString, std::string_view key) {
    return JObjectGetString(Parse(jsonString), key);
}

IntArray JsonUtils::JObjectStringGetIntArray(std::string_view jsonString, std::string_view key) {
    return JObjectGetIntArray(Parse(jsonString), key);
}

std::int32_t JsonUtils::JObjectStringGetIntArrayElement(std::string_view jsonString, std::string_view key,
                                                        int index) {
    return JObjectGetIntArrayElement(Parse(jsonString), key, index);
}

IntArray2 JsonUtils::JObjectStringGetIntArray2(std::string_view jsonString, std::string_view key) {
    return JObjectGetIntArray2(Parse(jsonString), key);
}

StringArray2 JsonUtils::JObjectStringGetStringArray2(std::string_view jsonString, std::string_view key) {
    return JObjectGetStringArray2(Parse(jsonString), key);
}

IntArray2 JsonUtils::JObjectStringGetIntArray2Skip(std::string_view jsonString, std::string_view key,
                                                   int skipCnt) {
    return JObjectGetIntArray2Skip(Parse(jsonString), key, skipCnt);
}

IntArray JsonUtils::JObjectStringGetIntArray(std::string_view jsonString, std::string_view key, int index) {
    return JObjectGetIntArray(Parse(jsonString), key, index);
}

IntArray2 JsonUtils::JObjectStringGetIntArray2(std::string_view jsonString, std::string_view key, int index) {
    return JObjectGetIntArray2(Parse(jsonString), key, index);
}

Json JsonUtils::JObjectStringGetObject(std::string_view jsonString, std::string_view key) {
    return JObjectGetObject(Parse(jsonString), key);
}

IntArray JsonUtils::JObjectStringGetObjectGetIntArray(std::string_view jsonString, std::string_view objKey,
                                                      std::string_view arrayKey) {
    return JObjectGetObjectGetIntArray(Parse(jsonString), objKey, arrayKey);
}

IntArray2 JsonUtils::JObjectStringGetObjectGetIntArray2(std::string_view jsonString, std::string_view objKey,
                                                        std::string_view arrayKey) {
    return JObjectGetObjectGetIntArray2(Parse(jsonString), objKey, arrayKey);
}

std::int32_t JsonUtils::JObjectStringGetObjectGetIntArrayElement(std::string_view jsonString,
                                                                 std::string_view objKey,
                                                                 std::string_view arrayKey, int index) {
    // For {"a": {"b": [4, 9]}}, the keys a and b with index 1 lead through two Member steps and
    // one Element step to 9.
    return JObjectGetObjectGetIntArrayElement(Parse(jsonString), objKey, arrayKey, index);
}

IntArray2 JsonUtils::JObjectStringGetObjectGetIntArrayElement2(std::string_view jsonString,
                                                               std::string_view objKey,
                                                               std::string_view arrayKey, int index) {
    return JObjectGetObjectGetIntArrayElement2(Parse(jsonString), objKey, arrayKey, index);
}

JsonUtils::Text JsonUtils::JObjectStringGetString2(std::string_view jsonString, std::string_view obj1Key,
                                                   std::string_view obj2Key) {
    return JObjectGetString2(Parse(jsonString), obj1Key, obj2Key);
}

JsonUtils::Text JsonUtils::JObjectStringGetString3(std::string_view jsonString, std::string_view obj1Key,
                                                   std::string_view obj2Key, std::string_view obj3Key) {
    return JObjectGetString3(Parse(jsonString), obj1Key, obj2Key, obj3Key);
}

void JsonUtils::JObjectParseTest() {
    const auto sample = Parse(R"({"Device": "Reelhost Phone", "Drives": ["internal", "card"]})");
    base::log::Info("JObjectParseTest GPU: {}", JObjectContains(sample, "GPU"));
    // The sample has no GPU member, so value supplies a null instead of throwing as Member would,
    // and ToText turns that null into no text.
    base::log::Info("JObjectParseTest GPU text: {}", ToText(sample.value("GPU", Json())).value_or(""));
    base::log::Info("JObjectParseTest first drive: {}",
                    ToText(Element(Member(sample, "Drives"), 0)).value_or(""));
}

}  // namespace host
