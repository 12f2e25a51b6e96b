/*
 * Checks how sales offers are picked, shown again, bought, timed and restored after a restart. A
 * trigger starts at most one kind, shows its page and spends one of its tokens; running kinds sit
 * in ActiveSalesPackages, except the last-chance kind, which has the flag ActiveDontgiveup. Clear
 * takes the shared managers and the player record back to no offers and no tokens, and a test then
 * adds just the conditions it needs. Offer time follows engine::Clock, which the tests jump
 * forward, while pages and timer ticks need stepped frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Shop/SalesPackage.h"
#include "tests/app/economy/EconomyFixture.h"

namespace {

// Clear walks this list, so a kind missing from it would carry its tokens over into the next case.
constexpr SalesType kAll[] = {SalesType::GoldSale,        SalesType::WildSale,  SalesType::LightningSale,
                              SalesType::ItemPackageSale, SalesType::AxeSale,   SalesType::SunshineSale,
                              SalesType::HammerSale,      SalesType::FirstSale, SalesType::dontgiveup};

class SalesTest : public EconomyTest {
  protected:
    // No offer runs and no token is left.
    void Clear() {
        // Needed because the rows of the trigger test run one after another in a single booted
        // game and would otherwise inherit each other's offers. Only kinds that run are removed.
        for (SalesType t : kAll) {
            if (Running(t)) Sales().AddOrRemove(t, false);
            Status().Recorder.SetSalesToken(t, 0, true);
        }
        // Drops whatever the loop left behind, such as an entry that kAll does not name.
        Sales().ActiveSalesPackages.clear();
        Sales().needShowDontGiveup = false;
        Status().ShowFirstBuy = false;
        Status().FinishFirstBuy = false;
        Status().AddCardTimesForSale = 0;
        Progress().SetCurrentAreaIndex(0);
        Persistent().GetCurrentLevelProgression().TryingTimes = 0;
        SceneTransitor::Instance()->CurrentLevelInfo = nullptr;
        // A million coins keeps the gold offer away, as that one is for players short of coins.
        // The gold row lowers the balance itself.
        SetCoins(1.0e6f);
        Sales().OnPackageClose.RemoveAll();
        // A page left open by the previous row would be found by ShownPage and taken for the new
        // offer.
        for (auto* page : engine::GameObject::FindObjectsOfType<SalesPackage>())
            if (page->PackageUIElemnt) page->PackageUIElemnt->Hide(true);
        Step();
    }
    static void Token(SalesType t, int n) { Status().Recorder.SetSalesToken(t, n, true); }
    // The last-chance kind is not in the list and has to be read from its own flag.
    static bool Running(SalesType t) {
        if (t == SalesType::dontgiveup) return Sales().ActiveDontgiveup;
        const auto& list = Sales().ActiveSalesPackages;
        return std::find(list.begin(), list.end(), t) != list.end();
    }
    // The page on screen, once its frame has passed.
    static SalesPackage* ShownPage() {
        // Returns the first visible page, so callers close or hide one page before they open
        // another.
        for (auto* p : engine::GameObject::FindObjectsOfType<SalesPackage>())
            if (p->PackageUIElemnt && p->PackageUIElemnt->IsVisible()) return p;
        return nullptr;
    }
    // Runs the trigger and gives the kind it started (none: what it returned was false).
    std::optional<SalesType> Trigger() {
        // Keeps two outcomes apart: a refused trigger gives nullopt, while one that reports
        // success without a visible page gives SalesType::None. The latter matches no expected
        // value in the table, so a missing page cannot pass as a refusal.
        if (!Sales().CheckAndShowPackage(nullptr)) return std::nullopt;
        StepFrames(3);
        SalesPackage* page = ShownPage();
        return page ? std::optional<SalesType>(page->SalesType) : std::optional<SalesType>(SalesType::None);
    }

  public:
    // Public because the lambdas in the table reach it through a SalesTest reference; the test's
    // derived class may not use a protected member that way.
    LevelInfo level;
};

TEST_F(SalesTest, TheTriggerPicksTheFirstRuleThatApplies) {
    // A row's setUp runs after Clear, with level 10 finished and an empty level description. A
    // picked value of nullopt means the trigger must refuse, and check is an optional look at the
    // state afterwards.
    struct Case {
        const char* name;
        std::function<void(SalesTest&)> setUp;
        std::optional<SalesType> picked;
        std::function<void()> check = nullptr;
    };
    const Case cases[] = {
        {"level 9 offers nothing",
         [](SalesTest&) {
             // One below the level at which the next row gets its offer with the same token.
             Status().CurrentFinishedLevelIndex = 9;
             Token(SalesType::LightningSale, 1);
         },
         std::nullopt},
        {"level 10 offers lightning", [](SalesTest&) { Token(SalesType::LightningSale, 1); },
         SalesType::LightningSale},
        {"then wild", [](SalesTest&) { Token(SalesType::WildSale, 1); }, SalesType::WildSale},
        {"gold when short of coins",
         [](SalesTest&) {
             // Nine times the highest level cost counts as short. The row after this one keeps the
             // million from Clear and gets no gold offer for the same token.
             SetCoins(9.0f * static_cast<float>(Persistent().MaxLevelCost()));
             Token(SalesType::GoldSale, 1);
         },
         SalesType::GoldSale},
        {"no gold with enough coins", [](SalesTest&) { Token(SalesType::GoldSale, 1); }, std::nullopt},
        {"two running offers block the rest",
         [](SalesTest&) {
             // Two entries fill the list, so LightningSale is refused although it has a token.
             Sales().ActiveSalesPackages = {SalesType::GoldSale, SalesType::AxeSale};
             Token(SalesType::LightningSale, 1);
         },
         std::nullopt},
        {"except an armed last chance",
         [](SalesTest&) {
             Sales().ActiveSalesPackages = {SalesType::GoldSale, SalesType::AxeSale};
             // The armed flag lets the last chance past the limit of two. The loop below expects
             // the trigger to switch the flag off again.
             Sales().needShowDontGiveup = true;
             Token(SalesType::dontgiveup, 1);
         },
         SalesType::dontgiveup},
        {"the first-purchase offer from island 2",
         [](SalesTest&) {
             // The area index counts from 0, so 1 is the second island.
             Progress().SetCurrentAreaIndex(1);
             Token(SalesType::FirstSale, 1);
         },
         SalesType::FirstSale},
        {"once shown, it waits for 5 card additions",
         [](SalesTest&) {
             Progress().SetCurrentAreaIndex(1);
             Token(SalesType::FirstSale, 1);
             // Having been shown before, the offer needs five card additions to return. Four are
             // not enough here, and the next row has the fifth.
             Status().ShowFirstBuy = true;
             Status().AddCardTimesForSale = 4;
         },
         std::nullopt},
        {"and comes back after them",
         [](SalesTest&) {
             Progress().SetCurrentAreaIndex(1);
             Token(SalesType::FirstSale, 1);
             Status().ShowFirstBuy = true;
             Status().AddCardTimesForSale = 5;
         },
         SalesType::FirstSale,
         [] { EXPECT_EQ(Status().AddCardTimesForSale, 0) << "its return resets the count"; }},
        {"a hammer level tried 3 times",
         [](SalesTest& t) {
             // The offer depends on both the item the level needs and the number of tries: three
             // tries start it, two in the next row do not.
             t.level.ItemNeeded = {ItemType::Hammer};
             Persistent().GetCurrentLevelProgression().TryingTimes = 3;
             Token(SalesType::HammerSale, 1);
         },
         SalesType::HammerSale},
        {"tried twice",
         [](SalesTest& t) {
             t.level.ItemNeeded = {ItemType::Hammer};
             Persistent().GetCurrentLevelProgression().TryingTimes = 2;
             Token(SalesType::HammerSale, 1);
         },
         std::nullopt},
        {"a wild-card level gets the booster pack",
         [](SalesTest& t) {
             // WildCard has no offer of its own in this rule. The trigger logs that, as checked
             // after the loop, and turns to the booster pack.
             t.level.ItemNeeded = {ItemType::WildCard};
             Persistent().GetCurrentLevelProgression().TryingTimes = 3;
             Token(SalesType::ItemPackageSale, 1);
         },
         SalesType::ItemPackageSale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Status().CurrentFinishedLevelIndex = 10;
        // Earlier rows fill in ItemNeeded, so the member is replaced before its address is handed
        // over again.
        level = LevelInfo{};
        SceneTransitor::Instance()->CurrentLevelInfo = &level;
        c.setUp(*this);
        // Read after setUp, which gives out the tokens. A start must cost exactly one, so 1
        // becomes 0.
        const int tokenBefore = c.picked ? Status().Recorder.GetSalesToken(*c.picked) : 0;
        EXPECT_EQ(Trigger(), c.picked);
        if (c.picked) {
            EXPECT_TRUE(Running(*c.picked));
            EXPECT_EQ(Status().Recorder.GetSalesToken(*c.picked), tokenBefore - 1);
            EXPECT_FALSE(Sales().needShowDontGiveup);
        }
        if (c.check) c.check();
    }
    EXPECT_TRUE(log().Contains("No corresponding sales for WildCard"));
}

TEST_F(SalesTest, AKindWithoutItsPageIsNeverPickedAndSpendsNothing) {
    Clear();
    Status().CurrentFinishedLevelIndex = 30;
    Token(SalesType::LightningSale, 1);
    // Without its entry the kind has no page to open. The check has to come before the token is
    // spent, so the count stays at 1.
    Sales().TypeToBundle.erase(SalesType::LightningSale);
    EXPECT_EQ(Trigger(), std::nullopt);
    EXPECT_EQ(Status().Recorder.GetSalesToken(SalesType::LightningSale), 1);
    EXPECT_TRUE(log().Contains("No offer page for LightningSale"));
}

TEST_F(SalesTest, RepeatsRotateByRankAndNeverSpendATokenOrTime) {
    Clear();
    // Started directly and without tokens, so that a repeat which tried to spend one would show.
    for (SalesType t : {SalesType::GoldSale, SalesType::LightningSale, SalesType::dontgiveup})
        Sales().AddOrRemove(t, true);
    // Two minutes move the remaining time away from its full length. If a repeat restarted the
    // offer, the time left would jump back up and differ from the value taken here.
    engine::Clock::Advance(120.0);
    const int left = SalesPackageManager::SecondsLeft(SalesType::GoldSale);
    std::vector<SalesType> shown;
    // Three offers run, so the fourth round shows the order wrapping around to the first.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Sales().ShowActivePackage(nullptr));
        StepFrames(3);
        SalesPackage* page = ShownPage();
        ASSERT_NE(page, nullptr);
        shown.push_back(page->SalesType);
        page->Close();
        Advance(0.5);
    }
    EXPECT_EQ(shown, (std::vector<SalesType>{SalesType::dontgiveup, SalesType::LightningSale,
                                             SalesType::GoldSale, SalesType::dontgiveup}));
    EXPECT_EQ(SalesPackageManager::SecondsLeft(SalesType::GoldSale), left);
    EXPECT_EQ(Status().Recorder.GetSalesToken(SalesType::GoldSale), 0);
}

TEST_F(SalesTest, BuyingATierAddsItsItemsAndCoinsAtOnceEndsTheOfferAndThePopupPaysNothingMore) {
    Clear();
    Status().CurrentFinishedLevelIndex = 30;
    Token(SalesType::WildSale, 1);
    ASSERT_EQ(Trigger(), SalesType::WildSale);
    SalesPackage* page = ShownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Sales().SalesElement->IsVisible());
    const float coins = Coins();
    const int wild = Count(ItemType::WildCard);
    // Tier 1 gives two wild cards and 3,000 coins. The checks follow without a stepped frame, so
    // the goods and the save must be complete when Purchase returns.
    page->Purchase(1);
    EXPECT_EQ(Count(ItemType::WildCard), wild + 2);
    EXPECT_FLOAT_EQ(Coins(), coins + 3000.0f);
    EXPECT_FLOAT_EQ(SavedCoins(), coins + 3000.0f) << "credited and saved at confirmation";
    EXPECT_FALSE(Running(SalesType::WildSale));
    EXPECT_FALSE(Status().SalesImage.contains(SalesType::WildSale));
    ASSERT_TRUE(Visible(Popup().Panel4));
    // The popup lists the coins and the wild cards only as a receipt. Closing it must leave the
    // gain at 3,000, not 6,000.
    EXPECT_EQ(Popup().TempItems.size(), 2u);
    Popup().Close();
    Advance(3.0);
    EXPECT_FLOAT_EQ(Coins(), coins + 3000.0f);
    EXPECT_FALSE(Sales().SalesElement->IsVisible());
}

TEST_F(SalesTest, AnOfferRestartedFourHoursLaterHasAnHourLeftAndAnOldFirstPurchaseOfferIsDropped) {
    Clear();
    Sales().AddOrRemove(SalesType::GoldSale, true);
    Sales().AddOrRemove(SalesType::FirstSale, true);
    EXPECT_EQ(Status().SalesImage[SalesType::FirstSale], "0");
    // An offer runs for 5 hours, or 18,000 s. After 4 hours, 14,400 s are gone and 3,600 remain
    // for GoldSale, while FirstSale must not come back at all.
    engine::Clock::Advance(4.0 * 3600.0);
    Restart();
    EXPECT_TRUE(Running(SalesType::GoldSale));
    EXPECT_FALSE(Running(SalesType::FirstSale));
    EXPECT_EQ(SalesPackageManager::SecondsLeft(SalesType::GoldSale), 3600);
    // Gives the timer text a tick to refresh. The full hour still shows because stepped frames
    // take nothing from the offer's time.
    Advance(1.2);
    EXPECT_EQ(Sales().TimerText->text(), "01:00:00");
}

TEST_F(SalesTest, TimesReadAsHoursMinutesAndSeconds) {
    // This is 17,999 s, one second short of five hours. Below an hour PageTime leaves the hours
    // out, while ButtonTime keeps all three fields and shows negative time as zero.
    EXPECT_EQ(SalesPackage::PageTime(4 * 3600 + 59 * 60 + 59), "04:59:59");
    EXPECT_EQ(SalesPackage::PageTime(59), "00:59");
    EXPECT_EQ(SalesPackageManager::ButtonTime(4 * 3600 + 59 * 60 + 59), "04:59:59");
    EXPECT_EQ(SalesPackageManager::ButtonTime(59), "00:00:59");
    EXPECT_EQ(SalesPackageManager::ButtonTime(-5), "00:00:00");
}

TEST_F(SalesTest, TheLastChanceButtonTakesTheFirstFreePlaceAndIdleButtonsIgnoreTaps) {
    Clear();
    // Copied first, so that the later positions are compared with the original places. Alone, the
    // last-chance button stands in the first place; when GoldSale takes that one, it moves to the
    // second.
    const float ys[3] = {Sales().SaleButtonYs[0], Sales().SaleButtonYs[1], Sales().SaleButtonYs[2]};
    Sales().AddOrRemove(SalesType::dontgiveup, true);
    EXPECT_EQ(Sales().SalesButtonPos3->anchoredPosition().y, ys[0]);
    Sales().AddOrRemove(SalesType::GoldSale, true);
    EXPECT_EQ(Sales().SalesButtonPos3->anchoredPosition().y, ys[1]);
    // Buttons count from 0, and GoldSale is the only entry in the list, so button 1 has no offer
    // behind it.
    Sales().OpenShopByButton(1);
    StepFrames(3);
    EXPECT_EQ(ShownPage(), nullptr) << "no second offer runs";
}

TEST_F(SalesTest, ALastChanceOfferThatExpiresAloneEndsOnTheNextTick) {
    Clear();
    Sales().AddOrRemove(SalesType::dontgiveup, true);
    // One second more than the 18,000 s of an offer. The list is empty here, so the tick must also
    // look at the last-chance flag on its own.
    engine::Clock::Advance(18001.0);
    Advance(1.1);
    EXPECT_FALSE(Sales().ActiveDontgiveup);
    EXPECT_FALSE(Sales().SalesElement3->IsVisible());
}

TEST_F(SalesTest, RestorationSkipsRecordsOfNoOfferOrWithoutAPage) {
    Clear();
    SalesData bogus;
    // A saved number need not name an offer, and the cast builds a record of that kind.
    bogus.SalesType = static_cast<SalesType>(12);
    bogus.SalesStartingTime = engine::Clock::Now();
    Status().Recorder.SalesDatas.push_back(bogus);
    Status().Recorder.UpdateSalesTime(SalesType::AxeSale);
    Status().Recorder.UpdateSalesTime(SalesType::HammerSale);
    // Carries the three records through the save file. The boot also fills TypeToBundle, so the
    // page can only be erased after it, and Restore is then run by hand on an emptied list.
    Restart();
    Sales().ActiveSalesPackages.clear();
    Sales().TypeToBundle.erase(SalesType::HammerSale);
    Sales().Restore();
    EXPECT_TRUE(Running(SalesType::AxeSale));
    EXPECT_FALSE(Running(SalesType::HammerSale));
    EXPECT_EQ(std::count(Sales().ActiveSalesPackages.begin(), Sales().ActiveSalesPackages.end(),
                         static_cast<SalesType>(12)),
              0);
}

}  // namespace
