#pragma once

#include "base/delegate.h"
#include "base/fields.h"
#include "engine/tween/tween_handle.h"
#include "host/foundation/singleton.h"
#include "sdk/billing.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace host {

/// The purchase parameter of event 18 on iOS: the product's id at the store.
struct PaymentProductExtra {
    std::string storeSpecificId;

    PaymentProductExtra() = default;
    explicit PaymentProductExtra(std::string id) : storeSpecificId(std::move(id)) {}
    static std::shared_ptr<PaymentProductExtra> Create(std::string storeSpecificId);

    static constexpr auto Fields() {
        return std::tuple{base::Field{"storeSpecificId", &PaymentProductExtra::storeSpecificId}};
    }
};

/// The scripts' road to the store. It loads the catalogue (the built-in resource "ProductCatalog"),
/// keeps each product's price text, starts purchases, and hands every purchase to the scripts as
/// event 18 (PAYMENT_PURCHASE) for the game server to validate; the purchase stays pending at the
/// store until the scripts confirm it. Failures come as 20 (PAYMENT_FAILED) and 21 (PAYMENT_CANCEL).
/// Everything the store reports before the scripts enter the game is held back and delivered, in
/// order, at SetEnterGameFlag(true).
///
/// The event source is the product (sdk::StoreProduct); its `receipt` is what ControlPaymentSuccess
/// takes.
///
/// Main thread only: the store's answers are brought there before they reach this object.
class GoogleSdk : public Singleton<GoogleSdk> {
public:
    static constexpr std::int32_t INITTIMEOUT = 15;
    static constexpr const char* CatalogResource = "ProductCatalog";

    /// Present once the catalogue is initialised.
    sdk::BillingService* StoreController = nullptr;
    /// 0 initialising (or never started), 1 initialised, -1 the online-services core is not
    /// initialised, -2 the store reported a failure, -3 timed out.
    std::int32_t InitStatus = 0;
    engine::SequenceHandle initTimeoutAction;
    bool enterGameFlag = false;
    /// Product id to "id;price;price text;currency".
    std::map<std::string, std::string> tProductMetaDict;

    using Action = base::Delegate<void()>;
    /// An action held back, with its key; without a key the action is its own.
    struct CachedEvent {
        Action action;
        std::optional<std::string> key;

        static constexpr auto Fields() {
            return std::tuple{base::Field{"action", &CachedEvent::action},
                              base::Field{"key", &CachedEvent::key}};
        }
    };
    /// Purchases handed to the scripts and not yet confirmed, by receipt; made once per process.
    static std::map<std::string, sdk::StoreProduct>& sCoinProductDict();
    /// Actions held back until the game is entered, in the order they came; made once per process.
    static std::vector<CachedEvent>& sCacheEventDict();

    void CheckInit();
    bool GetValidFlag() const { return InitStatus == 1; }
    void SetEnterGameFlag(bool flag);
    /// Needs InitStatus 1: before that there is no store controller, and the call is logged and ignored.
    void StartPurchase(const std::string& productId);
    std::string GetProductMetaInfo(const std::string& productId) const;
    void ControlPaymentSuccess(const std::string& receipt) { RemoveProduct(receipt); }
    void ControlPaymentFailed(const std::string& receipt) { RemoveProduct(receipt); }
    void Destroy() override;

    // The store's answers.
    void OnInitialized(const std::vector<sdk::StoreProduct>& products);
    void OnInitializeFailed(sdk::InitializationFailureReason reason, const std::string& message);
    /// The older form without a message; the store never calls it. Throws NotImplementedError.
    void OnInitializeFailed(sdk::InitializationFailureReason reason);
    /// The purchase always stays pending at the store; nothing for an absent product.
    void ProcessPurchase(const std::optional<sdk::StoreProduct>& product);
    void OnPurchaseFailed(const sdk::StoreProduct& product, const sdk::PurchaseFailure& failure);
    /// The older form without a description. Throws NotImplementedError.
    void OnPurchaseFailed(const sdk::StoreProduct& product, sdk::PurchaseFailureReason reason);

    /// Holds an action back: with a key, once per key; without, once per action. An empty action
    /// is ignored.
    void PushCacheEvent(Action action, std::optional<std::string> key);
    /// Confirms the receipt's purchase at the store and forgets it; an unknown receipt does nothing.
    void RemoveProduct(const std::string& receipt);

    /// "id;price;price text;currency" with the price as a single-precision number.
    static std::string MetaText(const sdk::StoreProduct& product);
    /// The built-in catalogue: {"products": [{"id", "storeSpecificId"?, "price", "currency"}]}.
    /// A missing or damaged resource gives an empty list (logged).
    static std::vector<sdk::ProductDefinition> LoadCatalog();

private:
    void InitializePurchasing();
    void StopTimeout();
    void Validate(const sdk::StoreProduct& product);

    // Receipts delivered since the last initialisation: a store that repeats an answer must not
    // reach the scripts twice with one purchase.
    std::set<std::string> deliveredReceipts;
};

}  // namespace host
