/*
 * Tests the window that opens before a level is played, on a booted island scene: prices and
 * tickets, titles, stars, the gift and booster strips, the video offer with its roulette, boosters
 * and the background. Tests set the player's records first and then call Open, which settles what
 * the popup shows, before pressing buttons and reading records, popup and scene loader. A play
 * leaves the island and its popup behind, so BackToIsland fetches a new popup before the next
 * case. Levels made by the fixture are owned by its levels list, while popup and loader are
 * compared by plain pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/VideoBonusPick.h"
#include "mScript/GamePlay/GamePlayUI/ItemButton.h"
#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"
#include "mScript/GamePlay/GamePlayUI/LevelSelectMessagePanel.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "platform/AdOverlay.h"
#include "tests/game/Scripts/AdsFixture.h"
#include "tests/game/mScript/Level/IslandFixture.h"

namespace {

using platform::AdOverlay;

// The level-begin popup of island 0, on the real game with the ad stand-ins' test timings.
class LevelSelectUITest : public IslandFixture {
  protected:
    void BeforeBoot() override { UseTestSdk(); }
    void SetUp() override {
        IslandFixture::SetUp();
        // A skip or a fatal failure in the base SetUp still returns to this point, and without an
        // island the next line would have nothing to read.
        if (::testing::Test::IsSkipped() || HasFatalFailure()) return;
        popup = island()->_levelSelectUI.get();
        ASSERT_NE(popup, nullptr);
        inventory = InventoryManager::Instance;
        ASSERT_NE(inventory, nullptr);
    }
    // A level of our own, so each case sets exactly what it needs.
    LevelInfo* Level(int levelIndex, int cost = 300) {
        auto info = std::make_shared<LevelInfo>();
        info->levelIndex = levelIndex;
        info->cost = cost;
        info->BGBundleName = "bg2bundle";
        info->BGname = "bg2";
        // The list keeps the level alive for the whole test, so the plain pointer handed out stays
        // valid after Open and across scene changes.
        levels.push_back(info);
        return info.get();
    }
    void SetTickets(int n) {
        // ChangeItem takes a difference, not a total: going from 5 tickets to 3 passes -2.
        inventory->ChangeItem(ItemType::FreePlay, n - inventory->GetItemCount(ItemType::FreePlay));
    }
    // Waits up to 2000 frames for a loaded video. Tests of the offer call it before Open, because
    // the long strip is decided at opening.
    bool VideoReady() {
        return RunUntil(
            [] {
                return AdManagerWrapper::Instance &&
                       AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO);
            },
            2000);
    }
    // An unset reference reads as empty text, and in On below as off, so a missing object fails a
    // positive check instead of crashing the test.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    void PressPlay() {
        // There is more than one play button, and which one is on screen depends on the strip
        // shown. The first active one is pressed and the search stops there, so one call is one
        // press.
        for (const auto& b : popup->Selects)
            if (b && b->gameObject()->activeInHierarchy()) {
                b->Invoke();
                return;
            }
        FAIL() << "no play button on screen";
    }
    bool LoadRequested() const { return transitor->LoadingScene(); }
    // After a play: into the level, then back to island 0 with a fresh popup.
    void BackToIsland() {
        // Assertions in a helper leave only the helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE. The wait lets the level finish loading before the island is
        // entered again.
        ASSERT_TRUE(RunUntil([&] {
            return engine::SceneManager::activeSceneName() == "level" && !transitor->LoadingScene();
        }));
        Enter(0);
        ASSERT_NE(island(), nullptr);
        // The old popup went with its scene, so the pointer has to be fetched again before a test
        // uses it.
        popup = island()->_levelSelectUI.get();
        ASSERT_NE(popup, nullptr);
    }

    LevelSelectUI* popup = nullptr;
    InventoryManager* inventory = nullptr;
    std::vector<std::shared_ptr<LevelInfo>> levels;
};

TEST_F(LevelSelectUITest, ATicketPlaysFreeAPaymentNeedsTheWholeCostAndAShortageKeepsThePopup) {
    struct Case {
        int tickets;
        float money;
        bool loads;
        int ticketsAfter;
        float moneyAfter;
    };
    // The level costs 300. With a ticket the coins stay untouched even though 50 would not be
    // enough; without one, 300 plays and 299 does not.
    const Case cases[] = {
        {3, 50.0f, true, 2, 50.0f},     // a ticket: no coins touched
        {0, 300.0f, true, 0, 0.0f},     // a balance equal to the cost is enough
        {0, 299.0f, false, 0, 299.0f},  // one coin short: the shortage path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tickets " << c.tickets << " money " << c.money);
        SetTickets(c.tickets);
        status->CurrentMoney = c.money;
        // Reset for each case, because the shortage path is recognised by this flag turning true.
        status->FirstInsufficientCoin = false;
        popup->Open(Level(30), 3, nullptr, false);
        const std::string price = c.tickets > 0 ? "FREE" : "300";
        for (const auto& t : popup->CostTexts)
            EXPECT_EQ(TextOf(t), price);
        for (const auto& plank : popup->FreePlanks)
            EXPECT_EQ(plank->gameObject()->activeSelf(), c.tickets > 0);
        if (c.tickets > 0) {
            // The count shows 3 at opening and must read 2 right after the press, so the label is
            // refreshed and not only the inventory.
            for (const auto& t : popup->FreeCardCounts)
                EXPECT_EQ(TextOf(t), "3");
        }
        PressPlay();
        // Nothing is stepped between press and check: the loading request, the ticket and the
        // payment are settled within the press.
        EXPECT_EQ(LoadRequested(), c.loads);
        EXPECT_EQ(popup->_loadingLevel, c.loads);
        EXPECT_EQ(inventory->GetItemCount(ItemType::FreePlay), c.ticketsAfter);
        EXPECT_FLOAT_EQ(status->CurrentMoney, c.moneyAfter);
        if (c.tickets > 0) {
            for (const auto& t : popup->FreeCardCounts)
                EXPECT_EQ(TextOf(t), "2");
        }
        if (!c.loads) {
            EXPECT_TRUE(status->FirstInsufficientCoin);
            EXPECT_TRUE(popup->IsOpen());
            // The not-enough-coins window must open above the popup: the windows stay lifted.
            EXPECT_TRUE(DailyBonusPanel::canvasLifted());
        }
        if (c.loads) {
            // Further presses wait for the scene change; then the next case starts on the island.
            PressPlay();
            ASSERT_NO_FATAL_FAILURE(BackToIsland());
        } else {
            // Closed at once, without the animation, so the next case can open the same popup
            // straight away.
            popup->Close(true);
        }
    }
}

TEST_F(LevelSelectUITest, TheTitleWordFollowsTheLevelNumberAndMasterLevelsAreFree) {
    // The pairs sit on both sides of each boundary: 200 is the last LEVEL and 201 the first
    // MARINE, and likewise at 500, 1100 and 1400.
    const std::pair<int, std::string> titles[] = {{200, "LEVEL"},  {201, "MARINE"},   {500, "MARINE"},
                                                  {501, "CATE"},   {1100, "CATE"},    {1101, "OCEAN"},
                                                  {1400, "OCEAN"}, {1401, "Paradise"}};
    for (const auto& [n, word] : titles) {
        popup->Open(Level(n), 0, nullptr, false);
        EXPECT_EQ(TextOf(popup->LevelTextHead), word) << n;
        EXPECT_EQ(TextOf(popup->LevelText), std::to_string(n));
        popup->Close(true);
    }
    status->CurrentFinishedLevelIndex = 60;
    SetTickets(2);
    // The last argument opens the level as a master level. Its cost is still 300 and two tickets
    // are held, so both the FREE price and the missing ticket planks come from that argument.
    popup->Open(Level(30), 4, nullptr, true);
    EXPECT_EQ(TextOf(popup->LevelTextHead), "MASTER");
    for (const auto& t : popup->CostTexts)
        EXPECT_EQ(TextOf(t), "FREE");
    for (const auto& plank : popup->FreePlanks)
        EXPECT_FALSE(plank->gameObject()->activeSelf());
    EXPECT_TRUE(On(popup->BotPlank));
    EXPECT_FALSE(On(popup->BotPlankLong));
    // Level 60 is finished, enough for this button on an ordinary level, so it is the master level
    // that hides it.
    EXPECT_FALSE(popup->atlantisBtn->gameObject()->activeSelf());
    // With no coins at all, a price check of any kind would stop the play.
    status->CurrentMoney = 0.0f;
    popup->Selects[0]->Invoke();
    // Master levels cost nothing and take no ticket.
    EXPECT_TRUE(LoadRequested());
    EXPECT_EQ(inventory->GetItemCount(ItemType::FreePlay), 2);
}

TEST_F(LevelSelectUITest, TheAtlantisButtonFromFinishedLevel48AndTheHighestPriceIsKept) {
    // CurrentCost keeps the highest price seen: opening a level for 300 leaves 500 standing, and
    // one for 800 raises it.
    status->CurrentCost = 500;
    // 47 and 48 are the two sides of the unlocking level.
    for (int finished : {47, 48}) {
        status->CurrentFinishedLevelIndex = finished;
        popup->Open(Level(30, 300), 0, nullptr, false);
        EXPECT_EQ(popup->atlantisBtn->gameObject()->activeSelf(), finished >= 48);
        popup->Close(true);
    }
    EXPECT_EQ(status->CurrentCost, 500);
    popup->Open(Level(31, 800), 0, nullptr, false);
    EXPECT_EQ(status->CurrentCost, 800);
}

TEST_F(LevelSelectUITest, StarMarksFollowTheOpenedLevelOnly) {
    LevelProgressionData all;
    all.Star = {true, true, true};
    LevelProgressionData one;
    one.Star = {true, false, false};
    popup->Open(Level(1), 0, &all, false);
    EXPECT_TRUE(On(popup->Star1) && On(popup->Star2) && On(popup->Star3));
    // Closed without its animation, then another level: no mark of the first stays.
    popup->Close(true);
    popup->Open(Level(2), 1, &one, false);
    EXPECT_TRUE(On(popup->Star1));
    EXPECT_FALSE(On(popup->Star2));
    EXPECT_FALSE(On(popup->Star3));
    popup->Close(true);
    // A null record stands for a level without progress and must clear the star that the second
    // level left lit.
    popup->Open(Level(3), 2, nullptr, false);
    EXPECT_FALSE(On(popup->Star1));
}

TEST_F(LevelSelectUITest, TheMiddleAndBottomStripsByProgressRepeatTypeAndVideo) {
    // Without a loaded video the long strip would be missing in each case, and the rows that
    // expect it could not tell the other conditions apart.
    ASSERT_TRUE(VideoReady());
    struct Case {
        int finished;
        RepeatType repeat;
        int levelIndex;
        bool fixedHand;
        int tries;
        int wins;
        bool twoWild;
        bool gift;
        float fill;
        bool longStrip;
    };
    // Below ten finished levels the gift strip shows, filled by the progress within a group of
    // five: 4 gives 0.8, 5 starts again at 0, 9 gives 0.8. From ten on the long strip depends on
    // the fixed hand. RepeatTillWin needs a win, so three tries without one are not enough;
    // RepeatTillFinish needs one try; level 5 goes by the two wild cards instead.
    const Case cases[] = {
        {0, RepeatType::RepeatTillWin, 30, false, 0, 0, false, true, 0.0f, false},
        {4, RepeatType::RepeatTillWin, 30, false, 0, 0, false, true, 0.8f, false},
        {5, RepeatType::RepeatTillWin, 30, false, 0, 0, false, true, 0.0f, false},
        {9, RepeatType::RepeatTillWin, 30, false, 0, 0, false, true, 0.8f, false},
        {10, RepeatType::RepeatTillWin, 30, false, 0, 0, false, false, 0.0f, true},
        // A fixed hand never won withholds the offer until it is released.
        {20, RepeatType::RepeatTillWin, 30, true, 3, 0, false, false, 0.0f, false},
        {20, RepeatType::RepeatTillWin, 30, true, 3, 1, false, false, 0.0f, true},
        {20, RepeatType::RepeatTillWin, 5, true, 0, 0, false, false, 0.0f, false},
        {20, RepeatType::RepeatTillWin, 5, true, 0, 0, true, false, 0.0f, true},
        {20, RepeatType::RepeatTillFinish, 30, true, 0, 0, false, false, 0.0f, false},
        {20, RepeatType::RepeatTillFinish, 30, true, 1, 0, false, false, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finished " << c.finished << " level " << c.levelIndex << " tries "
                                        << c.tries << " wins " << c.wins);
        status->CurrentFinishedLevelIndex = c.finished;
        status->GetTwoWildCards = c.twoWild;
        LevelInfo* info = Level(c.levelIndex);
        info->RepeatType = c.repeat;
        info->DrawSpecificHand = c.fixedHand;
        LevelProgressionData record;
        record.TryingTimes = c.tries;
        record.WinningTimes = c.wins;
        popup->Open(info, 0, &record, false);
        // The strips come in pairs, and each check is made on both members, so neither two at once
        // nor none can pass.
        EXPECT_EQ(On(popup->MidPlankUI_SR), c.gift);
        EXPECT_EQ(On(popup->MidPlankUI), !c.gift);
        EXPECT_EQ(On(popup->BotPlankLong), c.longStrip);
        EXPECT_EQ(On(popup->BotPlank), !c.longStrip);
        if (c.gift) {
            // progress_f is the mark the bar will rise to and is set at opening; the bar itself is
            // still empty because no frame has run.
            EXPECT_FLOAT_EQ(popup->progress_f, c.fill);
            EXPECT_FLOAT_EQ(popup->progress_SR->fillAmount(), 0.0f);
            // The gift box changes with the group: the first picture up to 4 finished levels, the
            // second from 5 to 9.
            const engine::Sprite* box = popup->boxSprite[c.finished < 5 ? 0 : 1];
            EXPECT_EQ(popup->boxImage->sprite(), box);
        }
        popup->Close(true);
    }
    // The show clip's third step fills the bar to its mark in 0.4 s.
    status->CurrentFinishedLevelIndex = 4;
    popup->Open(Level(3), 0, nullptr, false);
    // At 0.3 s the filling has not begun, and at 0.9 s it is over, standing at 4 of 5.
    Advance(0.3);
    EXPECT_FLOAT_EQ(popup->progress_SR->fillAmount(), 0.0f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(popup->progress_SR->fillAmount(), 0.8f);
}

TEST_F(LevelSelectUITest, TheFreeBoosterDraw) {
    status->FirstRandomItem = false;
    // The first draw of a player is fixed and sets the flag, so it has to come before the random
    // draws below.
    EXPECT_EQ(popup->GetRandomTyep(nullptr), ItemType::ChainLightning);
    EXPECT_TRUE(status->FirstRandomItem);
    engine::Random::InitState(7);
    int wild = 0;
    int lightning = 0;
    // Undo is handed in as needed by the level, and it must turn up at least once in the draws.
    std::vector<ItemType> needed = {ItemType::Undo};
    bool sawNeeded = false;
    for (int i = 0; i < 600; ++i) {
        const ItemType t = popup->GetRandomTyep(&needed);
        wild += t == ItemType::WildCard;
        lightning += t == ItemType::ChainLightning;
        sawNeeded = sawNeeded || t == ItemType::Undo;
    }
    // 6 and 4 in 30 of the draws.
    EXPECT_NEAR(wild, 120, 35);
    EXPECT_NEAR(lightning, 80, 30);
    EXPECT_TRUE(sawNeeded);
    // Everything of the third group already chosen: a kind not in use still comes back.
    for (ItemType t : {ItemType::DoubleCombo, ItemType::RevealAll, ItemType::ThirtySecond})
        inventory->ToggleItemInUse(t, true);
    // With no needed list and the third group in use, wild card and chain lightning are the kinds
    // that remain.
    for (int i = 0; i < 200; ++i) {
        const ItemType t = popup->GetRandomTyep(nullptr);
        EXPECT_TRUE(t == ItemType::WildCard || t == ItemType::ChainLightning) << static_cast<int>(t);
    }
}

TEST_F(LevelSelectUITest, TheVideoOfferPlaysTheLevelAfterTheRoulette) {
    status->CurrentFinishedLevelIndex = 20;
    // The fixed first draw is marked as done, so the roulette lands on a random booster.
    status->FirstRandomItem = true;
    ASSERT_TRUE(VideoReady());
    struct Case {
        int tickets;
        float money;
        bool watch;         // the video runs its whole length
        float moneyDuring;  // the balance when the video closes
        bool loads;
        int ticketsAfter;
        float moneyAfter;
    };
    // The level costs 300. In the last row 400 is enough when the video starts but only 100 is
    // left when it closes, so the play is refused and the 100 stays.
    const Case cases[] = {
        {2, 0.0f, false, 0.0f, false, 2, 0.0f},       // not rewarded: nothing spent, usable again
        {2, 0.0f, true, 0.0f, true, 1, 0.0f},         // rewarded with a ticket
        {0, 400.0f, true, 400.0f, true, 0, 100.0f},   // paid once
        {0, 400.0f, true, 100.0f, false, 0, 100.0f},  // paid, but the coins went while it played
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "tickets " << c.tickets << " watch " << c.watch << " during " << c.moneyDuring);
        // Each case uses up a video, so the next one has to be loaded before the popup opens.
        ASSERT_TRUE(VideoReady());
        SetTickets(c.tickets);
        status->CurrentMoney = c.money;
        // Cleared so that a value other than None afterwards proves a draw in this case.
        inventory->randomItem = ItemType::None;
        popup->Open(Level(30), 2, nullptr, false);
        ASSERT_TRUE(On(popup->BotPlankLong));
        popup->SelectAD->Invoke();
        // The popup counts as loading from the press on, before the video is even showing, and
        // lets go again if the play does not come about.
        EXPECT_TRUE(popup->_loadingLevel);
        ASSERT_TRUE(RunUntil([] { return AdOverlay::IsShowing(); }, 60));
        // The length of watching decides the outcome: 5.5 s earns the reward, one second does not.
        Advance(c.watch ? 5.5 : 1.0);
        // The balance is changed while the video still shows, because ticket or coins are taken
        // after the reward and not at the press.
        status->CurrentMoney = c.moneyDuring;
        AdOverlay::Close();
        ASSERT_TRUE(RunUntil([&] { return !AdOverlay::IsShowing(); }, 60));
        // A few frames let the result of the closed video reach the popup.
        StepFrames(3);
        EXPECT_EQ(popup->_loadingLevel, c.loads);
        EXPECT_EQ(inventory->GetItemCount(ItemType::FreePlay), c.ticketsAfter);
        EXPECT_FLOAT_EQ(status->CurrentMoney, c.moneyAfter);
        EXPECT_EQ(inventory->randomItem != ItemType::None, c.loads);
        if (!c.loads) {
            EXPECT_FALSE(popup->rouletteRunning());
            EXPECT_FALSE(LoadRequested());
            popup->Close(true);
            continue;
        }
        // The roulette turns 1.9 s, lands on the drawn booster and then loads the level, once.
        EXPECT_TRUE(popup->rouletteRunning());
        EXPECT_FALSE(LoadRequested());
        // 1.7 s is still short of the roulette's 1.9 s, and 2.1 s is past it, so the load is
        // pinned between the two checks.
        Advance(1.7);
        EXPECT_FALSE(LoadRequested());
        Advance(0.4);
        EXPECT_TRUE(LoadRequested());
        EXPECT_FALSE(popup->rouletteRunning());
        ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::activeSceneName() == "level"; }));
        // The level loaded must be the very object opened in this case, which is the last one in
        // the list.
        EXPECT_EQ(transitor->CurrentLevelInfo, levels.back().get());
        ASSERT_NO_FATAL_FAILURE(BackToIsland());
    }
}

TEST_F(LevelSelectUITest, WithoutAVideoTheNoticeAndTooFewCoinsTheShortageBeforeAnyVideo) {
    status->CurrentFinishedLevelIndex = 20;
    ASSERT_TRUE(VideoReady());
    SetTickets(0);
    status->CurrentMoney = 10.0f;
    popup->Open(Level(30), 2, nullptr, false);
    // Ten coins and no ticket against a price of 300: the shortage is found before the video, so a
    // player does not watch one for nothing.
    popup->SelectAD->Invoke();
    EXPECT_FALSE(AdOverlay::IsShowing());
    EXPECT_FALSE(popup->_loadingLevel);
    EXPECT_TRUE(status->FirstInsufficientCoin);
    popup->Close(true);
    // Refilling is switched off before the loaded video is used up; the other way round a new one
    // could load in between.
    platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) { s.rewarded.fill = false; });
    AdManagerWrapper::Instance->ShowVideo(true);  // uses up the loaded one
    ASSERT_TRUE(RunUntil([] { return AdOverlay::IsShowing(); }, 60));
    AdOverlay::Close();
    ASSERT_TRUE(RunUntil([] { return !AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO); }, 120));
    // Enough coins now, so a refusal can only come from the missing video.
    status->CurrentMoney = 1000.0f;
    popup->Open(Level(30), 2, nullptr, false);
    // With no video ready the offer is not made at opening.
    EXPECT_FALSE(On(popup->BotPlankLong));
    // The button's strip is hidden, but invoking it directly still runs its handler, which must
    // answer with the notice.
    popup->SelectAD->Invoke();
    ASSERT_NE(DailyBonusPanel::Instance, nullptr);
    VideoBonusPick* bonus = DailyBonusPanel::Instance->ShownVideoBonus();
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->PopUpWindow->IsVisible());
    EXPECT_TRUE(bonus->DarkScreenElement->IsVisible());
    // The flag must be down again, or the popup would go on ignoring presses.
    EXPECT_FALSE(popup->_loadingLevel);
}

TEST_F(LevelSelectUITest, ABoosterChosenFliesToPlayAndMarksStayUntilTheNextPopupGivesThemBack) {
    status->CurrentFinishedLevelIndex = 20;
    const int before = inventory->GetItemCount(ItemType::DoubleCombo);
    popup->Open(Level(30), 2, nullptr, false);
    popup->HandleItemUse(ItemType::DoubleCombo);
    EXPECT_TRUE(inventory->IsItemInUse(ItemType::DoubleCombo));
    // Marks left by a popup that never played are given back when the next one is made.
    status->InUseInventory[ItemType::RevealAll] = true;
    const int reveal = status->Inventory[ItemType::RevealAll];
    // The popup pointer must not be used after this; the frame lets the destruction finish before
    // a new popup is requested.
    engine::GameObject::Destroy(popup->gameObject());
    Step();
    LevelSelectUI* next = DUtility::DResourceManager::Instance->GetLevelSelect();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(status->InUseInventory[ItemType::DoubleCombo]);
    EXPECT_FALSE(status->InUseInventory[ItemType::RevealAll]);
    // Giving back adds one for each mark. Neither count had been lowered in this test, so both end
    // one higher.
    EXPECT_EQ(status->Inventory[ItemType::DoubleCombo], before + 1);
    EXPECT_EQ(status->Inventory[ItemType::RevealAll], reveal + 1);
}

TEST_F(LevelSelectUITest, ABackgroundBundleThatDoesNotOpenLeavesTheLastOne) {
    popup->Open(Level(1), 0, nullptr, false);
    // The background is not there in the frame of opening, so some frames pass before its sprite
    // is read.
    StepFrames(3);
    const engine::Sprite* shown = popup->BgIm->sprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, "bg2");
    popup->Close(true);
    LevelInfo* broken = Level(2);
    broken->BGBundleName = "nosuchbundle";
    broken->BGname = "bg9";
    popup->Open(broken, 1, nullptr, false);
    StepFrames(3);
    // The sprite is compared by name: the earlier background stays in place and the popup stays
    // usable.
    EXPECT_EQ(popup->BgIm->sprite()->name, "bg2");
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(LevelSelectUITest, BeforeLevelTenIsPlayedABoosterPressExplainsTheBoosterAndTakesNothing) {
    // Ten levels open and the tenth not played yet: the row is there, but only to read about.
    Progress(0, 10);
    status->CurrentFinishedLevelIndex = 10;
    ASSERT_FALSE(progress->IsPlayed10());
    // Index 9 is the tenth level, the one that has to be played before boosters can be chosen.
    popup->Open(AreaInfoManager::GetAreaInfo(0)->LevelInfos[9].get(), 9, nullptr, false);
    Advance(2.5);
    ASSERT_TRUE(On(popup->MidPlankUI));
    ASSERT_TRUE(popup->messagePanel);
    LevelSelectMessagePanel* panel = popup->messagePanel.get();
    ASSERT_TRUE(panel->PanelUI);
    EXPECT_FALSE(panel->PanelUI->IsVisible());
    const engine::Transform* flyLayer = popup->ParentTransform.get();
    ASSERT_NE(flyLayer, nullptr);
    // A chosen booster adds a flying icon under this transform, so an unchanged number of children
    // proves that nothing took off.
    const int flyChildren = flyLayer->childCount();
    struct Case {
        ItemType type;
        std::string name, description;
        const char* closeWith;
    };
    // The cases close the panel with different buttons, so both OK and Close are tried.
    const Case cases[] = {
        {ItemType::DoubleCombo, "Double Combo", "Doubles the coins of every combo.", "Frame/OK"},
        {ItemType::ThirtySecond, "30 Seconds", "Adds 30 seconds to the level's timer.", "Frame/Close"},
        {ItemType::RevealAll, "Reveal All", "Turns every card of the table face up.", "Frame/OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brought to exactly two, so the count after the press shows whether one was taken.
        inventory->ChangeItem(c.type, 2 - inventory->GetItemCount(c.type));
        // -1 means the row has no button for this kind, and the slot is used as an index right
        // below.
        const int slot = popup->Controller->GetItemIndex(c.type);
        ASSERT_NE(slot, -1);
        ItemButton* button = popup->Controller->ItemButtons[static_cast<std::size_t>(slot)].get();
        ASSERT_TRUE(button->ClickButton);
        button->ClickButton->Invoke();
        Advance(0.5);
        EXPECT_TRUE(panel->PanelUI->IsVisible());
        EXPECT_EQ(TextOf(panel->itemName), c.name);
        EXPECT_EQ(TextOf(panel->itemDescription), c.description);
        ASSERT_TRUE(panel->itemIcon && panel->itemIcon->sprite());
        EXPECT_EQ(panel->itemIcon->sprite()->name, ItemTypeName(c.type));
        // Drawn above the popup.
        EXPECT_EQ(panel->GetComponent<engine::Canvas>()->sortingLayerName(), "Foreground");
        EXPECT_EQ(inventory->GetItemCount(c.type), 2);
        EXPECT_FALSE(inventory->IsItemInUse(c.type));
        EXPECT_FALSE(button->InUse());
        EXPECT_EQ(flyLayer->childCount(), flyChildren);
        auto* close = engine::TemplateLibrary::Find<engine::Button>(panel->gameObject(), c.closeWith);
        ASSERT_NE(close, nullptr);
        close->Invoke();
        Advance(0.5);
        EXPECT_FALSE(panel->PanelUI->IsVisible());
        EXPECT_TRUE(popup->IsOpen());
    }
}

TEST_F(LevelSelectUITest, AChosenBoosterFliesToPlayAndFiresAtTheStartOfTheLevel) {
    status->ShownStarBox = status->ShownDailyTask = status->ShowMasterLevel = true;
    status->hasFirstRateUs = status->hasRateUs = true;
    Progress(0, 15);
    status->CurrentFinishedLevelIndex = 14;
    ASSERT_TRUE(progress->IsPlayed10());
    // A level of the island without a tutorial: its boosters fire as soon as the table takes input.
    const AreaInfo* area = AreaInfoManager::GetAreaInfo(0);
    int index = -1;
    // Looks through indexes 10 to 14 and takes the first level without a tutorial; the assertion
    // after the loop catches an island that has none.
    for (int i = 10; i < 15 && index < 0; ++i)
        if (!area->LevelInfos[static_cast<std::size_t>(i)]->TutorialLevel) index = i;
    ASSERT_GE(index, 0);
    const LevelInfo* level = area->LevelInfos[static_cast<std::size_t>(index)].get();
    status->PlayerClickLevelIndex = index;
    ASSERT_NO_FATAL_FAILURE(Enter(0));
    // Enter builds the island again, so the popup from SetUp is no longer the right one.
    popup = island()->_levelSelectUI.get();
    ASSERT_NE(popup, nullptr);
    SetTickets(0);
    // Price plus 500 leaves exactly 500 after the payment, whatever this level costs.
    status->CurrentMoney = static_cast<float>(level->cost) + 500.0f;
    inventory->ChangeItem(ItemType::DoubleCombo, 2 - inventory->GetItemCount(ItemType::DoubleCombo));
    // The popup is opened by the island here and not by the test, so the test waits for it and
    // then checks that it holds the chosen level.
    island()->JumpToLevel(index);
    ASSERT_TRUE(RunUntil([&] { return popup->IsOpen(); }, 600));
    Advance(2.5);
    ASSERT_EQ(popup->levelInfo(), level);
    const int slot = popup->Controller->GetItemIndex(ItemType::DoubleCombo);
    ASSERT_NE(slot, -1);
    ItemButton* button = popup->Controller->ItemButtons[static_cast<std::size_t>(slot)].get();
    engine::Transform* flyLayer = popup->ParentTransform.get();
    ASSERT_NE(flyLayer, nullptr);
    const int flyChildren = flyLayer->childCount();
    const int boostersUsed = status->UseBoosterCount;

    button->ClickButton->Invoke();
    // No frame runs between the press and the reading of the icon's position, so the icon is still
    // where it takes off.
    EXPECT_TRUE(button->InUse());
    // One press, one use: the mark does not come back to the button as a second press.
    EXPECT_EQ(status->UseBoosterCount, boostersUsed + 1);
    EXPECT_TRUE(inventory->IsItemInUse(ItemType::DoubleCombo));
    EXPECT_EQ(inventory->GetItemCount(ItemType::DoubleCombo), 1);
    EXPECT_FALSE(popup->messagePanel->PanelUI->IsVisible());
    // Its icon leaves the booster's holder for the Play button on screen, and is put away there.
    ASSERT_EQ(flyLayer->childCount(), flyChildren + 1);
    // New children are added at the end, so the icon sits at the index that used to be the count.
    engine::GameObject* icon = flyLayer->GetChild(flyChildren)->gameObject();
    ASSERT_NE(icon->GetComponent<engine::Image>()->sprite(), nullptr);
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite()->name, "DoubleCombo");
    const engine::Vector3 from = popup->ItemT[static_cast<std::size_t>(slot)]->position();
    EXPECT_NEAR(icon->transform()->position().x, from.x, 0.01f);
    EXPECT_NEAR(icon->transform()->position().y, from.y, 0.01f);
    // Each strip has its own Play button: entry 1 belongs to the long strip, entry 0 to the short
    // one.
    const engine::Transform* play = popup->EndButtonT[On(popup->BotPlankLong) ? 1 : 0].get();
    ASSERT_TRUE(play->gameObject()->activeInHierarchy());
    // After 0.25 s the icon is still flying; by 0.65 s it has reached the button and is switched
    // off. It is not destroyed, so the pointer can still be read.
    Advance(0.25);
    EXPECT_TRUE(icon->activeSelf());
    Advance(0.4);
    EXPECT_NEAR(icon->transform()->position().x, play->position().x, 0.01f);
    EXPECT_NEAR(icon->transform()->position().y, play->position().y, 0.01f);
    EXPECT_FALSE(icon->activeSelf());

    PressPlay();
    EXPECT_FLOAT_EQ(status->CurrentMoney, 500.0f);
    ASSERT_TRUE(RunUntil(
        [&] { return engine::SceneManager::activeSceneName() == "level" && !transitor->LoadingScene(); }));
    auto* table = engine::GameObject::FindObjectOfType<LevelManager>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->Counter);
    EXPECT_EQ(transitor->CurrentLevelInfo, level);
    // The mark came along: the table's row fires the booster once the table takes input.
    ASSERT_TRUE(RunUntil([&] { return table->Counter->BaseCount == 2; }, 1200));
    // Four more seconds would let a second firing raise the count above 2.
    Advance(4.0);
    EXPECT_EQ(table->Counter->BaseCount, 2);
    EXPECT_FALSE(inventory->IsItemInUse(ItemType::DoubleCombo));
    // One of the two was taken at the press in the popup; firing at the table must not take
    // another.
    EXPECT_EQ(inventory->GetItemCount(ItemType::DoubleCombo), 1);
}

}  // namespace
