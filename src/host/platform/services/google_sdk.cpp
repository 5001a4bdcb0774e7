/*
 * Runs in-app purchases from store initialisation to confirmation. CheckInit starts the store with
 * the built-in catalogue and a time-out, and the store's answers are carried to the main thread by
 * a listener that holds the wrapper weakly. A purchase is filtered by receipt, held back until
 * SetEnterGameFlag(true), then recorded under its receipt and announced to the scripts as an
 * event. RemoveProduct later confirms it to the store with that same receipt. Failures and
 * cancellations follow the same hold-back path but need no confirmation.
 */
#include "host/platform/services/google_sdk.h"

#include "base/error.h"
#include "base/json.h"
#include "base/log.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "engine/tween/tween_system.h"
#include "host/core/event.h"
#include "host/core/event_manager.h"
#include "host/foundation/json_utils.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/foundation/resource_manager.h"
#include "host/platform/log_info.h"
#include "sdk/online_services.h"
#include "sdk/service_context.h"
#include "sdk/services.h"

#include <fmt/core.h>

#include <algorithm>

namespace host {
namespace {

using Custom::CSEventManager;
using Custom::Event;
using Custom::EventBaseID;

// The store answers on its own thread; the wrapper's state is the main thread's. Each answer is
// carried over, and dropped when the wrapper it was meant for has been destroyed since: the store
// keeps an unconfirmed purchase and delivers it again at the next initialisation.
class StoreAnswers final : public sdk::StoreListener {
public:
    // Weak, so a listener kept by the store does not keep the wrapper alive.
    explicit StoreAnswers(std::weak_ptr<GoogleSdk> owner) : owner(std::move(owner)) {}

    void OnInitialized(std::vector<sdk::StoreProduct> products) override {
        Later([products = std::move(products)](GoogleSdk& sdk) { sdk.OnInitialized(products); });
    }
    void OnInitializeFailed(sdk::InitializationFailureReason reason, std::string message) override {
        Later([reason, message = std::move(message)](GoogleSdk& sdk) {
            sdk.OnInitializeFailed(reason, message);
        });
    }
    void ProcessPurchase(sdk::StoreProduct product) override {
        Later([product = std::move(product)](GoogleSdk& sdk) { sdk.ProcessPurchase(product); });
    }
    void OnPurchaseFailed(sdk::StoreProduct product, sdk::PurchaseFailure failure) override {
        Later([product = std::move(product), failure = std::move(failure)](GoogleSdk& sdk) {
            sdk.OnPurchaseFailed(product, failure);
        });
    }

private:
    template <class F>
    void Later(F work) {
        // The weak pointer is locked only on the main thread, and the resulting shared pointer
        // keeps the wrapper alive until the work returns.
        VelloMainThreadDispatcher::Enqueue([owner = owner, work = std::move(work)] {
            if (auto sdk = owner.lock()) work(*sdk);
        });
    }

