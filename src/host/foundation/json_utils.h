#pragma once

#include "base/json.h"
#include "base/record_json.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// JSON for the host and the scripts: records mapped by their declared fields, the save file, and
/// lookups that pull integers, texts and integer or text arrays out of JSON arrays and objects.
/// Each lookup comes as a text form (parses first) and a parsed form.
///
/// Nothing is checked in advance: bad JSON is a FormatError, a missing key or index a FormatError,
/// a value of another kind (a text where an integer is expected, a null) a TypeError. A JSON null
/// read as text gives no text (so an array of texts keeps its length with an empty element);
/// anything but a text reads as its JSON text. A JSON null stands for "no object" wherever an
/// object is the result.
class JsonUtils {
public:
    static constexpr std::string_view FileName = "SaveData.json";

    using IntArray = std::vector<std::int32_t>;
    using IntArray2 = std::vector<std::vector<std::int32_t>>;
    using Text = std::optional<std::string>;
    using StringArray = std::vector<Text>;
    using StringArray2 = std::vector<StringArray>;

    // Mapping.

    /// Compact JSON text of a record (its declared fields, in their order) or of any value the
    /// mapper knows.
    template <class T>
    static std::string Serialize(const T& obj) {
        if constexpr (base::HasFields<T>)
            return base::DumpRecordJson(obj);
        else
            return base::DumpJson(base::ToJson(obj));
    }
    template <class T>
    static std::string Serialize(const std::shared_ptr<T>& obj) {
        return obj ? Serialize(*obj) : std::string("null");
    }
    static std::string Serialize(const base::Json& obj) { return base::DumpJson(obj); }

    /// The parsed value; the empty text gives a JSON null.
    static base::Json Deserialize(std::string_view jsonString);

    /// A new T filled from the text by member names; nothing for the empty text or null.
    template <class T>
    static std::shared_ptr<T> Deserialize(std::string_view jsonString) {
        const auto json = Deserialize(jsonString);
        if (json.is_null()) return nullptr;
        auto value = std::make_shared<T>();
        base::FromJson(json, *value, "JSON text");
        return value;
    }

    /// Replaces the save file (FileName in the app's data folder) with the text.
    static void Save(std::string_view jsonString);
    /// The save file's text. Throws IoError when it is missing.
    static std::string Load();
    template <class T>
    static void Save(const T& obj, const std::filesystem::path& path) {
        WriteText(path, Serialize(obj));
    }

    // Arrays.

    static IntArray JsonString2IntArray(std::string_view jsonString);
    static IntArray JArray2IntArray(const base::Json& jArray);
    /// The first min(length, count) elements.
    static IntArray JsonString2IntArray(std::string_view jsonString, int length);
    static IntArray JArray2IntArray(const base::Json& jArray, int length);
    static StringArray JArray2StringArray(const base::Json& jArray);
    static IntArray2 JsonString2IntArray2(std::string_view jsonString);
    static IntArray2 JArray2IntArray2(const base::Json& jArray);
    static StringArray2 JsonString2StringArray2(std::string_view jsonString);
    static StringArray2 JArray2StringArray2(const base::Json& jArray);
    /// Without the first skipCnt rows.
    static IntArray2 JsonString2IntArray2Skip(std::string_view jsonString, int skipCnt);
    static IntArray2 JArray2IntArray2Skip(const base::Json& jArray, int skipCnt);
    /// An array of pairs as two rows: every first number, then every second number.
    static IntArray2 JsonString2SplitIntArray2(std::string_view jsonString);
    static IntArray2 JArray2SplitIntArray2(const base::Json& jArray);
    /// The first element.
    static std::int32_t JsonString2Int(std::string_view jsonString);
    static std::int32_t JArray2Int(const base::Json& jArray);
    static IntArray JsonStringGetIntArray(std::string_view jsonString, int index);
    static IntArray JArrayGetIntArray(const base::Json& jArray, int index);
    static IntArray2 JsonStringGetIntArray2(std::string_view jsonString, int index);
    static IntArray2 JArrayGetIntArray2(const base::Json& jArray, int index);
    static Text JsonStringGetElementString(std::string_view jsonString, int index);
    static bool JsonStringGetJObjectContains(std::string_view jsonString, int objectIndex,
                                             std::string_view objectEleKey);
    static IntArray JsonStringGetJObjectGetIntArray(std::string_view jsonString, int objectIndex,
                                                    std::string_view objectEleKey);

    // Objects: the parsed forms, then the text forms in the same order.

