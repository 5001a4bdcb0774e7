#include "host/platform/services/face_book_sdk.h"
#include "host/platform/services/apple_login_manager.h"

#include "../../foundation/log_capture.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/json_utils.h"
#include "host/platform/services/token_vault.h"
#include "wrapper_fixture.h"

#include <any>

using host::DataUtils;
using host::FaceBookSdk;
using host::Custom::EventBaseID;

namespace {

struct FaceBookSdkTest : testing_support::WrapperFixture {
    void SetUp() override {
        WrapperFixture::SetUp();
        StartServices();
    }
    std::string LastText(int id) const {
        const auto found = EventsOf(id);
        return found.empty() ? "" : std::any_cast<std::string>(found.back()->EventParam);
    }
};

}  // namespace

// Guards against the token reaching the log (also inside the raw result), against tokens kept in
// the clear, and against the answer's preference writes running on the service's thread.
TEST_F(FaceBookSdkTest, LoginSealsTheTokenAndKeepsItOutOfTheLog) {
    LogCapture log;
    auto& sdk = FaceBookSdk::Instance();
    sdk.CheckInit();
    Settle();
    ASSERT_EQ(sdk.InitStatus, 1);

    sdk.Login();
    context->Drain();
    EXPECT_FALSE(DataUtils::HasAllData(FaceBookSdk::FBUserId)) << "written before the main thread ran";
    Settle();
    const auto text = LastText(EventBaseID::LOGIN_FBREQUEST);
    ASSERT_FALSE(text.empty());
    const auto param = base::Json::parse(text);
    const auto token = param.at("AccToken").get<std::string>();
    ASSERT_FALSE(token.empty());
    EXPECT_NE(param.at("Result").get<std::string>().find(token), std::string::npos)
        << "the fixture's raw result should carry the token";

    EXPECT_EQ(log.Count(token), 0u) << "the token reached the log";
    EXPECT_EQ(log.Count("FaceBookSdk LoginCallBack: "), 1u);
    const auto stored = DataUtils::ReadString(FaceBookSdk::FBClientToken);
    EXPECT_TRUE(stored.starts_with(host::TokenVault::Version));
    EXPECT_EQ(stored.find(token), std::string::npos);
    EXPECT_EQ(DataUtils::ReadString(FaceBookSdk::FBUserId), param.at("UserId").get<std::string>());
    for (const auto& record : Records()) EXPECT_EQ(record.dump().find(token), std::string::npos);

    // A success without any token reports the saved (opened) token and no user id.
    sdk.Logout();
    DataUtils::SetSaveString(FaceBookSdk::FBClientToken, stored);
    sdk.LoginCallBack(sdk::LoginResult{.rawResult = "{}"});
    Frame();
    const auto again = base::Json::parse(LastText(EventBaseID::LOGIN_FBREQUEST));
    EXPECT_EQ(again.at("UserId"), "");
    EXPECT_EQ(again.at("AccToken"), token);
}

// Guards the order of the record's members in the event text: as declared, not sorted.
TEST_F(FaceBookSdkTest, TheLoginRecordListsItsMembersInDeclaredOrder) {
    FaceBookSdk::Instance().LoginCallBack(sdk::LoginResult{.rawResult = "{}"});
    Frame();
    const auto text = LastText(EventBaseID::LOGIN_FBREQUEST);
    std::size_t last = 0;
    for (const char* key :
         {"{\"UserId\":", ",\"AccToken\":", ",\"AccTokenJson\":", ",\"ErrorMsg\":", ",\"Result\":"}) {
        const auto at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key << " in " << text;
        EXPECT_GE(at, last) << key << " in " << text;
        last = at;
    }
}

