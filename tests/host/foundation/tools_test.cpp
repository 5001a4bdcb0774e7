#include "host/foundation/tools.h"

#include "host/foundation/gold_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using host::GoldCounter;
using host::Tools;

// Guards against a span of 1 never reaching its upper bound (a two-item pick always the first),
// and against any span missing a bound.
TEST(ToolsRandom, RangeReachesBothBoundsForEverySpan) {
    Tools::InitRand(12345);
    const std::pair<int, int> cases[] = {{0, 1}, {5, 6}, {-1, 1}, {0, 2}, {100, 500}};
    for (const auto& [low, high] : cases) {
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int value = Tools::Range(low, high);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            seen.insert(value);
        }
        EXPECT_TRUE(seen.count(low) && seen.count(high)) << low << ".." << high;
    }
    EXPECT_EQ(Tools::Range(3, 3), 3);
    const std::vector<std::string> two = {"first", "second"};
    std::set<std::string> picked;
    for (int i = 0; i < 200; ++i) picked.insert(Tools::GetRandItem(two));
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_THROW(Tools::Range(2, 1), base::ArgumentError);
    const int extreme = Tools::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)extreme;  // the widest span must not overflow
}

// Guards against a reseed that does not repeat its sequence, and against shuffles that lose items.
TEST(ToolsRandom, SeedRepeatsAndShufflesKeepEveryIndex) {
    Tools::InitRand(7);
    const auto first = Tools::GenerateRandArray(50);
    Tools::InitRand(7);
    EXPECT_EQ(Tools::GenerateRandArray(50), first);
    EXPECT_EQ(Tools::RandSeed, 7);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 50u);
    for (int i = 0; i < 1000; ++i) {
        const float value = Tools::Value(2, 3);
        ASSERT_TRUE(value >= 2 && value <= 3);
        ASSERT_EQ(Tools::GetRandIndex({0, 1, 0}), 1);
    }
    EXPECT_FALSE(Tools::Roll(-1));
    EXPECT_TRUE(Tools::Roll(2));
}

// Guards against a comma after a minus sign, and against off-by-one grouping.
TEST(ToolsNumberText, GroupsDigitsNotSigns) {
    const std::pair<std::int64_t, std::string_view> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-123456, "-123,456"},
        {-1234, "-1,234"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Tools::Int2ThousandStr(value), text);
}

// Guards against rounding up an abbreviation (999999 is not 1M) or using the wrong unit.
TEST(ToolsNumberText, AbbreviatesWithoutRoundingUp) {
    const std::pair<double, std::string_view> kmbt[] = {
        {9999, "9,999"}, {10000, "10K"},   {12345, "12.3K"}, {999999, "999.9K"},
        {1.5e6, "1.5M"}, {2.5e12, "2.5T"}, {-5, "-5"},       {3.99e9, "3.9B"},
    };
    for (const auto& [value, text] : kmbt) EXPECT_EQ(Tools::GetKMBTFormatString(value), text) << value;
    const std::pair<std::int64_t, std::string_view> thousands[] = {
        {999, "999"}, {1000, "1K"}, {1250, "1.2K"}, {1999, "1.9K"}, {12099, "12K"}};
    for (const auto& [value, text] : thousands) EXPECT_EQ(Tools::Int2Thousand(value), text);
    EXPECT_EQ(Tools::GetThousandFormatString(-1234.9), "-1,234");
}

namespace {

std::vector<std::int64_t> Amounts(GoldCounter counter) {
    std::vector<std::int64_t> shown;
    for (int i = 0; i < 100000; ++i) {
        const auto step = counter.Next();
        shown.push_back(step.amount);
        if (step.last) return shown;
    }
    ADD_FAILURE() << "the counter did not end";
    return shown;
}

}  // namespace

