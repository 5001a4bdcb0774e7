// What the scripts store and read through DataUtils, DataManager and JsonUtils.
#include "script_fixture.h"

using testing_support::ScriptFixture;

namespace {

struct DataStoreScripts : ScriptFixture {
    /// Starts the app again over the same data folder: the preferences come from the file alone.
    void Restart() {
        Run("Host.DataUtils.SavePlayerPrefs()");
        restarted = std::make_unique<engine::Platform>(platform.Profile(), platform.Paths());
        engine::Platform::Install(restarted.get());
    }
    std::unique_ptr<engine::Platform> restarted;
};

}  // namespace

// Guards against a float that is not finite reaching the file as null (the next start then set the
// whole file aside, the game's own keys with it), and against stray bytes of a text or a key
// coming back as U+FFFD after a restart.
TEST_F(DataStoreScripts, WhatAScriptSavedComesBackExactlyAfterARestart) {
    Run(R"(
        local D, M = Host.DataUtils, Host.DataManager
        D.SaveInt("ForceCode", 83)
        D.SaveString("LanguageType", "English")
        D.SaveFloat("nan", 0/0)
        D.SetSaveFloat("huge", math.huge)
        M.SaveFloat("minusHuge", -math.huge)
        D.SaveFloat("tenth", 0.1)
        D.SaveString("bin", "\255\254\0a\128z")
        D.SaveString("key\255", "value\192")
        D.SaveLong("coins", 9007199254740993))");
    Restart();
    EXPECT_EQ(Run(R"(
        local D = Host.DataUtils
        local function bits(x) return string.pack("<f", x) end
        local checks = {
            D.ReadInt("ForceCode") == 83,
            D.ReadString("LanguageType") == "English",
            bits(D.ReadFloat("nan")) == bits(0/0),
            D.ReadFloat("huge") == math.huge,
            Host.DataManager.ReadFloat("minusHuge") == -math.huge,
            bits(D.ReadFloat("tenth")) == bits(0.1),
            D.ReadString("bin") == "\255\254\0a\128z",
            D.ReadString("key\255") == "value\192",
            D.ReadLong("coins") == 9007199254740993,
        }
        for i, ok in ipairs(checks) do if not ok then return "check " .. i end end
        return "all")"),
              "all");
}