    std::weak_ptr<GoogleSdk> owner;
};

// Builds the delivery without running it. Product and parameter are copied in and no wrapper state
// is read, so the closure can wait in the cache or the queue for as long as needed.
std::function<void()> Posting(std::int32_t eventId, const sdk::StoreProduct& product, std::any param) {
    return [eventId, product, param = std::move(param)] {
        CSEventManager::Instance().SendEvent(Event::Create(eventId, std::any(product), param));
    };
}

// Throws rather than returning null, so callers can use the reference at once.
sdk::BillingService& Store() {
    if (!sdk::Services::Exists() || !sdk::Services::Current().store)
        throw base::Error("the store's billing service is not installed");
    return *sdk::Services::Current().store;
}

}  // namespace

std::shared_ptr<PaymentProductExtra> PaymentProductExtra::Create(std::string storeSpecificId) {
    return std::make_shared<PaymentProductExtra>(std::move(storeSpecificId));
}

// Purchases announced to the scripts but not yet confirmed, keyed by receipt. Validate adds them
// and RemoveProduct takes them out.
std::map<std::string, sdk::StoreProduct>& GoogleSdk::sCoinProductDict() {
    static std::map<std::string, sdk::StoreProduct> products;
    return products;
}

// Deliveries waiting for SetEnterGameFlag(true), in order of arrival.
std::vector<GoogleSdk::CachedEvent>& GoogleSdk::sCacheEventDict() {
    static std::vector<CachedEvent> events;
    return events;
}

// InitStatus is 1 when ready, 0 while waiting, -1 when the online services are not up, -2 when the
// store refused and -3 when it did not answer in time. Every value but 1 lets a further call try
// again.
void GoogleSdk::CheckInit() {
    if (InitStatus == 1) return;
    const bool online =
        sdk::Services::Exists() && sdk::Services::Current().online &&
        sdk::Services::Current().online->State() == sdk::OnlineServices::InitState::Initialized;
    if (!online) {
        InitStatus = -1;
        return;
    }
    // A repeated call would otherwise leave the earlier timer running, and it could end the new
    // attempt too soon.
    StopTimeout();
    std::weak_ptr<GoogleSdk> self = InstancePtr();
    initTimeoutAction =
        engine::TweenSystem::Current().NewSequence().AppendInterval(INITTIMEOUT).AppendCallback([self] {
            auto sdk = self.lock();
            if (!sdk) return;
            sdk->initTimeoutAction = {};
            // Only a pending attempt times out. An answer that comes after -3 is still accepted,
            // and OnInitialized then sets 1.
            if (sdk->InitStatus == 0) sdk->InitStatus = -3;
        });
    // Set before the store is asked, so this line cannot overwrite the outcome of the request.
    InitStatus = 0;
    InitializePurchasing();
}

void GoogleSdk::InitializePurchasing() {
    enterGameFlag = false;
    // The store delivers unconfirmed purchases again after an initialisation; receipts remembered
    // from the last round would make ProcessPurchase reject them.
    deliveredReceipts.clear();
    Store().Initialize(LoadCatalog(), std::make_shared<StoreAnswers>(InstancePtr()));
}

void GoogleSdk::StopTimeout() {
    initTimeoutAction.Kill();
    initTimeoutAction = {};
}

void GoogleSdk::SetEnterGameFlag(bool flag) {
    enterGameFlag = flag;
    if (!flag) return;
    // Taken out first: an action may hold something back again, which then waits for the next call.
    auto held = std::move(sCacheEventDict());
    // A moved-from vector has an unspecified content, so it is emptied explicitly before the
    // actions can add to it.
    sCacheEventDict().clear();
    for (auto& entry : held) entry.action();
}

void GoogleSdk::StartPurchase(const std::string& productId) {
    // Set by OnInitialized and not before, so an early purchase request is logged and dropped.
    if (!StoreController) {
        base::log::Error("GoogleSdk StartPurchase {} before the store is initialised", productId);
        return;
    }
    StoreController->InitiatePurchase(productId);
}

std::string GoogleSdk::GetProductMetaInfo(const std::string& productId) const {
    const auto found = tProductMetaDict.find(productId);
    // An unknown id gives an empty string, which is also the result for products the store
    // reported as unavailable.
    if (found != tProductMetaDict.end()) return found->second;
    base::log::Info("HolyShit. 商品没有找到,这可真是不应该.{}", productId);
    return "";
}

void GoogleSdk::Destroy() {
    InitStatus = 0;
    StopTimeout();
    enterGameFlag = false;
    Singleton::Destroy();
}

// Four fields joined by semicolons, for example "gem_1;4.99;$4.99;USD". Nothing is escaped, so a
// reader that splits the text relies on the fields holding no semicolon.
std::string GoogleSdk::MetaText(const sdk::StoreProduct& product) {
    return fmt::format("{0};{1};{2};{3}", product.id, static_cast<float>(product.localizedPrice),
                       product.localizedPriceString, product.isoCurrencyCode);
}

void GoogleSdk::OnInitialized(const std::vector<sdk::StoreProduct>& products) {
    base::log::Info("GoogleSdk initialized success");
    StopTimeout();
    StoreController = &Store();
    InitStatus = 1;
    for (const auto& product : products) {
        if (!product.availableToPurchase) {
            base::log::Warning("HolyShit. 商品不可用 {}", product.transactionId);
            // Skipped products get no entry from this round, so one that was never available has
            // no text to look up.
            continue;
        }
        if (tProductMetaDict.contains(product.id))
            base::log::Info("HolyShit. 商品重复,理论不应出现:{}", product.id);
        // The last entry wins. The map is not cleared between initialisations, so a second one
        // refreshes the texts and also logs each known product as a repeat.
        tProductMetaDict[product.id] = MetaText(product);
    }
}

void GoogleSdk::OnInitializeFailed(sdk::InitializationFailureReason reason, const std::string& message) {
    StopTimeout();
    InitStatus = -2;
    LogInfo::SendClientDebugLogError("GoogleSdk", fmt::format("GoogleSdk initialized Error:{0}, Message: {1}",
                                                              sdk::ReasonName(reason), message));
}

void GoogleSdk::OnInitializeFailed(sdk::InitializationFailureReason) {
    // StoreAnswers uses the overload that takes a message, so this one is not on the store's path.
    throw base::NotImplementedError("GoogleSdk OnInitializeFailed without a message");
}

void GoogleSdk::OnPurchaseFailed(const sdk::StoreProduct&, sdk::PurchaseFailureReason) {
    throw base::NotImplementedError("GoogleSdk OnPurchaseFailed without a description");
}

void GoogleSdk::ProcessPurchase(const std::optional<sdk::StoreProduct>& product) {
    if (!product) return;
    // insert().second is false when the receipt is already in the set, so the same receipt goes
    // further only once per initialisation. An empty receipt identifies nothing and skips the
    // test.
    if (!product->receipt.empty() && !deliveredReceipts.insert(product->receipt).second) {
        base::log::Info("GoogleSdk ProcessPurchase pid: {0} again, Receipt: {1}: already handed over",
                        product->id, sdk::Digest(product->receipt));
        return;
    }
    if (enterGameFlag) {
        Validate(*product);
        return;
    }
    std::weak_ptr<GoogleSdk> self = InstancePtr();
    // The action holds its own copy of the product, since the argument is gone by the time it
    // runs. The product id is the key, so one delivery per product waits.
    PushCacheEvent(
        [self, held = *product] {
            if (auto sdk = self.lock()) sdk->Validate(held);
        },
        product->id);
}

// Records the purchase and queues PAYMENT_PURCHASE. The event's extra parameter depends on the
// platform: serialised PaymentProductExtra on iPhone, the store's purchase JSON on Android. On
// other platforms nothing is recorded or sent.
void GoogleSdk::Validate(const sdk::StoreProduct& product) {
    try {
        const auto platform = engine::Platform::Current().Profile().platform;
        // The receipt is a secret: the log and the remote reports show its digest.
        const auto receipt = sdk::Digest(product.receipt);
        if (platform == engine::RuntimePlatform::IPhonePlayer) {
            // Recorded before the event is queued, so a handler that calls RemoveProduct with this
            // receipt finds the product.
            sCoinProductDict()[product.receipt] = product;
            const auto extra = JsonUtils::Serialize(PaymentProductExtra(product.storeSpecificId));
            base::log::Info("GoogleSdk BackEndValidation pid: {0},Receipt: {1}\nPaymentProductExtra: {2}",
                            product.id, receipt, extra);
            VelloMainThreadDispatcher::Enqueue(Posting(EventBaseID::PAYMENT_PURCHASE, product, extra));
        } else if (platform == engine::RuntimePlatform::Android) {
            sCoinProductDict()[product.receipt] = product;
            base::log::Info("GoogleSdk BackEndValidation pid: {0},Receipt: {1}", product.id, receipt);
            VelloMainThreadDispatcher::Enqueue(
                Posting(EventBaseID::PAYMENT_PURCHASE, product, product.purchaseJson));
        }
    } catch (const std::exception& e) {
        // The exception stops here, so one failing purchase does not keep SetEnterGameFlag from
        // running the remaining held actions.
        base::log::Error("GoogleSdk BackEndValidation Error: {0}", e.what());
    }
}

void GoogleSdk::OnPurchaseFailed(const sdk::StoreProduct& product, const sdk::PurchaseFailure& failure) {
    const auto code = static_cast<std::int32_t>(failure.reason);
    if (failure.reason == sdk::PurchaseFailureReason::UserCancelled) {
        // A cancellation by the user sends its own event and, unlike the failures below, no remote
        // error report.
        auto delivery = Posting(EventBaseID::PAYMENT_CANCEL, product, code);
        if (enterGameFlag)
            VelloMainThreadDispatcher::Enqueue(std::move(delivery));
        else
            PushCacheEvent([delivery] { VelloMainThreadDispatcher::Enqueue(delivery); }, std::nullopt);
        return;
    }
    const auto error = fmt::format("productId: {0}, reason: {1}, message: {2}", failure.productId,
                                   sdk::ReasonName(failure.reason), failure.message);
    // `where` tells the two paths apart in the report: "Game" for a failure delivered directly,
    // "Cache" for one that was held back.
    const auto report = [product, failure, error](std::string_view where) {
        return fmt::format(
            "GoogleSdk OnPurchaseFailed in {0} ID: {1},productID: {2},Receipt: {3},ErrorMsg: {4}", where,
            product.id, failure.productId, sdk::Digest(product.receipt), error);
    };
    const auto delivery =
        [posting = Posting(EventBaseID::PAYMENT_FAILED, product, code)](const std::string& message) {
            // The scripts get the event first and the remote report follows, both in one queued
            // step.
            return [posting, message] {
                posting();
                LogInfo::SendClientDebugLogError("GoogleSdkFailed", message);
            };
        };
    if (enterGameFlag)
        VelloMainThreadDispatcher::Enqueue(delivery(report("Game")));
    else
        PushCacheEvent([action = delivery(report("Cache"))] { VelloMainThreadDispatcher::Enqueue(action); },
                       std::nullopt);
}

// Adds an action unless an equal one is waiting. Keyed entries compare by key: with "gem_1"
// already held, a second "gem_1" is dropped and the first stays. Entries without a key are
// compared by action, and only with each other.
void GoogleSdk::PushCacheEvent(Action action, std::optional<std::string> key) {
    if (!action) return;
    auto& held = sCacheEventDict();
    const auto taken = std::any_of(held.begin(), held.end(), [&](const CachedEvent& entry) {
        return key ? entry.key == key : !entry.key && entry.action == action;
    });
    if (!taken) held.push_back({std::move(action), std::move(key)});
}

void GoogleSdk::RemoveProduct(const std::string& receipt) {
    auto& products = sCoinProductDict();
    const auto found = products.find(receipt);
    // A receipt that is unknown or already removed confirms nothing, so a repeated call has no
    // effect.
    if (found == products.end()) return;
    // Copied because the log line below still needs the id after the entry has been erased.
    const auto product = found->second;
    // Confirmed before the entry is erased: if Store() throws, the product stays in the map and
    // the call can be repeated.
    Store().ConfirmPendingPurchase(product);
    products.erase(found);
    base::log::Info("GoogleSdk RemoveProduct pid: {0},Receipt: {1}", product.id, sdk::Digest(receipt));
}

// Reads the products to register from a built-in JSON asset. A missing or damaged asset gives an
// empty list, and InitializePurchasing still passes that list to the store.
std::vector<sdk::ProductDefinition> GoogleSdk::LoadCatalog() {
    std::vector<sdk::ProductDefinition> catalogue;
    auto* asset = ResourceManager::GetResource<engine::TextAsset>(CatalogResource);
    if (!asset) {
        base::log::Error("GoogleSdk: the built-in product catalogue {} is missing", CatalogResource);
        return catalogue;
    }
    try {
        const auto json = base::Json::parse(asset->Text());
        for (const auto& item : json.at("products")) {
            sdk::ProductDefinition definition;
            // The id is required, and at() throws without it. The other fields fall back to an
            // empty string or 0.0 when absent.
            definition.id = item.at("id").get<std::string>();
            definition.storeSpecificId = item.value("storeSpecificId", "");
            definition.price = item.value("price", 0.0);
            definition.currency = item.value("currency", "");
            catalogue.push_back(std::move(definition));
        }
    } catch (const std::exception& e) {
        base::log::Error("GoogleSdk: the product catalogue {} is damaged: {}", CatalogResource, e.what());
        // All or nothing: if the third of five items lacks an id, the two already read are
        // discarded as well.
        catalogue.clear();
    }
    return catalogue;
}

}  // namespace host
