#include "script_fixture.h"

#include "host/platform/services/google_sdk.h"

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
    EXPECT_NE(ErrorOf("Host.FaceBookSdk.Instance:GetFBAPI()"), "");
}
