/*
 * Draws seeded random numbers, turns amounts into short or comma-grouped texts, and does small
 * vector and number arithmetic. Random draws here go through one process-wide generator, so
 * InitRand must run first, and the results depend on the seed and on how many draws came before.
 * Adding or removing a draw shifts all later ones. The amount texts cascade: small amounts fall
 * through to the whole-number cut, which ends in the comma grouping.
 */
#include "host/foundation/tools.h"

#include "host/platform/platform_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

// ---- Seeded random ----

void Tools::InitRand(std::int32_t seed) {
    RandSeed = seed;
    // Whoever still holds the old shared pointer keeps drawing from the old generator.
    URand = std::make_shared<SeededRandom>(seed);
}

SeededRandom& Tools::Generator() {
    if (!URand) throw base::Error("Tools: no random generator before InitRand");
    return *URand;
}

std::int32_t Tools::Range(std::int32_t minValue, std::int32_t maxValue) {
    return Generator().Range(minValue, maxValue);
}

float Tools::Value() {
    return Generator().NextFloat();
}

float Tools::Value(float minValue, float maxValue) {
    return minValue + (maxValue - minValue) * Value();
}

bool Tools::Roll(float prob) {
    const float clamped = std::clamp(prob, 0.0f, 1.0f);
    return Value() <= clamped;
}

std::vector<std::int32_t> Tools::GenerateRandArray(std::int32_t length) {
    if (length > MaxRandArrayLength)
        throw base::ArgumentError(fmt::format("GenerateRandArray: {} items are too many", length));
    // A negative length becomes 0 before the cast, which would otherwise turn it into a huge size.
    std::vector<std::int32_t> items(static_cast<std::size_t>(std::max(length, 0)));
    for (std::int32_t i = 0; i < length; ++i) items[static_cast<std::size_t>(i)] = i;
    // Swapping keeps the items a permutation, and the loop takes exactly `length` draws from the
    // seeded sequence.
    for (std::int32_t i = 0; i < length; ++i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(Range(0, length - 1))]);
    return items;
}

std::int32_t Tools::GetRandIndex(const std::vector<float>& baseRate) {
    std::vector<float> sums;
    sums.reserve(baseRate.size());
    float total = 0;
    // Running sums turn the weights into adjoining intervals: 1, 3, 6 give 1, 4, 10, and a draw of
    // 3.5 picks index 1.
    for (const float rate : baseRate) sums.push_back(total += rate);
    const float draw = Value(0, total);
    for (std::size_t i = 0; i < sums.size(); ++i)
        if (sums[i] > draw) return static_cast<std::int32_t>(i);
    // The last index, -1 for no weights; the draw is made either way, so that a seeded sequence
    // stays the same whatever the weights.
    return static_cast<std::int32_t>(sums.size()) - 1;
}

// ---- Number texts ----

std::string Tools::Int2Thousand(std::int64_t value) {
    if (value < 1000) return std::to_string(value);
    const auto hundreds = (value / 100) % 10;
    return hundreds == 0 ? fmt::format("{}K", value / 1000) : fmt::format("{}.{}K", value / 1000, hundreds);
}

std::string Tools::Int2ThousandStr(std::int64_t value) {
    // Grouped over the digits alone, so a minus sign never gets a comma of its own.
    const std::string digits = value < 0 ? std::to_string(value).substr(1) : std::to_string(value);
    std::string text = value < 0 ? "-" : "";
    // The first group takes the digits left over from threes: 1234567 has 7 digits, so lead is 1
    // and commas go before indexes 1 and 4.
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string Tools::GetKMBTFormatString(double value) {
    struct Unit {
        double from, unit;
        char letter;
    };
    // Largest first, since the first match wins. K starts at 1e4 but divides by 1e3: 12345 gives
    // 123.45 tenths, cut to 123, so "12.3K", while 9999 stays "9,999".
    constexpr Unit units[] = {{1e12, 1e12, 'T'}, {1e9, 1e9, 'B'}, {1e6, 1e6, 'M'}, {1e4, 1e3, 'K'}};
    for (const auto& [from, unit, letter] : units)
        if (value >= from)
            return fmt::format("{}{}", static_cast<float>(std::trunc(value / unit * 10) / 10), letter);
    return GetThousandFormatString(value);
}

std::string Tools::GetThousandFormatString(double value) {
    // As a double this is 2^63, one past the largest int64, so the comparisons must include
    // equality to keep the cast in range.
    constexpr double limit = 9223372036854775807.0;
    if (std::isnan(value)) return "0";
    const auto whole = value >= limit    ? std::numeric_limits<std::int64_t>::max()
                       : value <= -limit ? std::numeric_limits<std::int64_t>::min()
                                         : static_cast<std::int64_t>(value);
    return Int2ThousandStr(whole);
}

// ---- Colours and vectors ----

base::Vector2 Tools::ToV2(const std::vector<double>& position) {
    if (position.size() < 2) throw base::ArgumentError("ToV2: two elements expected");
    return {static_cast<float>(position[0]), static_cast<float>(position[1])};
}

base::Vector2 Tools::Rotate(base::Vector2 origin, float angle) {
    const float radians = angle * 0.017453292f;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {origin.x * cos - origin.y * sin, origin.x * sin + origin.y * cos};
}

bool Tools::FloatEquals(float f1, float f2) {
    // The tolerance is absolute: from 16 upward neighbouring floats lie further apart than this,
    // so only identical values match.
    return std::fabs(f1 - f2) <= 1e-6f;
}

bool Tools::FloatZero(float f) {
    return std::fabs(f) <= 1e-6f;
}

std::int32_t Tools::GetIntNumBits(std::int32_t intNum) {
    std::int32_t bits = 0;
    // Division cuts toward zero, so negatives need no negation: -120, -12, -1, 0 counts three.
    for (std::int64_t rest = intNum; rest != 0; rest /= 10) ++bits;
    return bits;
}

// ---- Content version ----

std::string Tools::GetPlatformVersion() {
    return fmt::format("Version:1.0.{0}_v{1}", PlatformManager::GetForceCode(),
                       PlatformManager::GetHotCode());
}

}  // namespace host
