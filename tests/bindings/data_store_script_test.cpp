// What the scripts store and read through DataUtils, DataManager and JsonUtils.
#include "script_fixture.h"

#include "host/foundation/aes_tool.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/tools.h"
#include "host/net/records/data_manager.h"
#include "host/platform/log_info.h"
#include "host/platform/plat_info.h"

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

// Guards against "nothing" reaching the scripts as a userdata that prints "null" and passes `if`.
TEST_F(DataStoreScripts, NothingIsNil) {
    Run(R"(J = Host.JsonUtils
           obj = J.Deserialize('{"none": null, "empty": "", "inner": {"leaf": null}}'))");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Host.DataUtils.ReadObject('absent')", "nil"},
        {"Host.DataManager.ReadObject('absent')", "nil"},
        {"J.Deserialize('')", "nil"},
        {"J.Deserialize('null')", "nil"},
        {"J.JObjectGetObject(obj, 'missing')", "nil"},
        {"J.JObjectGetObject(obj, 'none')", "nil"},
        {"J.JObjectStringGetObject('{\"a\": 1}', 'missing')", "nil"},
        {"J.JObjectGetString(obj, 'none')", "nil"},
        {"J.JObjectStringGetString('{\"a\": null}', 'a')", "nil"},
        {"J.JObjectGetString2(obj, 'inner', 'leaf')", "nil"},
        {"J.JObjectStringGetString3('{\"a\": {\"b\": {\"c\": null}}}', 'a', 'b', 'c')", "nil"},
        {"J.JsonStringGetElementString('[1, null]', 1)", "nil"},
        {"J.JObjectGetString(obj, 'empty')", ""},
        {"J.JObjectGetObject(obj, 'inner'):ToString()", R"({"leaf":null})"},
        {"J.JsonStringGetElementString('[1, null]', 0)", "1"},
    };
    for (const auto& [expression, result] : cases)
        EXPECT_EQ(Run(fmt::format("return {}", expression)), result) << expression;
    // A null element keeps its place, and the array its length.
    EXPECT_EQ(Run(R"(local t = J.JArray2StringArray(J.Deserialize('["x", null, "z"]'))
                     local rows = J.JsonString2StringArray2('[[null], ["a", null]]')
                     return table.concat({t[1], tostring(t[2]), t[3], t.n, tostring(rows[1][1]), rows[1].n,
                                          rows[2][1], rows[2].n}, " "))"),
              "x nil z 3 nil 1 a 2");
}

