#pragma once

#include "base/big_integer.h"
#include "base/error.h"
#include "base/vector.h"
#include "host/foundation/seeded_random.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// Small helpers the scripts use all over the game: a process-wide seeded generator, number texts
/// for coin amounts, colours and vectors, digits and emoji in texts, container conveniences.
/// Main thread only (the generator is not locked).
class Tools {
public:
    // ---- Seeded random ----

    static inline std::int32_t RandSeed = 0;
    /// The process-wide generator; none until InitRand.
    static inline std::shared_ptr<SeededRandom> URand;

    /// Replaces the generator with one seeded with `seed`. Draws before the first call throw.
    static void InitRand(std::int32_t seed);
    /// A whole number in [minValue, maxValue], both bounds reachable and all values equally
    /// likely: pass the last valid index, not the count. Throws ArgumentError when max < min.
    static std::int32_t Range(std::int32_t minValue, std::int32_t maxValue);
    /// A number in [0, 1], both ends included.
    static float Value();
    static float Value(float minValue, float maxValue);
    /// True with probability `prob`, clamped to [0, 1].
    static bool Roll(float prob);
    static constexpr std::int32_t MaxRandArrayLength = 1 << 20;
    /// 0 .. length-1, shuffled; empty for a negative length. Throws ArgumentError past
    /// MaxRandArrayLength, which no shuffle a game needs reaches.
    static std::vector<std::int32_t> GenerateRandArray(std::int32_t length);
    /// An index drawn by the weights; the last index when the draw lands on the total, and so -1
    /// for no weights.
    static std::int32_t GetRandIndex(const std::vector<float>& baseRate);

    template <class T>
    static const T& GetRandItem(const std::vector<T>& items) {
        if (items.empty()) throw base::ArgumentError("GetRandItem: the list is empty");
        return items[static_cast<std::size_t>(Range(0, static_cast<std::int32_t>(items.size()) - 1))];
    }

    // ---- Number texts ----

    /// Whole thousands with one digit of hundreds: 1250 gives "1.2K", 999 gives "999".
    static std::string Int2Thousand(std::int64_t value);
    /// The decimal text grouped by commas: -1234567 gives "-1,234,567".
    static std::string Int2ThousandStr(std::int64_t value);
    /// "T", "B", "M" from 1e12, 1e9, 1e6 and "K" from 1e4, cut (never rounded up) to one decimal;
    /// below 1e4 the grouped whole number.
    static std::string GetKMBTFormatString(double value);
    /// The value cut toward zero to a whole number, grouped by commas.
    static std::string GetThousandFormatString(double value);

    /// The decimal text as a big integer (sign and surrounding white space allowed); text that is
    /// not one logs an error line and gives 0.
    static base::BigInteger ChangeToBigInteger(std::string_view number);

    // ---- Colours and vectors ----

    static base::Vector2 ToV2(const std::vector<double>& position);
    /// "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a colour name; transparent black otherwise.
    static base::Color String2Color(std::string_view strColor);
    /// Six upper-case hexadecimal digits, alpha dropped.
    static std::string Color2String(base::Color color);
    /// Turned counter-clockwise by `angle` degrees.
    static base::Vector2 Rotate(base::Vector2 origin, float angle);
    static bool FloatEquals(float f1, float f2);
    static bool FloatZero(float f);

    // ---- Texts ----

    /// The number of decimal digits, sign not counted; 0 gives 0.
    static std::int32_t GetIntNumBits(std::int32_t intNum);
    /// The text from its first decimal digit (any script's digits) on; nothing when there is none.
    static std::optional<std::string> GetNumSubString(std::optional<std::string_view> numString);
    /// The emoji rule as a regular expression over UTF-16 code units, for scripts that show or
    /// pass it on; the filter below applies the same rule to whole characters.
    static constexpr std::string_view pattern =
        R"([\uD83C-\uDBFF][\uDC00-\uDFFF]|[\u2600-\u26FF]|[\u2700-\u27BF])";
    /// Emoji are the characters from U+1F000 on and the symbol blocks U+2600..U+27BF.
    static bool HasEmoji(std::string_view text);
    static std::string ClearEmoji(std::string_view text);

    // ---- Containers ----

    template <class C>
    static bool ListIsNullOrEmpty(const C* list) {
        return !list || list->empty();
    }
    template <class T>
    static std::int32_t FindItemIndex(const std::vector<T>& items, const T& item) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == item) return static_cast<std::int32_t>(i);
        return -1;
    }
    template <class T>
    static bool Contains(const std::vector<T>& items, const T& item) {
        return FindItemIndex(items, item) >= 0;
    }
    template <class T>
    static std::vector<T> ShallowCopy(const std::vector<T>& items) {
        return items;
    }
    template <class K, class V>
    static V TryGet(const std::map<K, V>& dict, const K& key) {
        const auto found = dict.find(key);
        return found == dict.end() ? V{} : found->second;
    }

    // ---- Content version ----

    /// "Version:1.0.{force code}_v{hot code}", the codes the platform manager holds now.
    static std::string GetPlatformVersion();

    // The coin counters are in gold_counter.h.

private:
    static SeededRandom& Generator();
};

}  // namespace host
