#include "base/error.h"
#include "base/files.h"
#include "sdk/billing.h"
#include "sdk/key_store.h"
#include "sdk/service_context.h"
#include "sdk/services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// One start of the app: a context and the stand-ins over a data folder that outlives it.
struct Start {
    explicit Start(const testing_support::TempFolder& folder, base::Json behaviours = base::Json::object())
        : context({.recordFile = folder / "services.jsonl",
                   .behaviours = std::move(behaviours),
                   .answerDelay = 2ms,
                   .lateDelay = 50ms}),
          services(sdk::MakeStandIns(context, folder.Path())) {}
    sdk::ServiceContext context;
    std::unique_ptr<sdk::Services> services;
};

struct Listener : sdk::StoreListener {
    std::mutex lock;
    std::vector<sdk::StoreProduct> offered, purchased;
    std::vector<sdk::PurchaseFailure> failed;
    std::string initFailure;

    void OnInitialized(std::vector<sdk::StoreProduct> products) override {
        const std::lock_guard guard(lock);
        offered = std::move(products);
    }
    void OnInitializeFailed(sdk::InitializationFailureReason, std::string message) override {
        const std::lock_guard guard(lock);
        initFailure = std::move(message);
    }
    void ProcessPurchase(sdk::StoreProduct product) override {
        const std::lock_guard guard(lock);
        purchased.push_back(std::move(product));
    }
    void OnPurchaseFailed(sdk::StoreProduct, sdk::PurchaseFailure failure) override {
        const std::lock_guard guard(lock);
        failed.push_back(std::move(failure));
    }
};

const std::vector<sdk::ProductDefinition> Catalogue{{"coins", "store.coins", 0.99, "USD"},
                                                    {"gems", "", 1.49, "EUR"}};

}  // namespace

// Guards against a store that forgets an unconfirmed purchase when the app stops before the game
// server answered: it must come again at the next start, and a confirmed one must not.
TEST(BillingStandIn, RedeliversOnlyUnconfirmedPurchasesAtTheNextStart) {
    testing_support::TempFolder folder;
    std::string openReceipt;
    {
        Start first(folder);
        auto listener = std::make_shared<Listener>();
        first.services->store->Initialize(Catalogue, listener);
        first.context.Drain();
        first.services->store->InitiatePurchase("coins");
        first.services->store->InitiatePurchase("gems");
        first.context.Drain();
        ASSERT_EQ(listener->purchased.size(), 2u);
        openReceipt = listener->purchased[1].receipt;
        first.services->store->ConfirmPendingPurchase(listener->purchased[0]);
    }
    Start second(folder);
    auto listener = std::make_shared<Listener>();
    second.services->store->Initialize(Catalogue, listener);
    second.context.Drain();
    ASSERT_EQ(listener->offered.size(), 2u);
    EXPECT_EQ(listener->offered[0].localizedPriceString, "$0.99");
    EXPECT_EQ(listener->offered[1].storeSpecificId, "gems");
    ASSERT_EQ(listener->purchased.size(), 1u);
    EXPECT_EQ(listener->purchased[0].id, "gems");
    EXPECT_EQ(listener->purchased[0].receipt, openReceipt);

    // A second purchase of a product still pending is refused, as a store does.
    second.services->store->InitiatePurchase("gems");
    second.context.Drain();
    ASSERT_EQ(listener->failed.size(), 1u);
    EXPECT_EQ(listener->failed[0].reason, sdk::PurchaseFailureReason::ExistingPurchasePending);

    // The record file never holds a receipt.
    const auto records = base::ReadFileText(folder / "services.jsonl");
    EXPECT_EQ(records.find(openReceipt), std::string::npos);
    EXPECT_NE(records.find(sdk::Digest(openReceipt)), std::string::npos);
}

TEST(BillingStandIn, FailingStoreReportsInitialisationAndSilentOneNothing) {
    const std::pair<const char*, bool> cases[] = {{"fail", true}, {"silent", false}};
    for (const auto& [behaviour, reports] : cases) {
        testing_support::TempFolder folder;
        Start start(folder, {{"store", behaviour}});
        auto listener = std::make_shared<Listener>();
        start.services->store->Initialize(Catalogue, listener);
        start.context.Drain();
        EXPECT_EQ(!listener->initFailure.empty(), reports) << behaviour;
        EXPECT_TRUE(listener->offered.empty()) << behaviour;
    }
}

// Guards against a key that changes between starts (every sealed token lost) and against a key
// file that other users of the machine can read.
TEST(KeyStoreStandIn, KeepsOnePerInstallKeyInAnOwnerOnlyFile) {
    testing_support::TempFolder folder;
    base::Bytes key;
    {
        Start first(folder);
        key = first.services->keystore->Key("tokens");
        EXPECT_EQ(key.size(), 32u);
        EXPECT_NE(first.services->keystore->Key("other"), key);
    }
    Start second(folder);
    EXPECT_EQ(second.services->keystore->Key("tokens"), key);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "keystore.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    testing_support::TempFolder other;
    Start elsewhere(other);
    EXPECT_NE(elsewhere.services->keystore->Key("tokens"), key);
    Start failing(other, {{"keystore", "fail"}});
    EXPECT_THROW(failing.services->keystore->Key("tokens"), base::Error);
}
