#include "host/platform/services/google_sdk.h"

#include "../../foundation/log_capture.h"
#include "host/core/event.h"
#include "sdk/online_services.h"
#include "wrapper_fixture.h"

#include <any>

using host::GoogleSdk;
using host::Custom::EventBaseID;

namespace {

struct GoogleSdkTest : testing_support::WrapperFixture {
    /// A start of the store: online services first, then the catalogue, as the start-up does.
    void StartStore() {
        services->online->Initialize({});
        context->Drain();
        GoogleSdk::Instance().CheckInit();
        Settle();
    }
    static std::string Receipt(const std::shared_ptr<host::Custom::Event>& event) {
        return std::any_cast<sdk::StoreProduct>(event->EventSrc).receipt;
    }
    int Count(const char* event) const {
        int count = 0;
        for (const auto& record : Records())
            count += record["service"] == "store" && record["event"] == event;
        return count;
    }
};

}  // namespace

// The whole road of a purchase: bought, handed to the scripts after they enter the game, confirmed;
// and one the scripts never confirmed comes again at the next start.
TEST_F(GoogleSdkTest, PurchaseReachesTheScriptsAndAnUnconfirmedOneComesAgainAtTheNextStart) {
    LogCapture log;
    StartServices();
    StartStore();
    auto& store = GoogleSdk::Instance();
    ASSERT_EQ(store.InitStatus, 1);
    EXPECT_EQ(store.GetProductMetaInfo("coins"), "coins;0.99;$0.99;USD");
    EXPECT_EQ(store.GetProductMetaInfo("retired"), "");

    store.StartPurchase("coins");
    store.StartPurchase("gems");
    Settle();
    EXPECT_TRUE(EventsOf(EventBaseID::PAYMENT_PURCHASE).empty()) << "held back until the game is entered";
    store.SetEnterGameFlag(true);
    Settle();
    auto bought = EventsOf(EventBaseID::PAYMENT_PURCHASE);
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(std::any_cast<sdk::StoreProduct>(bought[0]->EventSrc).id, "coins");
    EXPECT_EQ(std::any_cast<sdk::StoreProduct>(bought[1]->EventSrc).id, "gems");
    EXPECT_NE(std::any_cast<std::string>(bought[0]->EventParam).find("purchaseToken"), std::string::npos);
    const auto confirmed = Receipt(bought[0]);
    const auto open = Receipt(bought[1]);

    store.ControlPaymentSuccess(confirmed);
    store.ControlPaymentSuccess(confirmed);
    EXPECT_EQ(Count("confirm"), 1);
    EXPECT_EQ(log.Count(confirmed), 0u) << "a receipt reached the log";
    EXPECT_EQ(log.Count(open), 0u) << "a receipt reached the log";
    EXPECT_GE(log.Count(sdk::Digest(confirmed)), 1u);

    // The next start: a new process over the same data folder.
    store.Destroy();
    GoogleSdk::sCoinProductDict().clear();
    events.clear();
    StartServices();
    StartStore();
    GoogleSdk::Instance().SetEnterGameFlag(true);
    Settle();
    bought = EventsOf(EventBaseID::PAYMENT_PURCHASE);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(Receipt(bought[0]), open);
}

// A store that repeats each answer must not hand one purchase to the scripts twice.
TEST_F(GoogleSdkTest, RepeatedAnswersDeliverAPurchaseOnce) {
    StartServices({{"store", "twice"}});
    StartStore();
    GoogleSdk::Instance().SetEnterGameFlag(true);
    GoogleSdk::Instance().StartPurchase("coins");
    Settle();
    EXPECT_EQ(EventsOf(EventBaseID::PAYMENT_PURCHASE).size(), 1u);
    EXPECT_TRUE(EventsOf(EventBaseID::PAYMENT_FAILED).empty());
}

TEST_F(GoogleSdkTest, InitialisationEndsInOneStatusPerWayOfFailing) {
    LogCapture log;
    StartServices({{"store", "fail"}});
    GoogleSdk::Instance().CheckInit();
    EXPECT_EQ(GoogleSdk::Instance().InitStatus, -1) << "online services not initialised";
    EXPECT_FALSE(GoogleSdk::Instance().initTimeoutAction.IsActive());

    StartStore();
    EXPECT_EQ(GoogleSdk::Instance().InitStatus, -2);
    EXPECT_EQ(
        log.Count("key:GoogleSdk, message:GoogleSdk initialized Error:PurchasingUnavailable, Message: "), 1u);
    GoogleSdk::Instance().Destroy();

    StartServices({{"store", "silent"}});
    StartStore();
    EXPECT_EQ(GoogleSdk::Instance().InitStatus, 0);
    for (int i = 0; i < 48; ++i) Frame(1.0 / 3);  // frames are at most a third of a second
    EXPECT_EQ(GoogleSdk::Instance().InitStatus, -3);
    GoogleSdk::Instance().Destroy();

    // A late success still counts after the time-out.
    StartServices({{"store", "late"}});
    StartStore();
    for (int i = 0; i < 48; ++i) Frame(1.0 / 3);  // frames are at most a third of a second
    EXPECT_EQ(GoogleSdk::Instance().InitStatus, -3);
    context->Drain(std::chrono::milliseconds{300});
    Settle();
    EXPECT_EQ(GoogleSdk::Instance().InitStatus, 1);
}

// Failures before the game is entered are held and come after it, with the "in Cache" report;
// the receipt shows only as its digest there.
TEST_F(GoogleSdkTest, FailuresBeforeEnteringArriveAfterItInOrder) {
    LogCapture log;
    StartServices();
    auto& store = GoogleSdk::Instance();
    sdk::StoreProduct product{.id = "coins", .storeSpecificId = "store.coins", .receipt = "secret-receipt"};
    store.OnPurchaseFailed(product, {"coins", sdk::PurchaseFailureReason::UserCancelled, "cancelled"});
    store.OnPurchaseFailed(product, {"coins", sdk::PurchaseFailureReason::PaymentDeclined, "declined"});
    store.ProcessPurchase(product);
    store.ProcessPurchase(product);
    store.ProcessPurchase(std::nullopt);
    Frame();
    EXPECT_TRUE(events.empty());
    store.SetEnterGameFlag(true);
    Frame();
    Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]->EventID, EventBaseID::PAYMENT_CANCEL);
    EXPECT_EQ(std::any_cast<std::int32_t>(events[0]->EventParam), 4);
    EXPECT_EQ(events[1]->EventID, EventBaseID::PAYMENT_FAILED);
    EXPECT_EQ(std::any_cast<std::int32_t>(events[1]->EventParam), 5);
    EXPECT_EQ(events[2]->EventID, EventBaseID::PAYMENT_PURCHASE);
    EXPECT_EQ(log.Count("key:GoogleSdkFailed, message:GoogleSdk OnPurchaseFailed in Cache ID: "
                        "coins,productID: coins,Receipt: " +
                        sdk::Digest("secret-receipt") +
                        ",ErrorMsg: productId: coins, reason: PaymentDeclined, message: declined"),
              1u);
    EXPECT_EQ(log.Count("secret-receipt"), 0u);
    EXPECT_THROW(store.OnPurchaseFailed(product, sdk::PurchaseFailureReason::Unknown),
                 base::NotImplementedError);
}