// Guards against the records that the start-up buffers reaching the scripts as nil, and against a
// record that a script buffers being out of the host's reach.
TEST_F(DataStoreScripts, BufferedRecordsAreTheHostsOwn) {
    host::AESTool::SetSettings("SamplePasswordAbc", "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
    host::Tools::InitRand(7);
    const auto plat = host::PlatInfo::Create();
    const auto log = host::LogInfo::Create();
    host::DataUtils::SetObject("PlatInfo", plat);
    host::DataUtils::SetObject("LogInfo", log);
    EXPECT_EQ(Run(R"(
        local D, M = Host.DataUtils, Host.DataManager
        local user = M.GetUserInfo()
        local mine = Host.GameInfo.Create()
        M.SetObject("GameInfo", mine)
        D.SetObject("copy", D.GetObject("LogInfo"))
        return table.concat({tostring(D.HasBufferData("PlatInfo")), tostring(D.GetObject("PlatInfo") ~= nil),
                             tostring(D.GetObject("LogInfo") == D.GetLogInfo()),
                             tostring(M.GetObject("UserInfo") == user), tostring(M.GetGameInfo() == mine),
                             tostring(D.GetObject("copy") == D.GetLogInfo())}, " "))"),
              "true true true true true true");
    EXPECT_EQ(host::DataUtils::GetObject<host::PlatInfo>("PlatInfo"), plat);
    EXPECT_EQ(host::DataUtils::GetObject<host::LogInfo>("copy"), log);
    host::DataUtils::ClearBufferDict();
    host::DataManager::DeleteGameData();
}

// Guards against a record from the host being refused where any object is saved or serialised:
// it is written by its declared fields, as the host writes it.
TEST_F(DataStoreScripts, RecordsAreSavedByTheirFields) {
    const auto user = host::DataManager::GetUserInfo();
    user->Nick = "金币王";
    EXPECT_EQ(Run(R"(
        local user = Host.DataManager.GetUserInfo()
        Host.DataManager.SaveObject("player", user)
        Host.DataUtils.SaveObject("copy", user)
        local J = Host.JsonUtils
        return J.JObjectGetString(Host.DataManager.ReadObject("player"), "Nick") .. " " ..
               tostring(J.Serialize(user) == Host.DataUtils.ReadString("copy")) .. " " ..
               tostring(J() ~= nil))"),
              "金币王 true true");
    EXPECT_EQ(host::DataManager::ReadObject<host::UserInfo>("player")->Nick, "金币王");
    EXPECT_EQ(host::DataUtils::ReadString("copy"), host::JsonUtils::Serialize(*user));
    host::DataManager::DeleteGameData();
}

// Guards against the login, store and notification records being refused where any object is
// serialised or saved: each is written by its declared fields in their order, as the host writes it.
TEST_F(DataStoreScripts, ServiceRecordsAreSerialisedByTheirFields) {
    Run(R"(J = Host.JsonUtils
        login = Host.FaceBookLoginParam(); login.UserId = "7"; login.Result = "ok"
        notice = Host.NotifyInfo(); notice.ID = 3; notice.Type = "Add"; notice.Time = "1.5")");
    const std::pair<const char*, const char*> cases[] = {
        {"return J.Serialize(login)",
         R"({"UserId":"7","AccToken":"","AccTokenJson":"","ErrorMsg":"","Result":"ok"})"},
        {"return J.Serialize(Host.PaymentProductExtra.Create('store.coins'))",
         R"({"storeSpecificId":"store.coins"})"},
        {"return J.Serialize(Host.ReceiveData())", R"({"ID":-1,"Title":"","Text":"","IntentData":""})"},
        {"return J.Serialize(notice)",
         R"({"ID":3,"Type":"Add","Time":"1.5","Title":"","Content":"","SmallIcon":"","LargeIcon":"","IntentData":"","ShowInForeground":"0"})"},
        {"local p = Host.StoreProduct(); p.id = 'coins'; return "
         "J.JObjectGetString(J.Deserialize(J.Serialize(p)), 'id')",
         "coins"},
        {"Host.DataUtils.SaveObject('login', login); return Host.DataUtils.ReadString('login') == "
         "J.Serialize(login)",
         "true"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;
    EXPECT_NE(ErrorOf("J.Serialize(Engine.SceneObject('node'))"), "");
}

// Guards against the object buffers being out of the scripts' reach: each is a live view.
TEST_F(DataStoreScripts, ObjectBuffersAreLiveViews) {
    host::DataUtils::SetInt("coins", 5);
    EXPECT_EQ(Run(R"(
        local D, M = Host.DataUtils, Host.DataManager
        local buffer = D.DataBufferDict
        buffer.name = "gold"
        M.DataBufferDict.own = true
        local keys = {}
        for key, value in pairs(buffer) do keys[#keys + 1] = key .. "=" .. tostring(value) end
        buffer.coins = nil
        return table.concat(keys, ",") .. " " .. #buffer .. " " .. tostring(D.HasBufferData("coins")) .. " " ..
               tostring(M.GetBool("own")) .. " " .. tostring(M.DataBufferDict.name))"),
              "coins=5,name=gold 1 false true nil");
    EXPECT_EQ(host::DataUtils::GetString("name"), "gold");
    EXPECT_NE(ErrorOf("Host.DataUtils.DataBufferDict = {}"), "");
    host::DataUtils::ClearBufferDict();
    host::DataManager::DeleteGameData();
}
