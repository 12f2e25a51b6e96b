/*
 * Reads the store products' contents from a JSON file on first use and keeps them for lookup by
 * name. All loads and caches the list, Find searches it, and ResetStatics drops it so that the
 * next call reads the file again. Pointers and references handed out point into that cache and are
 * valid only until the reset.
 */
#include "mScript/Shop/ShopItemBundle.h"

#include <memory>

#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace {

using Assets = std::vector<std::pair<std::string, ShopItemBundle>>;
std::unique_ptr<Assets> s_assets;
engine::StaticReset::Registrar s_reset{[] { ShopItemBundle::ResetStatics(); }};

bool ReadItem(const nlohmann::json& j, ShopItem& out) {
    if (!j.is_object()) return false;
    // The fallback of -1 is no valid kind, so an entry without a usable number goes on to the
    // lookup by name.
    const int kind = engine::Json::Get<int>(j, "Item", -1);
    if (kind < 0 || kind >= kItemTypeCount) {
        // Kinds are also written by name.
        const std::string name = engine::Json::Get<std::string>(j, "Item", "");
        bool found = false;
        // An empty name skips the loop, so a line without any Item is refused.
        for (int i = 0; i < kItemTypeCount && !name.empty(); ++i) {
            if (ItemTypeName(static_cast<ItemType>(i)) == name) {
                out.Item = static_cast<ItemType>(i);
                found = true;
            }
        }
        if (!found) return false;
    } else {
        out.Item = static_cast<ItemType>(kind);
    }
    out.Count = engine::Json::Get<int>(j, "Count", 0);
    out.Price = engine::Json::Get<float>(j, "Price", 0.0f);
    out.ShopIcon = engine::Json::Get<std::string>(j, "ShopIcon", "");
    return true;
}

Assets Load() {
    Assets assets;
    const std::string path = engine::Files::Combine(engine::Paths::assetsPath(), "shop/ShopItemBundles.json");
    std::string text;
    nlohmann::json j;
    if (!engine::Files::ReadAllText(path, text) || !engine::Json::TryParse(text, j) || !j.is_object()) {
        engine::Log::Warning("Shop item bundles unreadable: " + path);
        return assets;
    }
    for (const auto& [name, e] : j.items()) {
        ShopItemBundle b;
        b.Cost = engine::Json::Get<float>(e, "Cost", 0.0f);
        b.Coin = engine::Json::Get<float>(e, "Coin", 0.0f);
        // An entry without a Name takes its key, which is also what Find compares.
        b.Name = engine::Json::Get<std::string>(e, "Name", name);
        b.Description = engine::Json::Get<std::string>(e, "Description", "");
        bool good = e.contains("Items") && e["Items"].is_array();
        if (good) {
            for (const auto& line : e["Items"]) {
                ShopItem item;
                if (!ReadItem(line, item)) {
                    // One bad line drops the whole product: if the second of three is unknown,
                    // nothing is listed, rather than a product that grants only part of its
                    // content.
                    good = false;
                    break;
                }
                b.Items.push_back(item);
            }
        }
        if (!good) {
            engine::Log::Warning("Shop item bundle " + name + " has a line of no known kind; skipped");
            continue;
        }
        assets.emplace_back(name, std::move(b));
    }
    return assets;
}

}  // namespace

void ShopItemBundle::ResetStatics() {
    s_assets.reset();
}

const std::vector<std::pair<std::string, ShopItemBundle>>& ShopItemBundle::All() {
    // A failed read is cached too, as an empty list, so the file is not tried again until
    // ResetStatics.
    if (!s_assets) s_assets = std::make_unique<Assets>(Load());
    return *s_assets;
}

const ShopItemBundle* ShopItemBundle::Find(const std::string& name) {
    for (const auto& [n, b] : All()) {
        if (n == name) return &b;
    }
    engine::Log::Warning("No shop item bundle " + name);
    return nullptr;
}