    /// Whether the member exists (a member holding null exists).
    static bool JObjectContains(const base::Json& jObject, std::string_view key);
    /// False when key1 is missing; otherwise whether its object has key2.
    static bool JObjectContains(const base::Json& jObject, std::string_view key1, std::string_view key2);
    static std::int32_t JObjectGetInt(const base::Json& jObject, std::string_view key);
    static Text JObjectGetString(const base::Json& jObject, std::string_view key);
    static IntArray JObjectGetIntArray(const base::Json& jObject, std::string_view key);
    static std::int32_t JObjectGetIntArrayElement(const base::Json& jObject, std::string_view key, int index);
    static IntArray2 JObjectGetIntArrayElement2(const base::Json& jObject, std::string_view key, int index);
    static IntArray2 JObjectGetIntArray2(const base::Json& jObject, std::string_view key);
    static StringArray2 JObjectGetStringArray2(const base::Json& jObject, std::string_view key);
    static IntArray2 JObjectGetIntArray2Skip(const base::Json& jObject, std::string_view key, int skipCnt);
    static IntArray JObjectGetIntArray(const base::Json& jObject, std::string_view key, int index);
    static IntArray2 JObjectGetIntArray2(const base::Json& jObject, std::string_view key, int index);
    /// The member's object, or null when it is missing.
    static base::Json JObjectGetObject(const base::Json& jObject, std::string_view key);
    static IntArray JObjectGetObjectGetIntArray(const base::Json& jObject, std::string_view objKey,
                                                std::string_view arrayKey);
    static IntArray2 JObjectGetObjectGetIntArray2(const base::Json& jObject, std::string_view objKey,
                                                  std::string_view arrayKey);
    static std::int32_t JObjectGetObjectGetIntArrayElement(const base::Json& jObject, std::string_view objKey,
                                                           std::string_view arrayKey, int index);
    static IntArray2 JObjectGetObjectGetIntArrayElement2(const base::Json& jObject, std::string_view objKey,
                                                         std::string_view arrayKey, int index);
    static Text JObjectGetString2(const base::Json& jObject, std::string_view obj1Key,
                                  std::string_view obj2Key);
    static Text JObjectGetString3(const base::Json& jObject, std::string_view obj1Key,
                                  std::string_view obj2Key, std::string_view obj3Key);

    static bool JObjectStringContains(std::string_view jsonString, std::string_view key);
    static bool JObjectStringContains(std::string_view jsonString, std::string_view key1,
                                      std::string_view key2);
    static std::int32_t JObjectStringGetInt(std::string_view jsonString, std::string_view key);
    static Text JObjectStringGetString(std::string_view jsonString, std::string_view key);
    static IntArray JObjectStringGetIntArray(std::string_view jsonString, std::string_view key);
    static std::int32_t JObjectStringGetIntArrayElement(std::string_view jsonString, std::string_view key,
                                                        int index);
    static IntArray2 JObjectStringGetIntArray2(std::string_view jsonString, std::string_view key);
    static StringArray2 JObjectStringGetStringArray2(std::string_view jsonString, std::string_view key);
    static IntArray2 JObjectStringGetIntArray2Skip(std::string_view jsonString, std::string_view key,
                                                   int skipCnt);
    static IntArray JObjectStringGetIntArray(std::string_view jsonString, std::string_view key, int index);
    static IntArray2 JObjectStringGetIntArray2(std::string_view jsonString, std::string_view key, int index);
    static base::Json JObjectStringGetObject(std::string_view jsonString, std::string_view key);
    static IntArray JObjectStringGetObjectGetIntArray(std::string_view jsonString, std::string_view objKey,
                                                      std::string_view arrayKey);
    static IntArray2 JObjectStringGetObjectGetIntArray2(std::string_view jsonString, std::string_view objKey,
                                                        std::string_view arrayKey);
    static std::int32_t JObjectStringGetObjectGetIntArrayElement(std::string_view jsonString,
                                                                 std::string_view objKey,
                                                                 std::string_view arrayKey, int index);
    static IntArray2 JObjectStringGetObjectGetIntArrayElement2(std::string_view jsonString,
                                                               std::string_view objKey,
                                                               std::string_view arrayKey, int index);
    static Text JObjectStringGetString2(std::string_view jsonString, std::string_view obj1Key,
                                        std::string_view obj2Key);
    static Text JObjectStringGetString3(std::string_view jsonString, std::string_view obj1Key,
                                        std::string_view obj2Key, std::string_view obj3Key);

    /// A developer's self-check on a built-in sample; it only logs.
    static void JObjectParseTest();

private:
    static void WriteText(const std::filesystem::path& path, std::string_view text);
};

}  // namespace host
