#include "sdk/stand_in/billing.h"

#include "base/bytes.h"
#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "sdk/service_context.h"

#include <fmt/core.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace sdk {

std::string_view ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            break;
    }
    return "Unknown";
}

std::string_view ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            break;
    }
    return "AppNotKnown";
}

namespace {

constexpr const char* Service = "store";

std::string RandomHex(std::size_t count) {
    base::Bytes bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw base::Error("no random bytes");
    return base::ToHex(bytes);
}

std::string PriceText(double price, const std::string& currency) {
    if (currency == "USD") return fmt::format("${:.2f}", price);
    return fmt::format("{:.2f} {}", price, currency);
}

struct Purchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
    std::string purchaseJson;
};

class BillingStandIn final : public BillingService {
public:
    BillingStandIn(ServiceContext& context, std::filesystem::path file)
        : context(context), file(std::move(file)) {
        LoadPending();
    }

    void Initialize(std::vector<ProductDefinition> catalogue,
                    std::shared_ptr<StoreListener> listener) override {
        context.Record(Service, "initialize", {{"products", catalogue.size()}});
        {
            const std::lock_guard guard(lock);
            products.clear();
            for (const auto& definition : catalogue) products.push_back(ToProduct(definition));
            current = listener;
            ready = false;
        }
        context.Respond(
            Service,
            [this, listener] {
                std::vector<StoreProduct> offered;
                std::vector<StoreProduct> open;
                {
                    const std::lock_guard guard(lock);
                    if (listener != current) return;  // a newer initialisation took over
                    ready = true;
                    offered = products;
                    for (const auto& purchase : pending) open.push_back(Purchased(purchase));
                }
                listener->OnInitialized(std::move(offered));
                // As a store does on every start: purchases never confirmed come again.
                for (auto& product : open) {
                    context.Record(Service, "redeliver",
                                   {{"product", product.id}, {"receipt", Digest(product.receipt)}});
                    listener->ProcessPurchase(std::move(product));
                }
            },
            [listener] {
                listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                             "the store cannot be reached");
            });
    }

    void InitiatePurchase(const std::string& productId) override {
        context.Record(Service, "buy", {{"product", productId}});
        // One purchase per request, even when the answer comes twice: the second is the same delivery.
        auto made = std::make_shared<std::optional<StoreProduct>>();
        context.Respond(
            Service, [this, productId, made] { Complete(productId, *made); },
            [this, productId] {
                Fail(productId, PurchaseFailureReason::PaymentDeclined, "the payment was declined");
            });
    }

    void ConfirmPendingPurchase(const StoreProduct& product) override {
        const std::lock_guard guard(lock);
        const auto found = std::find_if(pending.begin(), pending.end(),
                                        [&](const Purchase& p) { return p.receipt == product.receipt; });
        if (found == pending.end()) return;
        pending.erase(found);
        SavePending();
        context.Record(Service, "confirm", {{"product", product.id}, {"receipt", Digest(product.receipt)}});
    }

