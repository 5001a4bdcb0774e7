#include "script_fixture.h"

#include "api/game_server.pb.h"
#include "host/net/records/data_manager.h"
#include "lua/builtin_modules.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include <random>

using testing_support::ScriptFixture;

namespace {

struct MessageScripts : ScriptFixture {
    void SetUp() override {
        ScriptFixture::SetUp();
        lua::OpenBuiltinModules(*env);
    }
    void SetGlobal(const char* name, std::string_view bytes) {
        lua_pushlstring(env->State(), bytes.data(), bytes.size());
        lua_setglobal(env->State(), name);
    }
};

}  // namespace

// The scripts' encoder must write exactly what the C++ catalogue writes, 64-bit values included.
TEST_F(MessageScripts, ScriptMessagesMatchTheCompiledCatalogueByteForByte) {
    api::LoginResponse login;
    login.set_code(api::SUCCEED);
    login.mutable_user()->set_uid(9007199254740993);
    login.mutable_user()->set_nick("金币");
    login.set_offset(-3);
    login.mutable_game()->mutable_slotmissionconfig()->add_params(1);
    login.mutable_game()->mutable_slotmissionconfig()->add_params(300);
    login.mutable_config()->add_gameconfigs()->set_gameid(7);
    const std::string expected = login.SerializeAsString();
    SetGlobal("expected", expected);

    EXPECT_EQ(Run(R"(
        local pb = require "pb"
        local bytes = pb.encode("api.LoginResponse", {
            code = "SUCCEED", user = {uid = 9007199254740993, nick = "金币"}, offset = -3,
            game = {slotMissionConfig = {params = {1, 300}}}, config = {gameConfigs = {{gameId = 7}}}})
        assert(bytes == expected)
        local back = pb.decode("api.LoginResponse", bytes)
        assert(pb.encode("api.LoginResponse", back) == expected)
        return pb.type(back) .. " " .. back.user.uid .. " " .. back.code .. " " ..
               tostring(back.activity) .. " " .. back.game.slotMissionConfig.params[2] .. " " ..
               #back.config.gameConfigs .. " " .. pb.new("api.UserInfo").coins:len())"),
              "api.LoginResponse 9007199254740993 1 nil 300 1 0");
}

TEST_F(MessageScripts, HostOperationsTakeMessagesAndRecordsChangeFromScripts) {
    Run(R"(
        local M = Host.DataManager
        M.UpdateUserData({user = {coins = "123456789012345678901234567890", nick = "A"}})
        local user = M.GetUserInfo()
        user.Nick = user.Nick .. "B"
        user.bigIntCoin = user.bigIntCoin + 10
        local game = M.GetGameInfo()
        game:UpdateCommon(require("pb").new("api.CommonConfig", {gameConfigs = {{gameId = 5, game = "Luck"}}}))
        game.Common.SlotConfigList[1].SlotName = "Luckier"
        game.MissionTask.Params[1] = 42
        game:UpdateFeature(nil)
    )");
    const auto user = host::DataManager::GetUserInfo();
    EXPECT_EQ(user->Nick, "AB");
    EXPECT_EQ(user->bigIntCoin.ToString(), "123456789012345678901234567900");
    EXPECT_EQ(user->Coin, 0);
    EXPECT_EQ(host::DataManager::GetSlotName(5), "Luckier");
    EXPECT_EQ(host::DataManager::GetGameInfo()->MissionTask->Params, std::vector<std::int64_t>{42});
    EXPECT_EQ(Run("return tostring(Host.DataManager.GetUserInfo():GetBigIntCoin() // 100)"),
              "1234567890123456789012345679");
}

// Nothing a script or a server passes may crash: each bad input is a Lua error.
TEST_F(MessageScripts, BadInputIsAnErrorNeverACrash) {
    api::LoginResponse login;
    login.set_token("a token long enough to cut");
    const std::string bytes = login.SerializeAsString();
    SetGlobal("truncated", std::string_view(bytes).substr(0, bytes.size() - 4));
    EXPECT_NE(ErrorOf(R"(require("pb").decode("api.LoginResponse", truncated))"), "");

    const std::pair<const char*, const char*> cases[] = {
        {R"(pb.encode("api.UserInfo", {nick = 5}))", "nick"},
        {R"(pb.encode("api.UserInfo", {nope = 1}))", "nope"},
        {R"(pb.encode("api.UserInfo", {level = 2^40}))", "level"},
        {R"(pb.encode("api.LoginRequest", {platform = "Windows"}))", "Windows"},
        {R"(pb.encode("api.UserInfo", {nick = "\xff"}))", "UTF-8"},
        {R"(local t = {} t.user = t pb.encode("api.ConnectResponse", t))", "user"},
        {R"(pb.encode("api.Nothing", {}))", "api.Nothing"},
        {R"(pb.encode("api.UserInfo", pb.new("api.GameInfo")))", "api.GameInfo"},
        {R"(pb.load("garbage"))", "descriptor"},
    };
    for (const auto& [chunk, part] : cases)
        EXPECT_NE(ErrorOf(std::string("local pb = require 'pb' ") + chunk).find(part), std::string::npos)
            << chunk;

    std::mt19937 random(5);
    for (int i = 0; i < 300; ++i) {
        std::string noise(random() % 64, '\0');
        for (auto& c : noise) c = static_cast<char>(random());
        SetGlobal("noise", noise);
        Run(R"(return pcall(require("pb").decode, "api.LoginResponse", noise))");
    }
}

TEST_F(MessageScripts, LoadedTypesMayUseTheCompiledOnes) {
    google::protobuf::FileDescriptorSet set;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(R"(
        file {
          name: "ext/wrapper.proto" package: "ext" dependency: "api/player.proto" syntax: "proto3"
          message_type {
            name: "Wrapper"
            field { name: "user" number: 1 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".api.UserInfo" }
            field { name: "counts" number: 2 label: LABEL_REPEATED type: TYPE_MESSAGE
                    type_name: ".ext.Wrapper.CountsEntry" }
            nested_type {
              name: "CountsEntry" options { map_entry: true }
              field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_STRING }
              field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_INT64 }
            }
          }
        })",
                                                              &set));
    SetGlobal("descriptors", set.SerializeAsString());
    EXPECT_EQ(Run(R"(
        local pb = require "pb"
        assert(pb.load(descriptors) == 1)
        local bytes = pb.encode("ext.Wrapper", {user = {uid = 7}, counts = {spins = 9007199254740993}})
        local back = pb.decode("ext.Wrapper", bytes)
        return back.user.uid .. " " .. back.counts.spins)"),
              "7 9007199254740993");
}
