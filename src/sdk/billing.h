#pragma once

#include "base/fields.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace sdk {

/// One entry of the game's product catalogue, with the price the store charges for it.
struct ProductDefinition {
    std::string id;
    /// The product's id at the store; the catalogue id when empty.
    std::string storeSpecificId;
    double price = 0;
    std::string currency;  // ISO 4217, "USD"
};

/// A product as the store reports it. A purchased one carries its receipt (a secret: log it only
/// through Digest) and the store's purchase JSON text.
struct StoreProduct {
    std::string id;
    std::string storeSpecificId;
    bool availableToPurchase = false;
    double localizedPrice = 0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    std::string transactionId;
    std::string receipt;
    std::string purchaseJson;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"id", &StoreProduct::id},
                          base::Field{"storeSpecificId", &StoreProduct::storeSpecificId},
                          base::Field{"availableToPurchase", &StoreProduct::availableToPurchase},
                          base::Field{"localizedPrice", &StoreProduct::localizedPrice},
                          base::Field{"localizedPriceString", &StoreProduct::localizedPriceString},
                          base::Field{"isoCurrencyCode", &StoreProduct::isoCurrencyCode},
                          base::Field{"transactionId", &StoreProduct::transactionId},
                          base::Field{"receipt", &StoreProduct::receipt},
                          base::Field{"purchaseJson", &StoreProduct::purchaseJson}};
    }
};

/// Why a purchase failed; the values are the codes that reach the scripts.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
std::string_view ReasonName(PurchaseFailureReason reason);

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
std::string_view ReasonName(InitializationFailureReason reason);

struct PurchaseFailure {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"productId", &PurchaseFailure::productId},
                          base::Field{"reason", &PurchaseFailure::reason},
                          base::Field{"message", &PurchaseFailure::message}};
    }
};

/// What the store tells its user. Calls come from the services thread.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(std::vector<StoreProduct> products) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, std::string message) = 0;
    /// A purchase stays pending at the store until ConfirmPendingPurchase; one not confirmed is
    /// delivered again at the next initialisation.
    virtual void ProcessPurchase(StoreProduct product) = 0;
    virtual void OnPurchaseFailed(StoreProduct product, PurchaseFailure failure) = 0;
};

/// The store's billing service with its product catalogue.
/// Its stand-in behaves as the device file's "services" member says for "store".
class BillingService {
public:
    virtual ~BillingService() = default;

    /// Fetches the catalogue's products and then delivers every purchase still pending. The
    /// listener is kept until the next Initialize.
    virtual void Initialize(std::vector<ProductDefinition> catalogue,
                            std::shared_ptr<StoreListener> listener) = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// Ends a pending purchase; an unknown or already confirmed receipt is ignored.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

}  // namespace sdk
