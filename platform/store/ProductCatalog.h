#pragma once

#include <string>
#include <vector>

#include "platform/store/StoreTypes.h"

namespace platform {

// The game's product catalog: every store product it knows, read from "store/ProductCatalog.json"
// in the data assets. The stand-in store sells these unless its settings list their own.
class ProductCatalog {
  public:
    std::vector<ProductDefinition> allProducts;

    const ProductDefinition* Find(const std::string& id) const;

    // The catalog of the data assets; an unreadable file gives an empty one with a warning.
    static ProductCatalog LoadDefaultCatalog();
    static ProductCatalog FromJson(const std::string& text, const std::string& where);
    static std::string DefaultCatalogPath();
};

}  // namespace platform
