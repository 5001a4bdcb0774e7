#include "host/platform/services/google_sdk.h"
#include "service_script_fixture.h"

using testing_support::ScriptFixture;

using StoreScripts = ScriptFixture;

// The scripts reach the login and store wrappers' members, and calls that cannot succeed yet end
// in their failure callbacks rather than in errors.
TEST_F(StoreScripts, ReachTheLoginAndStoreWrappers) {
    EXPECT_EQ(Run(R"(
        local fb = Host.FaceBookSdk
        local failed = "none"
        fb.Instance:GetFBAPI("/me", 0, nil, nil, function(text) failed = text end)
        local param = Host.FaceBookLoginParam()
        param.UserId = "7"
        local extra = Host.PaymentProductExtra.Create("store.coins")
        local store = Host.GoogleSdk.Instance
        store.InitStatus = -3
        return table.concat({fb.Perms[1], fb.FBClientToken, tostring(fb.Instance.InitStatus), failed, param.UserId,
                             extra.storeSpecificId, store:GetProductMetaInfo("none"), tostring(store:GetValidFlag()),
                             tostring(Host.GoogleSdk.INITTIMEOUT)}, "|"))"),
              "public_profile|FBClientToken|0|FaceBook Not Initialized|7|store.coins||false|15");
    EXPECT_EQ(host::GoogleSdk::Instance().InitStatus, -3);
    EXPECT_EQ(Run("return tostring(Host.GoogleSdk.Instance.StoreController)"), "nil");
    EXPECT_NE(ErrorOf("Host.FaceBookSdk.Instance:GetFBAPI()"), "");
}

// The login wrapper's preference keys and permissions are members of its instance as well as of
// the class: a script that reads them from the instance gets them, not nil.
TEST_F(StoreScripts, TheLoginWrappersKeysAreMembersOfItsInstance) {
    Run("fb = Host.FaceBookSdk.Instance");
    const std::pair<const char*, const char*> cases[] = {
        {"return fb.FBUserId", "FBUserId"},
        {"return fb.FBClientToken", "FBClientToken"},
        {"return fb.FBClientTokenJson", "FBClientTokenJson"},
        {"return table.concat(fb.Perms, ',')", "public_profile,email,user_friends"},
        {"return Host.FaceBookSdk.FBUserId", "FBUserId"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;
}

using StoreAnswerScripts = testing_support::ServiceScriptFixture;

// Guards the store's side as the scripts may play it: products and failures made in Lua, the
// held-back actions with their keys, and the events' source reaching the scripts with its members.
TEST_F(StoreAnswerScripts, ScriptsAnswerForTheStoreAndReadTheProduct) {
    Run(R"(
        seen = {}
        Host.Custom.CSEventManager.Instance:AddListener(function(e)
            local p = e.EventSrc
            table.insert(seen, table.concat({e.EventID, p.id, p.receipt, tostring(e.EventParam)}, ":"))
        end)
        store = Host.GoogleSdk.Instance
        local p = Host.StoreProduct()
        p.id = "coins"; p.receipt = "r1"; p.purchaseJson = "{}"; p.availableToPurchase = true
        p.localizedPrice = 0.99; p.localizedPriceString = "$0.99"; p.isoCurrencyCode = "USD"
        store:OnInitialized({p})
        store:ProcessPurchase(p)
        local cancel = Host.PurchaseFailure()
        cancel.productId = "coins"; cancel.reason = 4
        store:OnPurchaseFailed(p, cancel)
        ran = 0
        local again = function() ran = ran + 10 end
        store:PushCacheEvent(again, nil)
        store:PushCacheEvent(again, nil)
        store:PushCacheEvent(function() ran = ran + 1 end, nil)
        store:PushCacheEvent(function() ran = ran + 100 end, "coins")
        held = {}
        for _, entry in ipairs(Host.GoogleSdk.sCacheEventDict) do table.insert(held, tostring(entry.key)) end
        store:SetEnterGameFlag(true)
    )");
    Settle();
    const std::pair<const char*, const char*> cases[] = {
        {"return table.concat(seen, ',')", "18:coins:r1:{},21:coins:r1:4"},
        {"return table.concat(held, ',')", "coins,nil,nil,nil"},
        {"return ran", "11"},
        {"return #Host.GoogleSdk.sCacheEventDict", "0"},
        {"return Host.GoogleSdk.sCoinProductDict.r1.id", "coins"},
        // The class-wide tables are live views: what a script changes, the store sees.
        {"local p = Host.StoreProduct(); p.id = 'gems'; Host.GoogleSdk.sCoinProductDict.r9 = p\n"
         "return Host.GoogleSdk.sCoinProductDict.r9.id",
         "gems"},
        {"Host.GoogleSdk.sCoinProductDict.r9 = nil; return tostring(Host.GoogleSdk.sCoinProductDict.r9)",
         "nil"},
        {"return store:GetProductMetaInfo('coins')", "coins;0.99;$0.99;USD"},
        {"return tostring(store.StoreController)", "true"},
        {"store:ControlPaymentSuccess('r1'); return tostring(Host.GoogleSdk.sCoinProductDict.r1)", "nil"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;
    EXPECT_NE(ErrorOf("store:OnInitializeFailed(0)"), "");
    EXPECT_NE(ErrorOf("store:OnPurchaseFailed(Host.StoreProduct(), 5)"), "");
}

// Guards the login wrapper's result handlers as the scripts reach them: a result made in Lua
// posts the record, and an absent one the error text.
TEST_F(StoreAnswerScripts, ScriptsHandTheLoginWrapperItsResults) {
    Run(R"(
        texts = {}
        Host.Custom.CSEventManager.Instance:AddListener(function(e) texts[e.EventID] = e.EventParam end)
        local fb = Host.FaceBookSdk.Instance
        local token = Host.FaceBookAccessToken()
        token.userId = "77"; token.token = "secret"
        local result = Host.FaceBookLoginResult()
        result.rawResult = "{}"; result.token = token
        fb:LoginCallBack(result)
        local failed = Host.FaceBookLoginResult()
        failed.error = "denied"; failed.errorDict = {{"code", "190"}}
        fb:RefreshCallback(failed)
        fb:LoginCallBack(nil)
    )");
    Settle();
    const std::pair<const char*, const char*> cases[] = {
        {"return Host.JsonUtils.JObjectGetString(Host.JsonUtils.Deserialize(texts[13]), 'UserId')", "77"},
        {"return Host.JsonUtils.JObjectGetString(Host.JsonUtils.Deserialize(texts[15]), 'ErrorMsg')",
         "FaceBookSdk RefreshCallback Error!\nError: denied\nErrorDict:\nkey: code,value: 190"},
        {"return texts[14]", "FaceBookSdk LoginCallBack Error!\nResult is null"},
    };
    for (const auto& [chunk, expected] : cases) EXPECT_EQ(Run(chunk), expected) << chunk;
}
