/*
 * Turns catalog JSON into a list of products and finds them by id. LoadDefaultCatalog reads the
 * file from the assets and passes its text to FromJson, which the store settings also use for
 * their own product list. A text that can't be read as a catalog gives an empty one, while an
 * entry with a bad id is left out on its own; both log a warning.
 */
#include "platform/store/ProductCatalog.h"

#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace platform {

std::string PurchaseFailureReasonName(PurchaseFailureReason reason) {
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

// Gives null for an unknown id. The pointer leads into allProducts, so it must not be kept once
// that list grows or the catalog is replaced.
const ProductDefinition* ProductCatalog::Find(const std::string& id) const {
    for (const ProductDefinition& p : allProducts) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

std::string ProductCatalog::DefaultCatalogPath() {
    return engine::Files::Combine(engine::Paths::assetsPath(), "store/ProductCatalog.json");
}

ProductCatalog ProductCatalog::FromJson(const std::string& text, const std::string& where) {
    ProductCatalog catalog;
    nlohmann::json j;
    // The shape is tested before j["products"] is used, because a key lookup on an array or a
    // number throws.
    if (!engine::Json::TryParse(text, j) || !j.is_object() || !j.contains("products") ||
        !j["products"].is_array()) {
        engine::Log::Warning("Product catalog unreadable: " + where);
        return catalog;
    }
    for (const auto& e : j["products"]) {
        ProductDefinition p;
        p.id = engine::Json::Get<std::string>(e, "id", "");
        // The first product with an id wins: of "coins" at 1.0 and again at 2.0, the one at 1.0
        // stays.
        if (p.id.empty() || catalog.Find(p.id) != nullptr) {
            engine::Log::Warning("Product catalog " + where + ": a product without an id or twice; skipped");
            continue;
        }
        p.type = engine::Json::Get<std::string>(e, "type", p.type);
        // A product without a title takes its id as the title.
        p.title = engine::Json::Get<std::string>(e, "title", p.id);
        p.description = engine::Json::Get<std::string>(e, "description", "");
        p.price = engine::Json::Get<double>(e, "price", 0.0);
        p.currency = engine::Json::Get<std::string>(e, "currency", p.currency);
        catalog.allProducts.push_back(std::move(p));
    }
    return catalog;
}

ProductCatalog ProductCatalog::LoadDefaultCatalog() {
    const std::string path = DefaultCatalogPath();
    std::string text;
    if (!engine::Files::ReadAllText(path, text)) {
        engine::Log::Warning("Product catalog unreadable: " + path);
        return {};
    }
    return FromJson(text, path);
}

}  // namespace platform
