/*
 * Brings a player back to the island map in chosen states and checks what the map does next: which
 * pop-up shows, which gift or offer is given, how camera and character move, and when the next
 * level opens. Quiet turns off what would show by itself, a test then makes something due, and
 * Return reloads the island and waits for its chain of steps to end. The tests work on the shared
 * status, progress and manager singletons, so values changed by one case have to be set again for
 * the next. The update tests at the end also change platform settings, which has to happen before
 * the game boots.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UpdateChecker/UpdateChecker.h"
#include "UpdateChecker/UpdateCheckerUI.h"
#include "engine/render/Camera.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "mScript/DailyBonus/StarBoxManager.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/Level/AreaButtonManager.h"
#include "mScript/Lottery/LotteryBoxController.h"
#include "mScript/Lottery/LotteryCard.h"
#include "mScript/Lottery/LotteryManager.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/Shop/SalesType.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "mScript/UI/CheckListManager.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "tests/game/mScript/Level/IslandFixture.h"

namespace {

class AreaManagerTest : public IslandFixture {
  protected:
    // Every first-time pop-up already seen, nothing due.
    void Quiet() {
        // One return shows only the first pop-up that applies, so anything left due here could
        // hide the one a test is looking for.
        status->ShownStarBox = status->ShownDailyTask = status->ShowMasterLevel = true;
        status->hasFirstRateUs = status->hasRateUs = true;
        // Both star counts are cleared, because a return can move new stars into the collected
        // ones, and 20 collected stars open the star-box window.
        status->CollectStarNum = status->NewStarNum = 0;
        status->newUserTask = status->newUserTaskOver = false;
        // Level 2 lies below the thresholds used in the tests, the lowest being 4 for the star
        // box.
        status->CurrentFinishedLevelIndex = 2;
        // The offers and gifts each need a token, so zero tokens keep them from being given.
        status->Recorder.WelfareTimeToken = 0;
        status->Recorder.MercyGiftToken = status->Recorder.UserSaverGiftToken = 0;
        // No treasure box on the way.
        if (auto* box = engine::GameObject::FindObjectOfType<LotteryBoxController>())
            box->CurrentLotteryIndex = 0;
        // No sales offer left to start after a level.
        for (int t = 0; t <= static_cast<int>(SalesType::dontgiveup); ++t)
            status->Recorder.SetSalesToken(static_cast<SalesType>(t), 0, true);
    }
    // Back on the current island after a level, left with `selection`.
    void Return(PlayerEndGameSelection selection) {
        // The reload makes a new AreaManager. Its id is compared with the old one because the wait
        // could otherwise end at once on the island that is about to go.
        const engine::InstanceId before = AreaManager::Instance->GetInstanceID();
        transitor->LoadCurrentArea(selection);
        ASSERT_TRUE(RunUntil([&] { return OnIsland() && AreaManager::Instance->GetInstanceID() != before; }));
        // Being on the island is not enough: the chain that picks the pop-up runs after the
        // arrival, and a check made earlier would read a half-finished state.
        ASSERT_TRUE(RunUntil([&] { return !AreaManager::Instance->ChainRunning(); }));
    }
    static LevelSelectUI* Popup() { return engine::GameObject::FindObjectOfType<LevelSelectUI>(); }
    // The pop-up object may not be there, so it is looked up afresh and tested for null before it
    // is asked.
    static bool PopupOpen() { return Popup() != nullptr && Popup()->IsOpen(); }
    static bool TutorialShown() { return InMapTutorial::Instance && InMapTutorial::Instance->_shown; }
    static void CloseTutorial() {
        if (TutorialShown()) InMapTutorial::Instance->HideTutorial(nullptr);
    }
};

TEST_F(AreaManagerTest, OnlyTheFirstPopUpThatAppliesShows) {
    // `set` changes the status before the return and `check` reads it afterwards. `starWindows` is
    // the number of star-box windows opened by that one return.
    struct Case {
        const char* what;
        std::function<void(PlayerStatusData&)> set;
        std::function<void(PlayerStatusData&, int starWindows)> check;
    };
    // The cases start from the Quiet state, so only what `set` writes can make a pop-up due. Some
    // come in pairs on both sides of a limit, such as 3 and 4 finished levels or 19 and 20 stars.
    const std::vector<Case> cases = {
        {"finished 3: no star box yet",
         [](PlayerStatusData& s) {
             s.CurrentFinishedLevelIndex = 3;
             s.ShownStarBox = false;
             s.NewStarNum = 2;
         },
         [](PlayerStatusData& s, int) {
             EXPECT_FALSE(TutorialShown());
             EXPECT_FALSE(s.ShownStarBox);
             // Before the introduction the stars have to wait in NewStarNum, so that none is lost
             // when the box opens later.
             EXPECT_EQ(s.NewStarNum, 2);
             EXPECT_EQ(s.CollectStarNum, 0);
         }},
        {"finished 4: the star box is introduced and takes the new stars",
         [](PlayerStatusData& s) {
             s.CurrentFinishedLevelIndex = 4;
             s.ShownStarBox = false;
             s.NewStarNum = 2;
         },
         [](PlayerStatusData& s, int) {
             EXPECT_TRUE(TutorialShown());
             EXPECT_TRUE(s.ShownStarBox);
             // The introduction moves the waiting stars over: 0 collected plus 2 new gives 2
             // collected and 0 new.
             EXPECT_EQ(s.NewStarNum, 0);
             EXPECT_EQ(s.CollectStarNum, 2);
         }},
        {"19 stars: no star-box window",
         [](PlayerStatusData& s) {
             s.CurrentFinishedLevelIndex = 10;
             s.CollectStarNum = 19;
         },
         [](PlayerStatusData&, int windows) { EXPECT_EQ(windows, 0); }},
        {"20 stars: the star-box window",
         [](PlayerStatusData& s) {
             s.CurrentFinishedLevelIndex = 10;
             s.CollectStarNum = 20;
         },
         [](PlayerStatusData&, int windows) { EXPECT_EQ(windows, 1); }},
        {"the tutorial comes before the window and the rating",
         [](PlayerStatusData& s) {
             // Three things are due at once: the introduction, the window for 20 stars and the
             // first rating from level 21. Only the first of them runs, and the rating flag stays
             // false so that it can still come on a later return.
             s.CurrentFinishedLevelIndex = 25;
             s.ShownStarBox = false;
             s.CollectStarNum = 20;
             s.hasFirstRateUs = false;
         },
         [](PlayerStatusData& s, int windows) {
             EXPECT_TRUE(TutorialShown());
             EXPECT_EQ(windows, 0);
             EXPECT_FALSE(s.hasFirstRateUs);
         }},
        {"daily quests are introduced after level 8",
         [](PlayerStatusData& s) {
             s.CurrentFinishedLevelIndex = 9;
             s.ShownDailyTask = false;
         },
         [](PlayerStatusData& s, int) { EXPECT_TRUE(s.ShownDailyTask); }},
        {"the new-user period ends after three days",
         [](PlayerStatusData& s) {
             s.newUserTask = true;
             // The start is set back from the current time, so at least three days have passed
             // when the chain looks at it.
             s.FirstOpenAppTime = engine::Clock::Now().AddDays(-3);
         },
         [](PlayerStatusData& s, int) { EXPECT_TRUE(s.newUserTaskOver); }},
        {"master levels open at 70",
         [](PlayerStatusData& s) {
             s.CurrentFinishedLevelIndex = 70;
             s.ShowMasterLevel = false;
         },
         [](PlayerStatusData& s, int) { EXPECT_TRUE(s.ShowMasterLevel); }},
        {"a welfare offer before the rating",
         [](PlayerStatusData& s) {
             // At 45 both an offer and the first rating are due. The wild counter of 6 is the only
             // usable one: 5 is too low for lightning and video, and the add-card offer needs more
             // than 60 finished levels. The last add-card offer is a day old, well past the 8
             // hours that would block a draw.
             s.CurrentFinishedLevelIndex = 45;
             s.hasFirstRateUs = false;
             s.Recorder.WelfareTimeToken = 1;
             s.Recorder.DiscountWildToken = 6;
             s.Recorder.DiscountLightningToken = s.Recorder.AddCardVideoToken = 5;
             s.AddCardSamePriceStartTime = engine::Clock::Now().AddDays(-1);
         },
         [](PlayerStatusData& s, int) {
             EXPECT_FALSE(s.hasFirstRateUs);
             EXPECT_EQ(s.Recorder.WelfareTimeToken, 0);
             EXPECT_EQ(s.Recorder.DiscountWildToken, 0);
             EXPECT_TRUE(island()->isWelfareTimeTime);
         }},
        {"the first rating from level 21",
         [](PlayerStatusData& s) {
             // 21 is the lowest level that asks. Asking takes one from the remaining times, 5 to
             // 4, and clears CanRateUs.
             s.CurrentFinishedLevelIndex = 21;
             s.hasFirstRateUs = false;
             s.TotalRateUsTimes = 5;
             s.CanRateUs = true;
         },
         [](PlayerStatusData& s, int) {
             EXPECT_TRUE(s.hasFirstRateUs);
             EXPECT_FALSE(s.CanRateUs);
             EXPECT_EQ(s.TotalRateUsTimes, 4);
         }},
        {"a later rating after 12 wins",
         [](PlayerStatusData& s) {
             // Quiet has marked the first rating as done, so this goes through the later rule,
             // which counts wins. The count goes back to 0, so twelve new wins are needed before
             // the next one.
             s.CurrentFinishedLevelIndex = 30;
             s.WinTimes = 12;
             s.CanRateUs = true;
             s.hasRateUs = false;
         },
         [](PlayerStatusData& s, int) {
             EXPECT_FALSE(s.CanRateUs);
             EXPECT_EQ(s.WinTimes, 0);
         }},
    };
    Progress(0, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet();
        c.set(*status);
        // The window count runs on from case to case, so only the difference belongs to this
        // return.
        const int windows = StarBoxManager::Instance->windowsOpened();
        Return(PlayerEndGameSelection::Normal);
        Step();  // a rating window opens one frame after the chain picks it
        c.check(*status, StarBoxManager::Instance->windowsOpened() - windows);
        // A tutorial left open could still read as shown in the next case, so it is closed and
        // given half a second to go.
        CloseTutorial();
        Advance(0.5);
    }
}

TEST_F(AreaManagerTest, NextWaitsAfterThePopUpThenOpensTheNextLevelWhileExitStays) {
    Progress(0, 6);
    Quiet();
    status->CurrentFinishedLevelIndex = 10;
    // Both rounds have the same level and the same pending operation, so a difference in outcome
    // can come only from the selection.
    for (PlayerEndGameSelection selection : {PlayerEndGameSelection::Normal, PlayerEndGameSelection::Next}) {
        SCOPED_TRACE(static_cast<int>(selection));
        // Level 4 was just won; the star box is full, so its window shows and the player collects.
        status->CollectStarNum = 20;
        progress->SetCurrentLevelIndex(4);
        // The clicked level is set again in each round, because the checks compare it with 4 while
        // the map waits and with 5 after the move.
        status->PlayerClickLevelIndex = 4;
        progress->playerProgresionData._nextOperation = NextOperation::GoToNextLevel;
        Return(selection);
        if (StarBoxManager::Instance->windowIsOpen) StarBoxManager::Instance->Collect();
        if (selection == PlayerEndGameSelection::Normal) {
            // Exit never waits and moves nothing; the input comes back a frame later.
            Step();
            EXPECT_FALSE(InMapTutorial::Blocking());
            Advance(3.0);
            EXPECT_FALSE(PopupOpen());
            EXPECT_EQ(status->PlayerClickLevelIndex, 4);
            continue;
        }
        // Input is blocked during the wait, so a tap cannot start another jump before the
        // automatic one.
        EXPECT_TRUE(InMapTutorial::Blocking());
        // Nothing may have moved after 1.4 seconds, and the level pop-up must be open after 2.8,
        // so the wait and the jump both have to end between the two checks.
        Advance(1.4);
        EXPECT_EQ(status->PlayerClickLevelIndex, 4);
        EXPECT_FALSE(PopupOpen());
        Advance(1.4);
        EXPECT_EQ(status->PlayerClickLevelIndex, 5);
        ASSERT_TRUE(PopupOpen());
        // Levels are counted from 0 inside an area, so after index 4 comes entry 5, the sixth
        // level.
        EXPECT_EQ(Popup()->levelInfo(), AreaInfoManager::GetAreaInfo(0)->LevelInfos[5].get());
        // The selection is used up by the move. If it stayed at Next, a later return would go
        // forward again.
        EXPECT_EQ(transitor->CurrentPlayerEndGameSelection(), PlayerEndGameSelection::Normal);
        EXPECT_FALSE(InMapTutorial::Blocking());
    }
}

TEST_F(AreaManagerTest, TheAllFinishedPopUpAfterTheLastLevelOfTheGame) {
    Quiet();
    progress->playerProgresionData._nextOperation = NextOperation::FinishTheWholeGame;
    transitor->CurrentLevelInfo = AreaInfoManager::GetLevelInfo(0);
    Return(PlayerEndGameSelection::Next);
    // The notice is recognised by its log line, so a change to that text has to be made here too.
    EXPECT_TRUE(log().Contains("All levels finished"));
    // The operation is cleared once it has been handled, which keeps the notice from coming back
    // on the next return.
    EXPECT_EQ(progress->playerProgresionData._nextOperation, NextOperation::DoNothing);
}

TEST_F(AreaManagerTest, StageMercyAndUserSaverGifts) {
    Progress(1, 3);
    Quiet();
    // This is a reference into the live progress, so the case lambdas edit what the gift check
    // reads. Stage 20 also touches the second area's record, which therefore has to exist.
    auto& records = progress->playerProgresionData.areaList;
    struct Case {
        const char* what;
        int played;  // levelIndex of the level just played, 0 for none
        float money;
        int mercyToken, saverToken;
        bool enterGame;
        std::function<void()> set;
        const char* shown;  // "stage", "items" or "" (nothing)
        int coins;
    };
    // The amounts sit right at the limits: a mercy gift comes at 9999 coins but not at 10000, and
    // the user saver at 99 but not at 100, the cost of the level.
    const std::vector<Case> cases = {
        {"stage 5", 5, 50000, 0, 0, false,
         [&] {
             // Level 5 is entry 4 in the records. The gift case has it won exactly once and the
             // following level, entry 5, never played.
             status->CurrentFinishedLevelIndex = 5;
             records[0].levelProgressionDatas[4].WinningTimes = 1;
             records[0].levelProgressionDatas[5].TotalPlayTimes = 0;
         },
         "stage", 2000},
        {"stage 5 given already", 5, 50000, 0, 0, false, [&] { status->ReceivedNewPlayerGift5 = true; }, "",
         0},
        {"stage 10", 10, 50000, 0, 0, false,
         [&] {
             status->CurrentFinishedLevelIndex = 10;
             records[0].levelProgressionDatas[9].WinningTimes = 1;
             records[0].levelProgressionDatas[10].TotalPlayTimes = 0;
         },
         "stage", 5000},
        {"stage 20", 20, 50000, 0, 0, false,
         [&] {
             // Entry 19 is the last level of the first area, so the level that follows is entry 0
             // of the second.
             status->CurrentFinishedLevelIndex = 20;
             records[0].levelProgressionDatas[19].WinningTimes = 1;
             records[1].levelProgressionDatas[0].TotalPlayTimes = 0;
         },
         "stage", 10000},
        {"mercy at 9999", 0, 9999, 1, 0, false, [] {}, "items", 20000},
        {"no mercy at 10000", 0, 10000, 1, 0, false, [] {}, "", 0},
        {"user saver below the cost", 0, 99, 0, 1, true, [] {}, "items", 500},
        {"no user saver at the cost", 0, 100, 0, 1, true, [] {}, "", 0},
        {"user saver only on the first entry", 0, 99, 0, 1, false, [] {}, "", 0},
    };
    // This test never reloads the island, so the pointer stays good for the whole loop.
    AreaManager* am = island();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A paid stage gift sets one of these flags, and a flag left set would stop a later case
        // from getting its gift.
        status->ReceivedNewPlayerGift5 = status->ReceivedNewPlayerGift10 = status->ReceivedNewPlayerGift20 =
            false;
        status->CurrentFinishedLevelIndex = 0;
        // No mercy gift has been taken and one is allowed, so only the token and the money decide
        // these cases.
        status->TimesReceivedMercyGift = 0;
        status->TotalTimesForMercyGift = 1;
        status->TimesReceivedUserSaverGift = 0;
        status->CurrentMoney = c.money;
        status->Recorder.MercyGiftToken = c.mercyToken;
        status->Recorder.UserSaverGiftToken = c.saverToken;
        progress->SetEnterGameStatus(c.enterGame);
        // The user-saver gift prices level 1 (cost 100) of the current area.
        progress->SetCurrentLevelIndex(0);
        // `played` counts levels from 1 and GetLevelInfo from 0, so 20 asks for index 19. A 0
        // means that no level was played and leaves the pointer null.
        transitor->CurrentLevelInfo = c.played ? AreaInfoManager::GetLevelInfo(c.played - 1) : nullptr;
        // This runs after the resets, so a case can override them, as the one that marks the stage
        // 5 gift as received does.
        c.set();
        // Both balances are taken before the gift shows, so the later checks measure this gift
        // alone.
        const int freePlays = InventoryManager::Instance->GetItemCount(ItemType::FreePlay);
        const float money = status->CurrentMoney;
        const bool shown = am->CheckFreeGifts();
        EXPECT_EQ(shown, *c.shown != 0);
        if (!shown) continue;
        CheckListManager* popup = CheckListManager::Instance;
        // Stage gifts have a window of their own, while the other gifts use the manager's item
        // list. The window may not exist, hence the null test before its visibility is read.
        const bool stage = popup->stageReward && popup->stageReward->IsVisible();
        EXPECT_EQ(stage ? "stage" : "items", std::string(c.shown));
        // A gift also holds items other than coins, so only the coin entries are added up.
        int shownCoins = 0;
        for (const SingleItem& i : popup->TempItems)
            if (i.ItemType == ItemType::Coin) shownCoins += i.Count;
        EXPECT_EQ(shownCoins, c.coins);
        // Paid on close, with its items.
        EXPECT_FLOAT_EQ(status->CurrentMoney, money);
        // The two windows close through different calls, and the payment follows from the close.
        if (stage)
            popup->CloseStageReward();
        else
            popup->Close();
        Advance(3.0);
        EXPECT_FLOAT_EQ(status->CurrentMoney, money + static_cast<float>(c.coins));
        EXPECT_GT(InventoryManager::Instance->GetItemCount(ItemType::FreePlay), freePlays);
        // This looks for case names that begin with "stage", so renaming such a case would
        // silently drop the check on the flags.
        if (std::string(c.what).rfind("stage", 0) == 0) {
            EXPECT_TRUE(status->ReceivedNewPlayerGift5 || status->ReceivedNewPlayerGift10 ||
                        status->ReceivedNewPlayerGift20);
        }
        Advance(0.1);
    }
}

TEST_F(AreaManagerTest, WelfareOffersAreDrawnWhenDue) {
    struct Case {
        const char* what;
        int finished;
        int welfare;
        int addCard, lightning, wild, video;
        double hoursSinceAddCard;
        bool drawn;
        std::vector<int> may;  // offers that can be drawn
    };
    // The offers are numbered in the order of the counters: 0 add-card, 1 lightning, 2 wild, 3
    // video. A counter has to be above 5 to take part. With 60 finished and counters 6, 5, 6, 5,
    // offer 0 is ruled out by the level and 1 and 3 by their counters, which leaves only 2.
    const std::vector<Case> cases = {
        {"38 finished never", 38, 1, 6, 6, 6, 6, 100, false, {}},
        {"no token", 50, 0, 6, 6, 6, 6, 100, false, {}},
        {"a counter of 5 is no candidate", 50, 1, 6, 5, 5, 5, 100, false, {}},
        {"offer 0 only above 60", 60, 1, 6, 5, 6, 5, 100, true, {2}},
        {"above 60 all four", 61, 1, 6, 6, 6, 6, 100, true, {0, 1, 2, 3}},
        {"within 8 hours of the last add-card offer", 61, 1, 6, 6, 6, 6, 7.9, false, {}},
    };
    AreaManager* am = island();
    TimeRecorder& t = status->Recorder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The draw is random, so several runs give an offer outside `may` more chances to turn up.
        // A draw spends tokens, so they are filled again for each run.
        for (int run = 0; run < 8; ++run) {
            t.WelfareTimeToken = c.welfare;
            t.AddCardInSamePriceToken = c.addCard;
            t.DiscountLightningToken = c.lightning;
            t.DiscountWildToken = c.wild;
            t.AddCardVideoToken = c.video;
            // The time is kept in a variable because the picked offer is later found by an exact
            // match with it. That relies on the clock standing still while no frame is stepped.
            const engine::DateTime now = engine::Clock::Now();
            status->AddCardSamePriceStartTime = now.AddHours(-c.hoursSinceAddCard);
            // Two days back keeps the other start times from being equal to `now`, so they cannot
            // be mistaken for the offer just drawn.
            status->DiscountLightningStartTime = status->DiscountWildStartTime =
                status->AddCardVideoStartTime = now.AddDays(-2);
            EXPECT_EQ(am->CheckWelfareTime(c.finished), c.drawn);
            if (!c.drawn) continue;
            EXPECT_EQ(t.WelfareTimeToken, 0);
            const int tokens[4] = {t.AddCardInSamePriceToken, t.DiscountLightningToken, t.DiscountWildToken,
                                   t.AddCardVideoToken};
            const engine::DateTime starts[4] = {status->AddCardSamePriceStartTime,
                                                status->DiscountLightningStartTime,
                                                status->DiscountWildStartTime, status->AddCardVideoStartTime};
            int picked = -1;
            // A drawn offer gets the current time as its start, and this tells which of the four
            // was picked. The value stays -1 if none was started.
            for (int k = 0; k < 4; ++k)
                if (starts[k] == now) picked = k;
            ASSERT_NE(picked, -1);
            EXPECT_NE(std::find(c.may.begin(), c.may.end(), picked), c.may.end()) << picked;
            // A draw costs twice: the common welfare token above and the picked offer's own
            // counter.
            EXPECT_EQ(tokens[picked], 0);
            // The banner shows the offer now running.
            am->ShowWelfareTime();
            EXPECT_TRUE(am->isWelfareTimeTime);
        }
    }
}

TEST_F(AreaManagerTest, TheCameraKeepsTheCharacterWithin300By200) {
    AreaManager* am = island();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    ASSERT_TRUE(am->MainCharacter);
    struct Case {
        engine::Vector2 character;
        engine::Vector2 camera;
    };
    // The camera moves only by the part beyond the limit. For a character at -450, -260 that is
    // 150 and 60, so the camera goes to -150, -60, while exactly 300 or 200 moves nothing.
    const Case cases[] = {
        {{300, 0}, {0, 0}}, {{301, 0}, {1, 0}}, {{-301, 0}, {-1, 0}},
        {{0, 200}, {0, 0}}, {{0, 201}, {0, 1}}, {{-450, -260}, {-150, -60}},
    };
    for (const auto& c : cases) {
        // The camera goes back to the origin for each case, because the follow step starts from
        // where it stands. Its depth is kept.
        cam->transform()->SetPosition({0, 0, cam->transform()->position().z});
        am->MainCharacter->transform()->SetPosition({c.character.x, c.character.y, 0});
        am->CameraFollow();
        EXPECT_FLOAT_EQ(cam->transform()->position().x, c.camera.x) << c.character.x << "," << c.character.y;
        EXPECT_FLOAT_EQ(cam->transform()->position().y, c.camera.y) << c.character.x << "," << c.character.y;
    }
}

TEST_F(AreaManagerTest, TapsJumpTheCharacterAndOpenThePopupOrTheLottery) {
    Progress(0, 6);
    Quiet();
    auto* lottery = engine::GameObject::FindObjectOfType<LotteryBoxController>();
    ASSERT_NE(lottery, nullptr);
    lottery->CurrentLotteryIndex = 4;  // the box stands on button 3 (level 4)
    // The clicked level decides where the character stands after the return, so it has to be set
    // before the reload.
    status->PlayerClickLevelIndex = 1;
    progress->SetCurrentLevelIndex(1);
    Return(PlayerEndGameSelection::Normal);
    AreaManager* am = island();
    ASSERT_TRUE(am->LootBoxImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(am->LootBoxImage->position().y, am->ButtonPosition(3).y + 10.0f);
    // The button the character stands on opens at once.
    am->JumpToLevel(1);
    EXPECT_TRUE(PopupOpen());
    Popup()->Close(true);
    Advance(0.5);
    // Another one: a one-second jump first, landing 6 above the button.
    am->JumpToLevel(2);
    // The jump starts inside the call, so the flag and the input block are already set before a
    // frame has run.
    EXPECT_TRUE(am->jumping);
    EXPECT_TRUE(InMapTutorial::Blocking());
    // At 0.9 seconds the character is still in the air, and at 1.1 it has landed and the pop-up is
    // open.
    Advance(0.9);
    EXPECT_FALSE(PopupOpen());
    Advance(0.2);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(status->PlayerClickLevelIndex, 2);
    EXPECT_FLOAT_EQ(am->MainCharacter->transform()->position().y, am->ButtonPosition(2).y + 6.0f);
    Popup()->Close(true);
    Advance(0.5);
    // The box's button: the lottery first, then that level's popup; the box is gone.
    am->JumpToLevel(3);
    // 1.2 seconds is past the landing, so a closed pop-up here means that the lottery has stepped
    // in before it.
    Advance(1.2);
    EXPECT_FALSE(PopupOpen());
    // Cards turned until the ghost, the double offer turned down.
    engine::Ref<LotteryManager> game(engine::GameObject::FindObjectOfType<LotteryManager>());
    ASSERT_TRUE(game);
    // The ghost can be behind any card, so the loop stops as soon as the game says it has ended
    // and never goes past the last card.
    for (std::size_t i = 0; i < game->LotteryCards.size() && !game->ended(); ++i) {
        game->LotteryCards[i]->OnClicked();
        Advance(0.5);
    }
    // The double offer opens at some point during the wait, so it is turned down from inside the
    // condition. `game` is tested each time, since the lottery may be gone before the pop-up
    // opens.
    ASSERT_TRUE(RunUntil([&] {
        if (game && game->DoubleWindow && game->DoubleWindow->IsVisible()) game->CloseDoubleWindow();
        return PopupOpen();
    }));
    EXPECT_EQ(Popup()->levelInfo(), AreaInfoManager::GetAreaInfo(0)->LevelInfos[3].get());
    // The box is used up by the visit: the image is hidden and the index goes to -1, so a second
    // jump to this button would not start the lottery again.
    EXPECT_FALSE(am->LootBoxImage->gameObject()->activeSelf());
    EXPECT_EQ(am->_lootBoxIndex, -1);
    // Past the buttons: refused.
    log().Clear();
    // One index is past the end and the other below zero. The log was cleared just before, so the
    // two messages counted belong to these calls.
    am->JumpToLevel(99);
    am->JumpToLevel(-1);
    EXPECT_EQ(log().CountOf("No level button"), 2u);
}

}  // namespace

namespace {

// The first island of a run shows the update reward, else the update notice, once.
class UpdateRowTest : public AreaManagerTest {
  protected:
    // The settings have to be in place before the boot, because the first island already acts on
    // them. The derived classes set `type` and `reward` in their constructors, which have finished
    // by the time this runs.
    void BeforeBoot() override {
        platform::PlatformSettings::UpdateSdk([this](platform::SdkSettings& s) {
            s.updateType = type;
            s.updateReward = reward;
        });
    }
    int type = 0;
    bool reward = false;
};

class UpdateNoticeTest : public UpdateRowTest {
  protected:
    // Type 2 without the reward flag leads to the notice.
    UpdateNoticeTest() { type = 2; }
};
class UpdateRewardTest : public UpdateRowTest {
  protected:
    // The type is the same as for the notice, so the reward flag alone decides which window shows.
    UpdateRewardTest() {
        type = 2;
        reward = true;
    }
};

TEST_F(UpdateNoticeTest, TheNoticeEndsTheFirstChainOfTheRunOnly) {
    // The flag is already down once the fixture is ready, because the first chain of the run has
    // used up the check.
    EXPECT_FALSE(transitor->checkUpdate);
    Step();  // the window shows one frame after it is asked for
    ASSERT_TRUE(UpdateCheckerUI::intance);
    EXPECT_TRUE(UpdateCheckerUI::intance->checkUpdate->IsVisible());
    EXPECT_FALSE(UpdateCheckerUI::intance->updateReward->IsVisible());
    Quiet();
    // A full star box makes a later step of the chain due. Its window opens on this second return,
    // which shows that the update notice no longer ends the chain.
    status->CollectStarNum = 20;
    const int windows = StarBoxManager::Instance->windowsOpened();
    Return(PlayerEndGameSelection::Normal);
    EXPECT_EQ(StarBoxManager::Instance->windowsOpened(), windows + 1);
}

TEST_F(UpdateRewardTest, TheRewardComesFirst) {
    EXPECT_FALSE(transitor->checkUpdate);
    Step();  // the window shows one frame after it is asked for
    ASSERT_TRUE(UpdateCheckerUI::intance);
    EXPECT_TRUE(UpdateCheckerUI::intance->updateReward->IsVisible());
    // The two windows belong to the same UI object, so this makes sure that the reward replaces
    // the notice and does not open on top of it.
    EXPECT_FALSE(UpdateCheckerUI::intance->checkUpdate->IsVisible());
}

}  // namespace
