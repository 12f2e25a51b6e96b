#pragma once

#include <string>

namespace platform {

// A product the store sells, as the game's product catalog describes it.
struct ProductDefinition {
    std::string id;
    // Consumable: bought again and again; each order is granted once and then consumed.
    std::string type = "Consumable";
    std::string title;
    std::string description;
    // The price the store asks, in its currency.
    double price = 0.0;
    std::string currency = "USD";
};

// What the store hands the game for a paid order.
struct Product {
    ProductDefinition definition;
    // The store's order key: grants are counted against it. Never logged.
    std::string orderId;
    // The store's receipt of the payment. Never logged or shown.
    std::string transactionID;
    std::string receipt;
};

struct ConfirmedOrder {
    Product product;
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

std::string PurchaseFailureReasonName(PurchaseFailureReason reason);

struct FailedOrder {
    ProductDefinition product;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
};

}  // namespace platform
