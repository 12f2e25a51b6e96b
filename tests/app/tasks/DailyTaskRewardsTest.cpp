/*
 * Drives a daily-task reward from a finished slot, through the confirmation, to the player's coin
 * and item balances. A test fills a slot with FinishSlot, starts its collection, steps a frame so
 * that the confirmation shows, takes the plain or the video amount and then advances past the
 * coins' flight. Balances are compared with values read just before the collection, so what the
 * booted game already holds does not matter. Three tests end in a quit and restart, which shows
 * that the payment and the slot's next state were saved and are not applied twice.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "mScript/Level/SceneTransitor.h"
#include "platform/AdOverlay.h"

namespace {

using K = DailyTaskEventType;
using S = GeneralDailyTaskType;
using platform::AdOverlay;

// A scene object the level-end check runs on, as the table would host it.
class Host : public engine::Component {};

class RewardsTest : public TaskTest {
  protected:
    void SetUp() override {
        TaskTest::SetUp();
        BootGame();
        UseBases(AllBases());
        Step();
    }

    static int Items(ItemType type) { return Inventory().GetItemCount(type); }

    // Plays the rewarded video for `seconds` and closes it.
    static void WatchVideo(double seconds) {
        // The overlay is looked for one frame after the collection call. A failed ASSERT_TRUE
        // leaves this helper alone, and the calling test goes on with its own checks.
        Step();
        ASSERT_TRUE(AdOverlay::IsShowing());
        // The tests pass 5.5 to earn the reward and 2.0 to leave before it.
        Advance(seconds);
        AdOverlay::Close();
    }
};

TEST_F(RewardsTest, ACollectionPaysItsEntriesTimesTheMultipliersWhenTheFirstCoinLands) {
    // The field shown is the confirmation's amount after the choice between plain and video; coins
    // and hammers are the expected gains in the balances.
    struct Case {
        const char* name;
        std::vector<SingleItem> rewards;
        int multiplier;
        bool video;
        const char* shown;
        int coins;
        int hammers;
    };
    // The factors multiply: in the last case 40 coins times the task's 2 times the video's 2 make
    // 160, and 2 hammers become 8 in the same way.
    const Case cases[] = {
        {"plain", {SingleItem(ItemType::Coin, 40)}, 1, false, "40", 40, 0},
        {"doubled", {SingleItem(ItemType::Coin, 40)}, 1, true, "80", 80, 0},
        {"several entries",
         {SingleItem(ItemType::Coin, 40), SingleItem(ItemType::Hammer, 2)},
         2,
         false,
         "80",
         80,
         4},
        {"several doubled",
         {SingleItem(ItemType::Coin, 40), SingleItem(ItemType::Hammer, 2)},
         2,
         true,
         "160",
         160,
         8},
    };
    WaitForAds();
    // The cases share one running game, so both balances are read again in each pass and earlier
    // payments do not count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinishSlot(S::HarderTask, c.rewards, c.multiplier);
        const float before = Coins();
        const int hammers = Items(ItemType::Hammer);
        Manager().CollectRewardB();
        Step();
        ASSERT_TRUE(ConfirmationShown());
        // The amount opens as the first entry's count times the task's multiplier, 40 * 2 = 80 for
        // the cases with several entries. The hammers are not in it, and the video's doubling
        // comes later.
        EXPECT_EQ(ConfirmationAmount(), std::to_string(c.rewards[0].Count * c.multiplier));
        if (c.video) {
            Manager().CollectRewardWithAd();
            WatchVideo(5.5);
            // The reward arrives, then 1 s, the x2 mark (1 s) and the count-up (0.7 s).
            ASSERT_TRUE(StepUntil([] { return Manager()._collecting; }, 1.0));
            // The flag has to be seen rising first, since a wait for its fall alone would pass at
            // once if the reward had not arrived. The steps named above add up to 2.7 s, within
            // the limit of 3 s.
            ASSERT_TRUE(StepUntil([] { return !Manager()._collecting; }, 3.0));
        } else {
            Manager().CollectRewardWithoutAd();
        }
        EXPECT_EQ(ConfirmationAmount(), c.shown);
        EXPECT_EQ(Coins(), before);  // nothing yet: the coins are still flying
        Advance(3.0);
        EXPECT_EQ(Coins(), before + static_cast<float>(c.coins));
        EXPECT_EQ(Items(ItemType::Hammer), hammers + c.hammers);
        EXPECT_FALSE(ConfirmationShown());
        EXPECT_FALSE(Manager().IsBeingCollected(S::HarderTask));
    }
}

TEST_F(RewardsTest, SlotsCollectedOnTheMapStayPaidAndMovedOnAcrossAQuit) {
    WaitForAds();
    FinishSlot(S::EasyTask, {SingleItem(ItemType::Coin, 40), SingleItem(ItemType::Hammer, 1)});
    FinishSlot(S::HarderTask, {SingleItem(ItemType::Coin, 60)}, 2);
    const float before = Coins();
    const int hammers = Items(ItemType::Hammer);
    Manager().ColelctRewardA();
    Step();
    Manager().CollectRewardWithoutAd();
    // The first collection gets its full time before the second one starts.
    Advance(3.0);
    Manager().CollectRewardB();
    Step();
    Manager().CollectRewardWithAd();
    WatchVideo(5.5);
    ASSERT_TRUE(StepUntil([] { return Manager()._collecting; }, 1.0));
    // Covers the 3 s allowed for the doubling and the 3 s for the flight, the same limits as in
    // the test above.
    Advance(6.0);
    QuitAndRestart();
    // Slot A pays its plain 40. Slot B pays 60 times its multiplier of 2 times the video's 2,
    // which is 240.
    EXPECT_EQ(Coins(), before + 40.0f + 240.0f);
    EXPECT_EQ(Items(ItemType::Hammer), hammers + 1);
    for (S slot : {S::EasyTask, S::HarderTask}) {
        // Fetched after the restart, so the loaded record is the one checked.
        const ActiveDailyTaskData& t = Manager().SlotData(slot);
        // A new task, or none: never the collected one again.
        EXPECT_FALSE(t.Active && t.CurrentNumber >= t.TargetToMeet) << static_cast<int>(slot);
    }
}

// The payment must not hang on the end of the animation: the balance after the restart has to show
// the 70 once, neither lost nor added a second time on loading.
TEST_F(RewardsTest, AQuitWhileTheCoinsFlyPaysOnceAndTheTaskIsGone) {
    FinishSlot(S::PayingTask, {SingleItem(ItemType::Coin, 70)});
    const float before = Coins();
    Manager().CollectRewardC();
    Step();
    Manager().CollectRewardWithoutAd();
    Advance(0.2);  // the coins still flying, the card not turned
    QuitAndRestart();
    EXPECT_EQ(Coins(), before + 70.0f);
    const ActiveDailyTaskData& t = Manager().SlotData(S::PayingTask);
    EXPECT_FALSE(t.Active && t.CurrentNumber >= t.TargetToMeet);
}

// The reward has to be taken from the finished task before its slot is refilled. Read afterwards,
// it would pay 999 coins and 5 axes instead of 40 coins.
TEST_F(RewardsTest, TheCoinsPaidAreTheCollectedTasksEvenWhenTheNextTaskIsDrawnFirst) {
    // The next slot-A tasks would pay far more.
    std::vector<DailyTaskBase> bases = AllBases();
    for (DailyTaskBase& b : bases)
        b.Rewards = {SingleItem(ItemType::Coin, 999), SingleItem(ItemType::Axe, 5)};
    UseBases(bases);
    FinishSlot(S::EasyTask, {SingleItem(ItemType::Coin, 40)});
    const float before = Coins();
    const int axes = Items(ItemType::Axe);
    Manager().InlevelCheck = true;  // the level-end path draws the next task at once
    // The slot is chosen by hand because no collect call comes first. The argument false takes the
    // amount undoubled, as the 40 below shows.
    Manager()._userSelection = S::EasyTask;
    Manager().CollectRewardInConfirmation(false);
    const ActiveDailyTaskData& next = Manager().DataNeedToSave.TypeATaskData;
    // Checked without a frame in between: the next task is already in the slot while the old
    // reward is still to be paid.
    EXPECT_TRUE(next.Active);
    EXPECT_EQ(next.CurrentNumber, 0);
    EXPECT_EQ(next.Rewards[0].Count, 999);
    Advance(3.0);
    EXPECT_EQ(Coins(), before + 40.0f);
    EXPECT_EQ(Items(ItemType::Axe), axes);
}

TEST_F(RewardsTest, AnotherWindowsVideoCallbackIsCleanedAndAnUnrewardedVideoKeepsOurs) {
    WaitForAds();
    int strays = 0;
    engine::GameObject* other = engine::GameObject::Create("Other");
    // Another object registers its callback before ours. It counts its calls, and neither of the
    // two videos below may reach it.
    AdManagerWrapper::Instance->SetVideoAdCallBack(true, nullptr, nullptr, nullptr,
                                                   AdAction(other, [&strays] { ++strays; }));
    FinishSlot(S::PayingTask, {SingleItem(ItemType::Coin, 40)});
    const float before = Coins();
    Manager().CollectRewardC();
    Step();
    Manager().CollectRewardWithAd();
    WatchVideo(2.0);  // closed before its reward
    Advance(3.0);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(ConfirmationShown());
    // The registration outlives the unrewarded video, so a second try from the same confirmation
    // can still pay.
    EXPECT_TRUE(Manager()._registered);
    // The closed video is used up, and another has to load before the second try.
    ASSERT_TRUE(
        StepUntil([] { return platform::NativeSdk::IsLoaded(platform::NativeSdk::Ad::Rewarded); }, 5.0));
    Manager().CollectRewardWithAd();
    WatchVideo(5.5);
    Advance(6.0);
    // Two videos were started but one was rewarded, so 40 * 2 is paid once.
    EXPECT_EQ(Coins(), before + 80.0f);
    EXPECT_EQ(strays, 0);
    EXPECT_FALSE(Manager()._registered);
}

TEST_F(RewardsTest, WithoutAVideoTheNoticeShowsAndThePlainAmountCanStillBeTaken) {
    platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) { s.rewarded.fill = false; });
    FinishSlot(S::EasyTask, {SingleItem(ItemType::Coin, 40)});
    const float before = Coins();
    Manager().ColelctRewardA();
    Step();
    Manager().CollectRewardWithAd();
    // The notice comes a frame after the call. The element may still be null here, which counts as
    // hidden.
    EXPECT_FALSE(Manager().NoAdElement && Manager().NoAdElement->IsVisible());
    Step();
    ASSERT_TRUE(Manager().NoAdElement);
    EXPECT_TRUE(Manager().NoAdElement->IsVisible());
    EXPECT_TRUE(ConfirmationShown());
    Advance(3.0);
    EXPECT_FALSE(Manager().NoAdElement->IsVisible());  // it goes by itself
    // The failed try has not used up the choice, so the plain 40 is still there to take.
    Manager().CollectRewardWithoutAd();
    Advance(3.0);
    EXPECT_EQ(Coins(), before + 40.0f);
}

TEST_F(RewardsTest, TheLevelEndCheckConfirmsFinishedSlotsInTurnAndThenLoadsTheNextScene) {
    FinishSlot(S::EasyTask, {SingleItem(ItemType::Coin, 40)});
    // The returned reference is the slot's live record, so the change below makes slot B
    // unfinished for the check.
    ActiveDailyTaskData& b = FinishSlot(S::HarderTask, {SingleItem(ItemType::Coin, 60)});
    b.CurrentNumber = 4;  // one short
    FinishSlot(S::PayingTask, {SingleItem(ItemType::Coin, 100)});
    PlayerStatusData::Instance->TimesReceivedMercyGift = 1000000;  // the island's free coins come later
    const float before = Coins();
    Host* host = engine::GameObject::Create("Table")->AddComponent<Host>();
    // Set before the check starts: this selection is carried out, and the next scene loaded, once
    // no finished slot is left to confirm.
    Manager().SetAfterClose(PlayerEndGameSelection::Normal);
    host->StartRoutine(Manager().CheakRewadinLevel());
    Step();
    ASSERT_TRUE(ConfirmationShown());
    EXPECT_EQ(ConfirmationAmount(), "40");
    Manager().CollectRewardWithoutAd();
    // Slot A's next task is drawn at once.
    EXPECT_TRUE(Manager().DataNeedToSave.TypeATaskData.Active);
    EXPECT_EQ(Manager().DataNeedToSave.TypeATaskData.CurrentNumber, 0);
    // The second confirmation comes about 2 s after the first is answered: not by 1.9 s, but
    // within the 0.3 s that follow.
    Advance(1.9);
    EXPECT_FALSE(ConfirmationShown());
    ASSERT_TRUE(StepUntil(ConfirmationShown, 0.3));
    EXPECT_EQ(ConfirmationAmount(), "100");  // B was skipped
    // The scene must not start loading while a confirmation is still open.
    EXPECT_FALSE(SceneTransitor::Instance()->LoadingScene());
    Manager().CollectRewardWithoutAd();
    // Both are paid as their first coins land, before the map gives anything of its own.
    Advance(2.2);
    EXPECT_FALSE(Manager()._endSelectionSet);
    EXPECT_TRUE(SceneTransitor::Instance()->LoadingScene());
    EXPECT_TRUE(StepUntil([before] { return Coins() == before + 140.0f; }, 1.0));
    EXPECT_EQ(Manager().DataNeedToSave.TypeBTaskData.CurrentNumber, 4);
    // Read after both payments of 40 and 100, so the restart may neither repeat nor lose one.
    const float paid = Coins();
    QuitAndRestart();
    EXPECT_EQ(Coins(), paid);
    EXPECT_EQ(Manager().DataNeedToSave.TypeBTaskData.CurrentNumber, 4);
    EXPECT_EQ(Manager().DataNeedToSave.TypeATaskData.CurrentNumber, 0);  // A's next task
    EXPECT_FALSE(Manager().DataNeedToSave.TypeCTaskData.Active &&
                 Manager().DataNeedToSave.TypeCTaskData.CurrentNumber >= 5);
}

}  // namespace