// Guards against a counter that overflows, stalls or runs away instead of ending on its end.
TEST(GoldCounter, EndsOnTheEndAmountForAnyAmountsAndTimer) {
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    const float timers[] = {1, 0.5f, 100, 0, -1, NAN, INFINITY, 1e-30f};
    const std::pair<std::int64_t, std::int64_t> spans[] = {
        {0, 1000}, {1000, 0}, {lowest, highest}, {highest, lowest}, {highest - 5, highest}, {7, 7}, {0, 59}};
    for (const float timer : timers)
        for (const auto& [start, end] : spans) {
            const auto travel = Amounts(GoldCounter::Travel(std::to_string(start), end, false, timer));
            EXPECT_EQ(travel.back(), end) << start << " -> " << end << " in " << timer;
            const auto rise = Amounts(GoldCounter::Rise(start, end, timer));
            EXPECT_EQ(rise.front(), start);
            EXPECT_EQ(rise.back(), end) << start << " -> " << end << " in " << timer;
        }
}

// Guards against steps taken as computed instead of through their text (20 moves by 21).
TEST(GoldCounter, StepsThroughTheirText) {
    const auto travel = Amounts(GoldCounter::Travel("", 1000, true, 1));
    EXPECT_EQ(std::vector<std::int64_t>(travel.begin(), travel.begin() + 3),
              (std::vector<std::int64_t>{0, 21, 42}));
    EXPECT_EQ(Amounts(GoldCounter::Travel("1,000", 1000, false, 1)), std::vector<std::int64_t>{1000});
    EXPECT_EQ(Amounts(GoldCounter::Travel("abc", 3, false, 1)).front(), 0);  // unreadable counts as 0
    // (6000 / 60) / 1 = 100, whose text 100 becomes 111.
    const auto rise = Amounts(GoldCounter::Rise(0, 6000, 1));
    EXPECT_EQ(std::vector<std::int64_t>(rise.begin(), rise.begin() + 3),
              (std::vector<std::int64_t>{0, 111, 222}));
    EXPECT_EQ(Amounts(GoldCounter::Rise(50, 10, 1)), (std::vector<std::int64_t>{50, 10}));  // upward only
}

// Guards against emoji left in a name, or letters and unpaired bytes taken with them.
TEST(ToolsText, EmojiAndDigits) {
    EXPECT_EQ(Tools::ClearEmoji("a\xF0\x9F\x98\x80"
                                "b\xE2\x98\x80"
                                "c\xE2\x9E\xBF"),
              "abc");
    EXPECT_TRUE(Tools::HasEmoji("\xE2\x98\x80"));
    EXPECT_FALSE(Tools::HasEmoji("plain \xE9\x87\x91 \xFF"));
    EXPECT_EQ(Tools::ClearEmoji("x\xFFy"), "x\xFFy");
    EXPECT_EQ(Tools::GetNumSubString("abc123d"), "123d");
    EXPECT_EQ(Tools::GetNumSubString("lv\xEF\xBC\x95!"), "\xEF\xBC\x95!");  // a full-width 5
    EXPECT_FALSE(Tools::GetNumSubString("abc"));
    EXPECT_FALSE(Tools::GetNumSubString(std::nullopt));
    const std::pair<int, int> bits[] = {{0, 0}, {7, 1}, {-120, 3}, {std::numeric_limits<int>::min(), 10}};
    for (const auto& [value, count] : bits) EXPECT_EQ(Tools::GetIntNumBits(value), count);
}

// Guards against colours that do not survive the round trip or a bad text that is not transparent.
TEST(ToolsColour, ParsesAndPrints) {
    EXPECT_EQ(Tools::Color2String(Tools::String2Color("#1A2B3C")), "1A2B3C");
    EXPECT_EQ(Tools::Color2String(Tools::String2Color("#f80")), "FF8800");
    EXPECT_EQ(Tools::Color2String(Tools::String2Color("Orange")), "FFA500");
    EXPECT_FLOAT_EQ(Tools::String2Color("#00000080").a, 128.0f / 255);
    for (const auto* bad : {"", "#12", "#12345G", "nocolour"}) {
        const auto colour = Tools::String2Color(bad);
        EXPECT_TRUE(colour.r == 0 && colour.g == 0 && colour.b == 0 && colour.a == 0) << bad;
    }
    const auto turned = Tools::Rotate({1, 0}, 90);
    EXPECT_TRUE(Tools::FloatZero(turned.x) && Tools::FloatEquals(turned.y, 1)) << turned.x << "," << turned.y;
}
