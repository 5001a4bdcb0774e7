#include "host/net/messages/code_stream.h"

#include "api/features.pb.h"
#include "api/game_server.pb.h"
#include "api/socket.pb.h"
#include "base/error.h"
#include "host/foundation/log_capture.h"

#include <gtest/gtest.h>

using host::CodeStream;
using host::HotCodeStream;

namespace {

base::Bytes Of(std::initializer_list<int> bytes) {
    base::Bytes out;
    for (const int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

struct Profile {
    std::string name;
    std::int64_t coins = 0;
    static constexpr auto Fields() {
        return std::tuple{base::Field{"name", &Profile::name}, base::Field{"coins", &Profile::coins}};
    }
};

}  // namespace

// The servers skip default members and read packed lists; anything else breaks their parsers.
TEST(CodeStream, EncodesAsTheServersExpect) {
    api::LoginRequest blank;
    blank.set_platform(api::Android);
    EXPECT_TRUE(CodeStream::ProtoSerialize(blank).empty());
    EXPECT_TRUE(CodeStream::ProtoSerialize(api::HeartbeatReqMessage()).empty());

    api::LevelInfoRespMessage level;
    for (const int id : {1, 2, 300}) level.add_usedlevelitemlist(id);
    EXPECT_EQ(CodeStream::ProtoSerialize(level), Of({0x22, 0x04, 0x01, 0x02, 0xAC, 0x02}));

    api::ActionRequest action;
    action.set_action(api::Spin);
    action.set_time(-1);  // ten bytes: negative int64 varints are not zig-zagged
    EXPECT_EQ(CodeStream::ProtoSerialize(action),
              Of({0x08, 0x01, 0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
}

TEST(CodeStream, DecodesWhatItDoesNotKnowWithoutLosingTheRest) {
    // Members 1 and 2 of BattlePassBuyConfig are not used; a reader skips them.
    const auto buy = CodeStream::ProtoDeSerialize<api::BattlePassBuyConfig>(
        Of({0x08, 0x05, 0x12, 0x01, 'x', 0x1A, 0x01, 'k'}));
    EXPECT_EQ(buy->key(), "k");

    // A response code without a name stays its number.
    const auto response = CodeStream::ProtoDeSerialize<api::Response>(Of({0x08, 0x05}));
    EXPECT_EQ(static_cast<int>(response->code()), 5);

    EXPECT_EQ(CodeStream::ProtoDeSerialize<api::LoginResponse>({})->token(), "");
}

TEST(CodeStream, RoundTripsEveryNumberedMember) {
    api::LoginResponse login;
    login.set_code(api::SUCCEED);
    login.mutable_user()->set_uid(9007199254740993);
    login.mutable_user()->set_coins("123456789012345678901234567890");
    login.mutable_game()->mutable_slotmissionconfig()->add_params(-7);
    login.set_offset(7);
    const auto back = CodeStream::ProtoDeSerialize<api::LoginResponse>(CodeStream::ProtoSerialize(login));
    EXPECT_EQ(back->SerializeAsString(), login.SerializeAsString());
    EXPECT_EQ(back->user().uid(), 9007199254740993);
}

TEST(CodeStream, RefusesBytesThatAreNotAWholeMessage) {
    api::LoginResponse login;
    login.set_token("a token long enough to cut");
    auto bytes = CodeStream::ProtoSerialize(login);
    bytes.resize(bytes.size() - 3);
    EXPECT_THROW(CodeStream::ProtoDeSerialize<api::LoginResponse>(bytes), base::FormatError);
    EXPECT_THROW(CodeStream::ProtoDeSerialize<api::LoginResponse>(Of({0xFF})), base::FormatError);
}

TEST(CodeStream, JsonFailuresRaiseWhereTheTwinLogsThem) {
    const auto profile = CodeStream::JSONDeSerliaze<Profile>(R"({"name":"A","coins":12345678901})");
    EXPECT_EQ(profile->coins, 12345678901);
    EXPECT_EQ(CodeStream::JSONSerliaze(*profile), R"({"coins":12345678901,"name":"A"})");

    EXPECT_THROW(CodeStream::JSONDeSerliaze<Profile>("not json"), base::FormatError);
    LogCapture log;
    EXPECT_EQ(HotCodeStream::JSONDeSerliaze<Profile>("not json"), nullptr);
    EXPECT_EQ(log.Count("[HotCodeStream] 错误："), 1u);
}
