#include "host/foundation/data_utils.h"
#include "base/error.h"
#include "base/log.h"
#include "engine/device/platform.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace host;

namespace {

struct Profile {
    std::string name;
    std::int64_t coins = 0;
    std::vector<int> levels;
    static constexpr auto Fields() {
        return std::tuple{base::Field{"name", &Profile::name}, base::Field{"coins", &Profile::coins},
                          base::Field{"levels", &Profile::levels}};
    }
};

struct Other {};

struct Store : ::testing::Test {
    testing_support::TempFolder folder;
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.appData = folder.Path()}};
    void SetUp() override { engine::Platform::Install(&platform); }
    void TearDown() override { engine::Platform::Install(nullptr); }
    engine::Preferences& Prefs() { return platform.GetPreferences(); }
};

}  // namespace

// Guards against longs losing digits in a 32-bit entry and against bad text failing the read.
TEST_F(Store, LongsAreDecimalTextAndBadTextReadsAsZero) {
    DataUtils::SaveLong("coins", 12345678901);
    EXPECT_EQ(Prefs().GetString("coins"), "12345678901");
    EXPECT_EQ(DataUtils::ReadLong("coins"), 12345678901);
    const std::pair<std::string, std::int64_t> cases[] = {
        {"", 0}, {"abc", 0}, {"12abc", 0}, {" -42 ", -42}, {"+7", 7}, {"99999999999999999999", 0},
    };
    for (const auto& [text, expected] : cases) {
        DataUtils::SaveString("coins", text);
        EXPECT_EQ(DataUtils::ReadLong("coins"), expected) << text;
    }
    EXPECT_EQ(DataUtils::ReadLong("absent"), 0);
}

TEST_F(Store, BoolsAreOneAndZeroAndOnlyOneIsTrue) {
    DataUtils::SaveBool("flag", true);
    EXPECT_EQ(Prefs().GetInt("flag"), 1);
    Prefs().SetInt("flag", 2);
    EXPECT_FALSE(DataUtils::ReadBool("flag"));
    EXPECT_TRUE(DataUtils::GetReadBool("musicSettingState", true));  // fresh install
}

// Guards against a combined read that prefers the persistent value, or copies it into the buffer.
TEST_F(Store, CombinedReadTakesBufferThenPersistentThenDefault) {
    DataUtils::SetSaveString("name", "saved");
    DataUtils::SetString("name", "buffered");
    EXPECT_EQ(DataUtils::GetReadString("name", "default"), "buffered");
    DataUtils::ClearBufferDict();
    EXPECT_EQ(DataUtils::GetReadString("name", "default"), "saved");
    EXPECT_FALSE(DataUtils::HasBufferData("name"));
    DataUtils::RemoveBufferData("name");
    EXPECT_EQ(DataUtils::GetReadString("name", "default"), "default");
    EXPECT_EQ(DataUtils::GetReadInt("nowhere", 9), 9);
    EXPECT_TRUE(DataUtils::DataBufferDict().empty());
}

// Guards against typed gets that silently convert between kinds: int and bool share a holder,
// anything else is a type error.
TEST_F(Store, TypedGetsShareIntAndBoolAndRefuseOtherKinds) {
    DataUtils::SetInt("a", 1);
    EXPECT_TRUE(DataUtils::GetBool("a"));
    DataUtils::SetBool("b", true);
    EXPECT_EQ(DataUtils::GetInt("b"), 1);
    EXPECT_THROW(DataUtils::GetFloat("a"), base::TypeError);
    EXPECT_THROW(DataUtils::GetLong("a"), base::TypeError);
    DataUtils::SetString("s", "text");
    EXPECT_THROW(DataUtils::GetInt("s"), base::TypeError);
    DataUtils::SetObject("empty", std::any());
    EXPECT_THROW(DataUtils::GetBool("empty"), base::TypeError);
    EXPECT_EQ(DataUtils::GetString("empty"), "");

    EXPECT_EQ(DataUtils::GetString("missing"), "");
    EXPECT_FALSE(DataUtils::GetObject("missing").has_value());
    EXPECT_EQ(DataUtils::GetInt("missing"), DataUtils::Default_Int);
}

TEST_F(Store, ObjectsAreHeldAsTheyAreAndSavedAsJson) {
    auto first = std::make_shared<Profile>(Profile{"a", 1, {}});
    auto second = std::make_shared<Profile>(Profile{"b", 9007199254740993, {3, 4}});
    DataUtils::SetObject("PlatInfo", first);
    DataUtils::SetObject("PlatInfo", second);
    EXPECT_EQ(DataUtils::GetObject<Profile>("PlatInfo"), second);  // the object itself, not a copy
    EXPECT_EQ(DataUtils::GetObject<Other>("PlatInfo"), nullptr);

    DataUtils::SaveObject("profile", *second);
    const auto back = DataUtils::ReadObject<Profile>("profile");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->coins, 9007199254740993);
    EXPECT_EQ(back->levels, (std::vector<int>{3, 4}));
    EXPECT_EQ(DataUtils::ReadObject("profile")["name"], "b");
    EXPECT_EQ(DataUtils::ReadObject<Profile>("absent"), nullptr);
    DataUtils::SaveString("broken", "{not json");
    EXPECT_THROW(DataUtils::ReadObject("broken"), base::FormatError);
}

TEST_F(Store, SavePlayerPrefsWritesAndCommitsOnAndroid) {
    std::vector<std::string> lines;
    const int sink =
        base::log::AddSink([&](base::LogLevel, std::string_view line) { lines.emplace_back(line); });
    DataUtils::SaveInt("x", 3);
    DataUtils::SavePlayerPrefs();
    EXPECT_EQ(engine::Preferences(folder / "preferences.json").GetInt("x"), 3);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "DataUtils SavePlayerPrefs CommitSharedPreference Flag: True");

    // Off Android no Java call is made.
    lines.clear();
    platform.MutableProfile().platform = engine::RuntimePlatform::IPhonePlayer;
    DataUtils::SavePlayerPrefs();
    EXPECT_TRUE(lines.empty());
    base::log::RemoveSink(sink);
}