private:
    static StoreProduct ToProduct(const ProductDefinition& definition) {
        StoreProduct product;
        product.id = definition.id;
        product.storeSpecificId =
            definition.storeSpecificId.empty() ? definition.id : definition.storeSpecificId;
        product.availableToPurchase = definition.price > 0 && !definition.currency.empty();
        product.localizedPrice = definition.price;
        product.isoCurrencyCode = definition.currency;
        product.localizedPriceString = PriceText(definition.price, definition.currency);
        return product;
    }

    // Lock held.
    StoreProduct Purchased(const Purchase& purchase) const {
        StoreProduct product;
        const auto known = std::find_if(products.begin(), products.end(),
                                        [&](const StoreProduct& p) { return p.id == purchase.productId; });
        if (known != products.end()) product = *known;
        product.id = purchase.productId;
        if (product.storeSpecificId.empty()) product.storeSpecificId = purchase.productId;
        product.transactionId = purchase.transactionId;
        product.receipt = purchase.receipt;
        product.purchaseJson = purchase.purchaseJson;
        return product;
    }

    void Complete(const std::string& productId, std::optional<StoreProduct>& made) {
        std::shared_ptr<StoreListener> listener;
        StoreProduct product;
        std::optional<PurchaseFailure> refused;
        {
            const std::lock_guard guard(lock);
            listener = current;
            if (!listener || !ready) return;
            if (made) {
                product = *made;
            } else {
                const auto known = std::find_if(products.begin(), products.end(),
                                                [&](const StoreProduct& p) { return p.id == productId; });
                const bool open = std::any_of(pending.begin(), pending.end(),
                                              [&](const Purchase& p) { return p.productId == productId; });
                if (known == products.end() || !known->availableToPurchase || open) {
                    product = known != products.end() ? *known : StoreProduct{.id = productId};
                    refused = PurchaseFailure{productId,
                                              open ? PurchaseFailureReason::ExistingPurchasePending
                                                   : PurchaseFailureReason::ProductUnavailable,
                                              "the store refused the purchase"};
                } else {
                    pending.push_back(MakePurchase(*known));
                    SavePending();
                    product = Purchased(pending.back());
                    made = product;
                    context.Record(Service, "purchase",
                                   {{"product", productId}, {"receipt", Digest(product.receipt)}});
                }
            }
        }
        if (refused)
            listener->OnPurchaseFailed(std::move(product), *refused);
        else
            listener->ProcessPurchase(std::move(product));
    }

    void Fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message) {
        std::shared_ptr<StoreListener> listener;
        StoreProduct product{.id = productId, .storeSpecificId = productId};
        {
            const std::lock_guard guard(lock);
            listener = current;
            if (!listener || !ready) return;
            const auto known = std::find_if(products.begin(), products.end(),
                                            [&](const StoreProduct& p) { return p.id == productId; });
            if (known != products.end()) product = *known;
        }
        context.Record(Service, "declined", {{"product", productId}});
        listener->OnPurchaseFailed(std::move(product), {productId, reason, message});
    }

    static Purchase MakePurchase(const StoreProduct& product) {
        using namespace std::chrono;
        const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        Purchase purchase;
        purchase.productId = product.id;
        purchase.transactionId = "order." + RandomHex(8);
        const auto token = RandomHex(24);
        purchase.purchaseJson = base::Json{
            {"orderId", purchase.transactionId},
            {"productId", product.storeSpecificId},
            {"purchaseTime", now},
            {"purchaseState", 0},
            {"purchaseToken",
             token}}.dump();
        purchase.receipt = base::Json{{"store", "local"},
                                      {"transactionId", purchase.transactionId},
                                      {"payload", purchase.purchaseJson}}
                               .dump();
        return purchase;
    }

    void LoadPending() {
        std::error_code error;
        if (!std::filesystem::exists(file, error)) return;
        try {
            const auto saved = base::Json::parse(base::ReadFileText(file));
            for (const auto& item : saved.at("pending"))
                pending.push_back(
                    {item.at("productId").get<std::string>(), item.at("transactionId").get<std::string>(),
                     item.at("receipt").get<std::string>(), item.at("purchaseJson").get<std::string>()});
        } catch (const std::exception& e) {
            base::log::Error("store: {} is damaged and is ignored: {}", file.string(), e.what());
            pending.clear();
        }
    }

    // Lock held.
    void SavePending() {
        auto list = base::Json::array();
        for (const auto& p : pending)
            list.push_back({{"productId", p.productId},
                            {"transactionId", p.transactionId},
                            {"receipt", p.receipt},
                            {"purchaseJson", p.purchaseJson}});
        try {
            base::WriteFileAtomically(file, base::Json{{"pending", list}}.dump());
        } catch (const std::exception& e) {
            base::log::Error("store: the pending purchases could not be kept: {}", e.what());
        }
    }

    ServiceContext& context;
    std::filesystem::path file;
    std::mutex lock;
    std::vector<StoreProduct> products;
    std::vector<Purchase> pending;
    std::shared_ptr<StoreListener> current;
    bool ready = false;
};

}  // namespace

std::unique_ptr<BillingService> MakeBillingStandIn(ServiceContext& context,
                                                   const std::filesystem::path& dataFolder) {
    return std::make_unique<BillingStandIn>(context, dataFolder / "store_purchases.json");
}

}  // namespace sdk
