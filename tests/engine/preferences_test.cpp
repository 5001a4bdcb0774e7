// The preferences file must give back every value exactly, read what older installs wrote, and
// lose no more than the damaged part of a file that a kill, a full disk or a hand edit spoiled.
#include "engine/device/preferences.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using engine::PreferenceEntry;
using engine::Preferences;
using testing_support::TempFolder;

namespace {

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

void Set(Preferences& prefs, const std::string& key, const PreferenceEntry& entry) {
    if (const auto* number = std::get_if<std::int32_t>(&entry))
        prefs.SetInt(key, *number);
    else if (const auto* number = std::get_if<float>(&entry))
        prefs.SetFloat(key, *number);
    else
        prefs.SetString(key, std::get<std::string>(entry));
}

/// Whether the store holds the entry as it was set: of the same kind, a float bit for bit.
bool Holds(const Preferences& prefs, const std::string& key, const PreferenceEntry& entry) {
    if (!prefs.HasKey(key)) return false;
    if (const auto* number = std::get_if<std::int32_t>(&entry)) return prefs.GetInt(key, ~*number) == *number;
    if (const auto* number = std::get_if<float>(&entry)) {
        const float fallback = std::bit_cast<float>(~Bits(*number));
        return Bits(prefs.GetFloat(key, fallback)) == Bits(*number);
    }
    const auto& text = std::get<std::string>(entry);
    return prefs.GetString(key, text + "?") == text;
}

std::vector<std::pair<std::string, PreferenceEntry>> Awkward() {
    using namespace std::string_literals;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    return {
        {"nan", nan},
        {"negativeNan", -nan},
        {"nanWithPayload", std::bit_cast<float>(0x7fa00001u)},
        {"infinity", inf},
        {"minusInfinity", -inf},
        {"minusZero", -0.0f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"tenth", 0.1f},
        {"whole", 2.0f},
        {"int", std::int32_t{-7}},
        {"bin", "\xff\xfe\0a\x80z"s},
        {"truncatedUtf8", "\xe9\x87"s},
        {"empty", ""s},
        {"coins", "金币"s},
        {"\xff", std::int32_t{1}},
        {"\xff\xfe", "\x80"s},
        {"bad\xc0key", 0.5f},
        {"\xef\xbf\xbd", std::int32_t{2}},  // U+FFFD as a key of its own, where a label would go
        {"ForceCode", std::int32_t{83}},
    };
}

struct LogLines {
    std::vector<std::string> errors;
    int sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Error) errors.emplace_back(line);
    });
    ~LogLines() { base::log::RemoveSink(sink); }
    bool Names(std::string_view part) const {
        for (const auto& line : errors)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

int SetAsideCount(const TempFolder& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("preferences.json.damaged-")) ++count;
    return count;
}

}  // namespace

// Guards against a NaN or an infinity written as null (which made the next start set the whole
// file aside), and against stray bytes of a text or a key written as U+FFFD.
TEST(Preferences, EveryValueComesBackBitForBit) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        Preferences prefs(file);
        for (const auto& [key, entry] : Awkward()) Set(prefs, key, entry);
        prefs.Save();
    }
    // Still a JSON object that any reader takes.
    EXPECT_TRUE(base::ParseJson(base::ReadFileText(file), "preferences").is_object());
    LogLines log;
    Preferences prefs(file);
    for (const auto& [key, entry] : Awkward()) EXPECT_TRUE(Holds(prefs, key, entry)) << key;
    EXPECT_EQ(log.errors, std::vector<std::string>{});
    EXPECT_EQ(SetAsideCount(folder), 0);
}

// Guards against a new reader refusing what older installs wrote: plain numbers and texts.
TEST(Preferences, FilesOfOlderInstallsLoad) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    base::WriteFileAtomically(
        file, std::string_view(
                  R"({"ForceCode":83,"HotCode":12,"LanguageType":"English","volume":0.10000000149011612,)"
                  R"("whole":2.0,"big":-2147483648,"name":"金币"})"));
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("ForceCode"), 83);
    EXPECT_EQ(prefs.GetInt("HotCode"), 12);
    EXPECT_EQ(prefs.GetString("LanguageType"), "English");
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 2.0f);
    EXPECT_EQ(prefs.GetInt("big"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.GetString("name"), "金币");
}

// Guards against one entry that the reader cannot take costing every other entry.
TEST(Preferences, AnEntryThatCannotBeReadCostsItselfAlone) {
    const std::pair<std::string_view, std::string_view> bad[] = {
        {"flag", "true"},
        {"nothing", "null"},
        {"list", "[1, 2]"},
        {"tooBig", "3000000000"},
        {"beyondFloats", "1e39"},
        {"badHex", R"({"hex": "f"})"},
        {"badBits", R"({"floatBits": "7fc0"})"},
        {"twoValues", R"({"int": 1, "text": "a"})"},
        {"noValue", R"({"keyHex": "ff"})"},
        {"unknownTag", R"({"double": 1})"},
        {"nested", R"({"text": {"a": 1}})"},
        {"beyondDoubles", "1e400"},
        {"belowDoubles", "-1e400"},
        {"taggedBeyondDoubles", R"({"float": 1e400})"},
        {"deepBeyondDoubles", R"({"text": [1, 2e999]})"},
    };
    TempFolder folder;
    const auto file = folder / "preferences.json";
    std::string text = R"({"ForceCode": 83, )";
    for (const auto& [key, value] : bad) text += fmt::format(R"("{}": {}, )", key, value);
    text += R"("LanguageType": "English"})";
    base::WriteFileAtomically(file, text);
    LogLines log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("ForceCode"), 83);
    EXPECT_EQ(prefs.GetString("LanguageType"), "English");
    for (const auto& [key, value] : bad) {
        EXPECT_FALSE(prefs.HasKey(std::string(key))) << key;
        EXPECT_TRUE(log.Names(fmt::format("\"{}\"", key))) << key;
    }
    EXPECT_EQ(log.errors.size(), std::size(bad));
    EXPECT_EQ(SetAsideCount(folder), 0);
}