TEST_F(FaceBookSdkTest, FailedAnswersReachTheScriptsAsOneText) {
    const sdk::LoginResult both{.error = "denied", .errorDict = {{"code", "190"}, {"type", "OAuth"}}};
    FaceBookSdk::Instance().LoginCallBack(both);
    FaceBookSdk::Instance().LoginCallBack(std::nullopt);
    FaceBookSdk::Instance().LoginCallBack(sdk::LoginResult{.cancelled = true});
    Frame();
    const auto errors = EventsOf(EventBaseID::LOGIN_FBREQUEST_ERROR);
    ASSERT_EQ(errors.size(), 2u) << "a cancel is only logged";
    EXPECT_EQ(std::any_cast<std::string>(errors[0]->EventParam),
              "FaceBookSdk LoginCallBack Error!\nErrorMsg: denied\nErrorDict:\nkey: code,value: 190\nkey: "
              "type,value: OAuth");
    EXPECT_EQ(std::any_cast<std::string>(errors[1]->EventParam),
              "FaceBookSdk LoginCallBack Error!\nResult is null");

    const std::pair<std::optional<sdk::LoginResult>, std::string_view> refreshes[] = {
        {sdk::LoginResult{}, "FaceBookSdk RefreshCallback AccessToken is null"},
        {std::nullopt, "FaceBookSdk RefreshCallback Error!\nResult is null"},
        {sdk::LoginResult{.error = "expired"}, "FaceBookSdk RefreshCallback Error!\nError: expired"},
    };
    DataUtils::SetSaveString(FaceBookSdk::FBUserId, "42");
    for (const auto& [result, message] : refreshes) {
        events.clear();
        FaceBookSdk::Instance().RefreshCallback(result);
        Frame();
        const auto param = base::Json::parse(LastText(EventBaseID::REFRESH_FBTOKEN));
        EXPECT_EQ(param.at("ErrorMsg"), message);
        EXPECT_EQ(param.at("UserId"), "42");
    }
}

// A token written in the clear by an earlier version is read as it is; a sealed one opens.
TEST_F(FaceBookSdkTest, SealedValuesOpenAndPlainOnesReadUnchanged) {
    const auto sealed = host::TokenVault::Seal("tok-123");
    EXPECT_NE(sealed, host::TokenVault::Seal("tok-123")) << "a nonce must not repeat";
    const std::pair<std::string, std::string_view> cases[] = {
        {sealed, "tok-123"},
        {"plain-old-token", "plain-old-token"},
        {sealed.substr(0, sealed.size() - 2) + "00", ""},  // tampered: read unchanged, not opened
        {"gcm1:zz", "gcm1:zz"},
    };
    for (const auto& [stored, plain] : cases)
        EXPECT_EQ(host::TokenVault::Open(stored), plain.empty() ? stored : std::string(plain)) << stored;
}

TEST_F(FaceBookSdkTest, NotInitialisedRequestsFailAtOnce) {
    std::vector<std::string> failures;
    int shareFailures = 0;
    FaceBookSdk::Instance().GetFBAPI("/me", 0, std::nullopt, {},
                                     [&](const std::string& text) { failures.push_back(text); });
    FaceBookSdk::Instance().ShareLink("https://example.com", "t", "d", "https://example.com/p.png", {}, {},
                                      [&] { ++shareFailures; });
    EXPECT_EQ(failures, std::vector<std::string>{"FaceBook Not Initialized"});
    EXPECT_EQ(shareFailures, 1);

    FaceBookSdk::Instance().CheckInit();
    Settle();
    FaceBookSdk::Instance().ShareLink("https://example.com", "t", "d", "not an address", {}, {},
                                      [&] { ++shareFailures; });
    EXPECT_EQ(shareFailures, 2) << "a bad picture address fails at once";
    std::string posted;
    FaceBookSdk::Instance().ShareLink(
        "https://example.com", "t", "d", "https://example.com/p.png",
        [&](std::string id) { posted = std::move(id); }, {}, [&] { ++shareFailures; });
    Settle();
    EXPECT_FALSE(posted.empty());

    int code = 0;
    auto* apple = &engine::SceneObject::Create("Apple")->AddComponent<host::AppleLoginManager>();
    ASSERT_EQ(host::AppleLoginManager::Instance(), apple);
    apple->Login({}, [&](std::int32_t c, const std::string&) { code = c; });
    EXPECT_EQ(code, -1);
}
