/*
 * Checks the shop, offer and lottery data as loaded, without making a purchase. SetUp loads the
 * product catalog; Make loads a bundle and instantiates one template by name, and Sold leads from
 * a store button's product id to the contents listed for that product. The store and offer tests
 * compare what a window holds with those contents, so catalog, contents and templates have to
 * change together. TearDown unloads the bundles, so each test loads its own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/util/Paths.h"
#include "mScript/Lottery/LotteryCard.h"
#include "mScript/Lottery/LotteryManager.h"
#include "mScript/Shop/BundleButton.h"
#include "mScript/Shop/SalesPackage.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Shop/Shop.h"
#include "mScript/Shop/ShopItemBundle.h"
#include "mScript/Shop/SingleItemButton.h"
#include "platform/store/ProductCatalog.h"
#include "platform/store/StoreButton.h"
#include "tests/support/Harness.h"

namespace {

// Data can hold any number cast to the enum, so both ends are checked: 0 to kItemTypeCount - 1
// passes, except None.
bool Known(ItemType t) {
    return static_cast<int>(t) >= 0 && static_cast<int>(t) < kItemTypeCount && t != ItemType::None;
}

// The economy's authored content: every product sold has its contents, every window sells only
// products of the catalog, and every prize and tier gives something real.
class EconomyContentTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        catalog = platform::ProductCatalog::LoadDefaultCatalog();
    }
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(false);
        EngineTest::TearDown();
    }
    // The bundle is loaded before its template is asked for. The checks here do not end the test,
    // so a caller has to assert on the returned pointer before using it.
    engine::GameObject* Make(const std::string& bundle, const std::string& name) {
        auto b = engine::AssetBundle::LoadFromFile(engine::Paths::streamingAssetsPath() + "/" + bundle);
        EXPECT_TRUE(b) << bundle;
        engine::GameObject* made = engine::Templates::Instantiate(name);
        EXPECT_NE(made, nullptr) << name;
        return made;
    }
    // The product a store button sells: in the catalog, with contents of known kinds.
    const ShopItemBundle* Sold(const platform::StoreButton* b) {
        // A product absent from the catalog is reported, but its contents are still looked up so
        // the caller's comparison runs too.
        EXPECT_NE(catalog.Find(b->productId), nullptr) << b->productId << " is not in the catalog";
        return ShopItemBundle::Find(b->productId);
    }
    platform::ProductCatalog catalog;
};

TEST_F(EconomyContentTest, EveryProductHasContentsOfKnownKindsAtItsPrice) {
    ASSERT_FALSE(catalog.allProducts.empty());
    for (const auto& p : catalog.allProducts) {
        SCOPED_TRACE(p.id);
        const ShopItemBundle* b = ShopItemBundle::Find(p.id);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->Items.empty());
        // The price is narrowed to float first: 4.99 as a double and as a float are different
        // numbers and would not compare equal otherwise.
        EXPECT_FLOAT_EQ(b->Cost, static_cast<float>(p.price));
        EXPECT_GT(p.price, 0.0);
        for (const ShopItem& line : b->Items) {
            EXPECT_TRUE(Known(line.Item));
            EXPECT_GT(line.Count, 0);
        }
    }
}

TEST_F(EconomyContentTest, StoreWindowsSellCatalogProductsWithTheirOwnContents) {
    for (const char* name : {"shopui", "shopui_new"}) {
        SCOPED_TRACE(name);
        engine::GameObject* w = Make("daily", name);
        ASSERT_NE(w, nullptr);
        const auto buttons = w->GetComponentsInChildren<platform::StoreButton>(true);
        EXPECT_GE(buttons.size(), 9u);
        for (platform::StoreButton* b : buttons) {
            SCOPED_TRACE(b->productId);
            const ShopItemBundle* sold = Sold(b);
            const ShopItemBundle* shown = nullptr;
            if (auto* s = b->GetComponent<SingleItemButton>()) shown = s->Bundle;
            // When a button carries both components, the BundleButton's bundle is the one
            // compared.
            if (auto* s = b->GetComponent<BundleButton>()) shown = s->Bundle;
            EXPECT_NE(shown, nullptr);
            // This compares addresses: the button has to point at the very object Find returns,
            // and a copy with the same lines fails. Two nulls would be equal, hence the check
            // before it.
            EXPECT_EQ(shown, sold);
        }
        engine::GameObject::Destroy(w);
        Step();
    }
}

TEST_F(EconomyContentTest, EveryOfferKindHasAPageWhoseTiersAreItsProducts) {
    engine::GameObject* manager = Make("bootloader", "salespackagemanager");
    ASSERT_NE(manager, nullptr);
    auto* sales = manager->GetComponent<SalesPackageManager>();
    // A kind numbered past 9 is covered only once this bound is raised.
    for (int k = 1; k <= 9; ++k) {
        const auto type = static_cast<SalesType>(k);
        SCOPED_TRACE(SalesTypeName(type));
        ASSERT_TRUE(sales->TypeToBundle.contains(type));
        engine::GameObject* page = Make(sales->PackageBundleName, sales->TypeToBundle[type]);
        ASSERT_NE(page, nullptr);
        SalesPackage* p = page->GetComponentInChildren<SalesPackage>(true);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->SalesType, type);
        ASSERT_FALSE(p->ItemBundles.empty());
        const auto buttons = page->GetComponentsInChildren<platform::StoreButton>(true);
        EXPECT_EQ(buttons.size(), p->ItemBundles.size());
        // Tier i is matched with the i-th button found, so their order matters. A count mismatch
        // is reported above without stopping the test, so the loop ends at the shorter list: 3
        // tiers and 2 buttons compare tiers 0 and 1.
        for (std::size_t tier = 0; tier < p->ItemBundles.size() && tier < buttons.size(); ++tier) {
            const ShopItemBundle* sold = Sold(buttons[tier]);
            ASSERT_NE(sold, nullptr);
            const auto& items = p->ItemBundles[tier].Items;
            // The sizes must agree first, because the loop indexes both lists with i.
            ASSERT_EQ(items.size(), sold->Items.size()) << "tier " << tier;
            for (std::size_t i = 0; i < items.size(); ++i) {
                EXPECT_TRUE(Known(items[i].ItemType));
                EXPECT_GT(items[i].Count, 0);
                EXPECT_EQ(items[i].ItemType, sold->Items[i].Item);
                EXPECT_EQ(items[i].Count, sold->Items[i].Count);
            }
        }
        engine::GameObject::Destroy(page);
    }
    Step();
}

TEST_F(EconomyContentTest, TheLotteryHasDrawsForEveryCardAndOnlyRealPrizes) {
    engine::GameObject* canvas = Make("daily", "lotterycanvas");
    ASSERT_NE(canvas, nullptr);
    auto* m = canvas->GetComponent<LotteryManager>();
    ASSERT_TRUE(m->EndBundle);
    EXPECT_TRUE(m->EndBundle->IsEnd);
    EXPECT_GT(m->EndBundle->Weight, 0.0f);
    int draws = 0;
    for (const auto& b : m->LotteryTable.LotteryBundles) {
        EXPECT_GT(b->Weight, 0.0f);
        EXPECT_GT(b->Count, 0);
        EXPECT_FALSE(b->IsEnd);
        // EndBundle is not in this sum. Counts of 3, 2 and 1 give 6 draws, just enough for 6 cards
        // in the check after the loop.
        draws += b->Count;
        ASSERT_FALSE(b->BundleLootTable.LootItems.empty());
        for (auto& loot : b->BundleLootTable.LootItems) {
            EXPECT_GT(loot.ProbabilityWeight, 0.0f);
            ASSERT_TRUE(loot.item);
            // SetUp has to run before the kind and count are read.
            loot.item->SetUp();
            EXPECT_TRUE(Known(loot.item->GetItemType())) << loot.item->ToString();
            EXPECT_GT(loot.item->GetCount(), 0) << loot.item->ToString();
        }
    }
    EXPECT_GE(draws, static_cast<int>(m->LotteryCards.size()));
    EXPECT_GE(m->LotteryCards.size(), 6u) << "more cards than safe picks";
    for (const auto& c : m->LotteryCards)
        EXPECT_TRUE(c);
}

TEST_F(EconomyContentTest, TheDialogTiersSellSomethingForSomething) {
    engine::GameObject* shop = Make("bootloader", "shop");
    ASSERT_NE(shop, nullptr);
    auto* s = shop->GetComponent<Shop>();
    ASSERT_FALSE(s->CoinItems.empty());
    for (const ShopItem& tier : s->CoinItems) {
        EXPECT_GT(tier.Count, 0);
        EXPECT_GT(tier.Price, 0.0f);
    }
}

}  // namespace