// Guards against a cut file (a full disk, a hand edit) costing the entries before the cut, and
// against a number cut short passing for a smaller one: whatever loads is exactly what was saved.
TEST(Preferences, ACutFileKeepsTheWholeEntriesBeforeTheCut) {
    engine::PreferenceEntries saved;
    for (const auto& [key, entry] : Awkward()) saved.emplace(key, entry);
    const std::string whole = engine::preferences_file::Encode(saved);
    std::size_t keptBefore = 0;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const auto decoded = engine::preferences_file::Decode(whole.substr(0, length), "preferences.json");
        EXPECT_NE(decoded.damage, "") << length;
        for (const auto& [key, entry] : decoded.entries) {
            ASSERT_TRUE(saved.contains(key)) << length;
            EXPECT_EQ(entry.index(), saved.at(key).index()) << length << " " << key;
            if (const auto* number = std::get_if<float>(&entry))
                EXPECT_EQ(Bits(*number), Bits(std::get<float>(saved.at(key)))) << length << " " << key;
            else
                EXPECT_EQ(entry, saved.at(key)) << length << " " << key;
        }
        // A longer part of the file never keeps fewer entries.
        EXPECT_GE(decoded.entries.size(), keptBefore) << length;
        keptBefore = decoded.entries.size();
    }
    // Without its closing brace nothing is lost: the last member is an object, whole with its own.
    EXPECT_EQ(keptBefore, saved.size());
}

// Guards against the entries around the damage being lost, or a number at the cut being kept.
TEST(Preferences, ASpoiltFileKeepsItsWholeEntriesAndIsSetAside) {
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {R"({"a": 1, "b": 23)", {"a"}},  // 23 may have been 230
        {R"({"a": 1, "b": 23 )", {"a", "b"}},
        {R"({"a": 1, "b": 2.5e)", {"a"}},
        {R"({"a": 1, "b": "x)", {"a"}},
        {R"({"a": 1, "b": "xy")", {"a", "b"}},
        {R"({"a": 1, "b": 2 "c": 3})", {"a", "b"}},
        {R"({"a": 1} trailing)", {"a"}},
        {"", {}},
        {"[1, 2]", {}},
        {"\"text\"", {}},
    };
    base::log::SetConsoleEnabled(false);
    for (const auto& [text, kept] : cases) {
        TempFolder folder;
        base::WriteFileAtomically(folder / "preferences.json", text);
        Preferences prefs(folder / "preferences.json");
        for (const std::string key : {"a", "b", "c"})
            EXPECT_EQ(prefs.HasKey(key), std::find(kept.begin(), kept.end(), key) != kept.end())
                << text << " " << key;
        EXPECT_EQ(SetAsideCount(folder), 1) << text;
        // The kept entries reach the next file; the spoilt one stays aside as it was.
        prefs.SaveIfChanged();
        EXPECT_EQ(Preferences(folder / "preferences.json").HasKey("a"), !kept.empty()) << text;
    }
    base::log::SetConsoleEnabled(true);
}

// Guards against a second damaged file replacing the first one set aside: both are kept for
// whoever wants to look at them, however soon after each other they were found.
TEST(Preferences, EachDamagedFileIsSetAsideUnderANameOfItsOwn) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    base::log::SetConsoleEnabled(false);
    const std::string damaged[] = {R"({"a": 1, "b)", R"({"a": 2, "c)", R"({"a": 3, "d)"};
    for (const auto& text : damaged) {
        base::WriteFileAtomically(file, text);
        Preferences prefs(file);
    }
    base::log::SetConsoleEnabled(true);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("preferences.json.damaged-"))
            kept.push_back(base::ReadFileText(entry.path()));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, std::vector<std::string>(std::begin(damaged), std::end(damaged)));
}

// Guards against a kill after a pause losing what was set since the last save: a phone ends a
// paused app without another call.
TEST(Preferences, APauseWritesThemToDisk) {
    TempFolder folder;
    engine::Platform platform(engine::DeviceProfile{}, engine::AppPaths{.appData = folder.Path()});
    engine::Platform::Install(&platform);
    engine::ManualClock clock;
    engine::Runtime runtime(clock);
    platform.GetPreferences().SetInt("coins", 5);
    runtime.SetPaused(true);
    EXPECT_EQ(Preferences(folder / "preferences.json").GetInt("coins"), 5);
    platform.GetPreferences().SetInt("coins", 6);
    runtime.SetPaused(false);  // a resume writes nothing
    EXPECT_EQ(Preferences(folder / "preferences.json").GetInt("coins"), 5);
    engine::Platform::Install(nullptr);
}
