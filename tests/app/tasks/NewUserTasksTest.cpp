/*
 * Runs the new-player tasks in a booted game: the countdown, the tabbed window, a single task's
 * reward, the joint payout after three days, the recount by the map button and the change to daily
 * quests. The game tests set the period's start with NewUserSince, put progress into the manager's
 * three day lists, then open a window or load the map and read the widgets back. Payouts are
 * checked as they land, after a repeated Confirm and after QuitAndRestart, so a reward lost or
 * paid twice shows up. Lists and player status belong to the running game, so tests write them
 * after SetUp has booted it.
 */
#include <gtest/gtest.h>

#include "Task/DailyAllReward.h"
#include "Task/NewUserDailyTaskUI.h"
#include "Task/NewUserDailyTaskWindow.h"
#include "Task/NewUserTaskBtn.h"
#include "TaskFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/UI/AnimationScript/JumpItemIconToBag.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/BottomRightButtons.h"
#include "mScript/UI/CheckListManager.h"
#include "mScript/UI/RewardCard.h"
#include "platform/StandIns.h"

namespace {

using K = DailyTaskEventType;

class NewUserTasksTest : public TaskTest {
  protected:
    void SetUp() override {
        TaskTest::SetUp();
        Start();
    }
    // An ASSERT leaves just the function it stands in. When the boot times out, the fatal failure
    // is still recorded and gtest does not run the test body.
    static void Start() {
        BootGame();
        ASSERT_TRUE(StepUntil([] { return CheckListManager::Instance && JumpItemIconToBag::instance; }, 5.0));
    }

    static NewUserDailyTaskWindow& OpenWindow() {
        Manager().OpenNewUserDailyTaskWindow();
        Advance(0.6);
        NewUserDailyTaskWindow* w =
            Manager().NewUserDailyTasWindowElement
                ? Manager().NewUserDailyTasWindowElement->GetComponent<NewUserDailyTaskWindow>()
                : nullptr;
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Arrives on the first island (no offer or gift popups on the way) and waits for the return chain.
    static void ArriveOnTheMap() {
        PlayerStatusData& s = Status();
        s.ShownStarBox = true;
        s.CurrentMoney = 12000.0f;  // no mercy gift
        if (SalesPackageManager* sales = SalesPackageManager::Instance) {
            sales->needShowSale = false;
            sales->fistShowSale = true;
        }
        // A null level means arriving from no level, which leaves out the offer step. It is
        // cleared before LoadArea so that the arrival finds it so.
        SceneTransitor::Instance()->CurrentLevelInfo = nullptr;
        SceneTransitor::Instance()->LoadArea(0);
        // The scene name alone is not enough: the island can be active while the transitor is
        // still loading, so both conditions must hold.
        ASSERT_TRUE(StepUntil(
            [] {
                return engine::SceneManager::activeSceneName() == "island" &&
                       !SceneTransitor::Instance()->LoadingScene();
            },
            30.0));
        Advance(3.0);
    }
    // A missing object counts as inactive, so a false result does not prove that the object
    // exists. It reads the object's own flag and ignores hidden parents.
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static int Items(ItemType type) { return Inventory().GetItemCount(type); }
};

// Needs no booted game, because the current time is passed in. In the first case 26:03:04 is left
// of 72 hours: hours run past 24 instead of turning into days. After 2.5 days half a day is left,
// and after 4 days the negative rest is held at zero.
TEST(NewUserTimeLeft, CountsTotalHoursDownToZero) {
    const engine::DateTime start(2026, 3, 1, 9, 0, 0);
    struct Case {
        engine::TimeSpan since;
        const char* shows;
    } cases[] = {
        {engine::TimeSpan::FromDays(3) - engine::TimeSpan::FromHours(26.0 + 3.0 / 60 + 4.0 / 3600),
         "26:03:04"},
        {engine::TimeSpan::FromDays(2.5), "12:00:00"},
        {engine::TimeSpan::FromSeconds(1), "71:59:59"},
        {engine::TimeSpan::FromDays(3), "00:00:00"},
        {engine::TimeSpan::FromDays(4), "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyTaskManager::NewUserTimeLeft(start, start + c.since), c.shows);
}

TEST_F(NewUserTasksTest, TheWindowOpensOnTheDaysTabWithLaterDaysGreyed) {
    // One and a half days in is the second day, so the tab at index 1 opens and 72 - 36 = 36 hours
    // are left on the timer.
    NewUserSince(1.5);
    ::DataNeedToSave& d = Tasks();
    d.fisrtDayTasks = {Task(K::PlayGame, 3, 0, 0), Task(K::CollectStar, 6, 0, 0)};
    d.fisrtDayTasks[1].CurrentNumber = 9;  // finished, past its target
    d.secondDayTasks = {Task(K::ReachLevel, 1, 60, 1)};
    d.thirdDayTasks = {Task(K::TotalStars, 60, 0, 2)};
    NewUserDailyTaskWindow& w = OpenWindow();
    EXPECT_FALSE(w.panels[0]->activeSelf());
    EXPECT_TRUE(w.panels[1]->activeSelf());
    EXPECT_FALSE(w.panels[2]->activeSelf());
    EXPECT_EQ(w.timerText->text(), "36:00:00");
    // Day 1's badge for its finished task; day 2's and 3's are off.
    EXPECT_TRUE(w.signAnimations[0]->gameObject()->activeSelf());
    EXPECT_FALSE(w.signAnimations[1]->gameObject()->activeSelf());
    w.ShowPanel(0);
    NewUserDailyTaskUI& running = *w.first[0];
    NewUserDailyTaskUI& finished = *w.first[1];
    EXPECT_EQ(finished.taskNameText->text(), "Collect 6 Stars");
    EXPECT_EQ(finished.progressText->text(), "6/6");  // capped
    // The cap is written back to the task and not just to the label: the 9 set above has become 6.
    EXPECT_EQ(d.fisrtDayTasks[1].CurrentNumber, 6);
    EXPECT_TRUE(Active(finished.collectText) && Active(finished.clickBg));
    // Just the place among the siblings changes. The card is still w.first[1], matching its task's
    // index in the list.
    EXPECT_EQ(finished.transform()->GetSiblingIndex(), 0);  // moved to the top
    EXPECT_TRUE(Active(running.goText) && Active(running.clickBg));
    EXPECT_FALSE(w.first[2]->gameObject()->activeSelf());  // no third task on day 1
    w.ShowPanel(1);
    // The level in the text is ExtraData1 (60), while the target is 1. The total-stars task below
    // shows its target instead.
    EXPECT_EQ(w.second[0]->taskNameText->text(), "Reach level 60");
    EXPECT_TRUE(Active(w.second[0]->clickBg));
    w.ShowPanel(2);
    EXPECT_EQ(w.third[0]->taskNameText->text(), "Earn a total of 60 stars");
    // The third day starts after 48 hours and 36 have passed, so its card is greyed even though
    // its tab can be opened.
    EXPECT_TRUE(Active(w.third[0]->unClickBg));
    EXPECT_FALSE(Active(w.third[0]->clickBg));
}

TEST_F(NewUserTasksTest, ATaskCollectedFromItsCardPaysEveryEntryAtItsConfirmAndOnlyOnce) {
    NewUserSince(0.5);
    ::DataNeedToSave& d = Tasks();
    ActiveDailyTaskData task = Task(
        K::PlayGame, 3, 0, 0,
        {SingleItem(ItemType::Coin, 300), SingleItem(ItemType::Hammer, 2), SingleItem(ItemType::WildCard, 1),
         SingleItem(ItemType::Coin, 50)});  // more entries than the reward window has cards
    task.CurrentNumber = 3;
    d.fisrtDayTasks = {task};
    // The player already owns something after the boot, so payouts are measured against these
    // starting amounts.
    const float coins = Coins();
    const int hammers = Items(ItemType::Hammer);
    const int wilds = Items(ItemType::WildCard);
    NewUserDailyTaskWindow& w = OpenWindow();
    NewUserDailyTaskUI& card = *w.first[0];
    // Collecting takes two steps: the click opens the reward window and greys the card, while
    // Confirm retires the task and pays.
    card.OnClick();
    ASSERT_TRUE(w.rewardWindow->IsVisible());
    // Entries are shown as they are listed. The first card says 300 and is not merged with the 50
    // coins of the fourth entry, which has no card but is paid all the same.
    EXPECT_EQ(w.rewardCards[0]->Item.Count, 300);
    EXPECT_EQ(w.rewardCards[2]->Item.ItemType, ItemType::WildCard);
    EXPECT_TRUE(Active(card.unClickBg));
    // Not collected until its reward is taken: a quit now keeps it.
    EXPECT_TRUE(d.fisrtDayTasks[0].Active);
    card.OnClick();  // a second press opens nothing more
    EXPECT_TRUE(w.signAnimations[0]->gameObject()->activeSelf());
    w.Confirm();
    EXPECT_FALSE(d.fisrtDayTasks[0].Active);
    // The last finished task collected: no badge on its tab or its card.
    EXPECT_FALSE(w.signAnimations[0]->gameObject()->activeSelf());
    EXPECT_FALSE(card.sign->gameObject()->activeSelf());
    EXPECT_EQ(Items(ItemType::Hammer), hammers + 2);  // items at once
    EXPECT_EQ(Items(ItemType::WildCard), wilds + 1);
    // Coins arrive over several frames, so the total is polled: 300 + 50 = 350. Whole amounts of
    // this size are exact in a float, which makes the equality test sound.
    EXPECT_TRUE(StepUntil([coins] { return Coins() == coins + 350.0f; }, 3.0));  // as the coins land
    Advance(1.2);
    EXPECT_FALSE(w.rewardWindow->IsVisible());
    // Both ways to a second payout are tried, the window's Confirm and the card's click, with time
    // for late coins to land before the total is read.
    w.Confirm();
    card.OnClick();
    Advance(3.0);
    EXPECT_EQ(Coins(), coins + 350.0f);
    // The restart shuts the old game down, and w, card and d refer to objects in it. The checks
    // below therefore fetch everything again through the helpers.
    QuitAndRestart();
    EXPECT_EQ(Coins(), coins + 350.0f);
    EXPECT_EQ(Items(ItemType::Hammer), hammers + 2);
    EXPECT_FALSE(Tasks().fisrtDayTasks[0].Active);
}

TEST_F(NewUserTasksTest, TheEndOfThePeriodPaysEveryFinishedTaskSummedByKind) {
    NewUserSince(3.2);
    ::DataNeedToSave& d = Tasks();
    // Takes its task by value and returns the changed copy. A target of 3 gives a count of 7, so
    // finished has to mean at least the target, not equal to it.
    auto finished = [](ActiveDailyTaskData t) {
        t.CurrentNumber = t.TargetToMeet + 4;  // counted past its target, never shown
        return t;
    };
    d.fisrtDayTasks = {finished(Task(K::PlayGame, 3, 0, 0, {SingleItem(ItemType::Coin, 300)})),
                       Task(K::CollectStar, 6, 0, 0, {SingleItem(ItemType::Coin, 1000)}),  // unfinished
                       finished(Task(K::WinCoin, 50, 0, 0,
                                     {SingleItem(ItemType::Hammer, 1), SingleItem(ItemType::Coin, 200)}))};
    ActiveDailyTaskData collected =
        finished(Task(K::ThreeStars, 2, 0, 1, {SingleItem(ItemType::Coin, 5000)}));
    // Finished but already collected: its 5000 coins must stay out of the sum.
    collected.Active = false;
    d.secondDayTasks = {collected,
                        finished(Task(K::UseLightning, 2, 0, 1, {SingleItem(ItemType::Hammer, 2)}))};
    d.thirdDayTasks = {finished(
        Task(K::UseSunning, 1, 0, 2, {SingleItem(ItemType::Sunshine, 2), SingleItem(ItemType::Coin, 1500)}))};
    const float coins = Coins();
    const int hammers = Items(ItemType::Hammer);
    const int suns = Items(ItemType::Sunshine);
    ASSERT_TRUE(Manager().HaveNewUserReward());
    CheckListManager::Instance->ShowDailyAllReward();
    DailyAllReward& panel = *CheckListManager::Instance->dailyAllReward;
    // 300 + 200 + 1500 = 2000. The unfinished task's 1000 and the collected task's 5000 are left
    // out.
    EXPECT_EQ(panel.coinCount, 2000);
    EXPECT_EQ(panel.coinText->text(), "x2,000");
    // Other items are summed by kind across the days, here 1 + 2 = 3 hammers. Coins have their own
    // row and take up no card, so two kinds leave the third card hidden.
    EXPECT_EQ(panel.rewardCards[0]->Item.ItemType, ItemType::Hammer);
    EXPECT_EQ(panel.rewardCards[0]->Item.Count, 3);
    EXPECT_EQ(panel.rewardCards[1]->Item.ItemType, ItemType::Sunshine);
    EXPECT_FALSE(panel.rewardCards[2]->gameObject()->activeSelf());
    // A quit before its Confirm pays nothing and offers them again.
    EXPECT_TRUE(Manager().HaveNewUserReward());
    panel.Confirm();
    // The tasks are retired at Confirm, before the coins have landed, so nothing is on offer while
    // they are still in flight.
    EXPECT_FALSE(Manager().HaveNewUserReward());
    EXPECT_TRUE(Tasks().fisrtDayTasks[1].Active);  // the unfinished one stays
    EXPECT_EQ(Items(ItemType::Hammer), hammers + 3);
    EXPECT_EQ(Items(ItemType::Sunshine), suns + 2);
    EXPECT_TRUE(StepUntil([coins] { return Coins() == coins + 2000.0f; }, 3.0));
    panel.Confirm();
    Advance(2.0);
    EXPECT_EQ(Coins(), coins + 2000.0f);
    QuitAndRestart();
    EXPECT_EQ(Coins(), coins + 2000.0f);
    EXPECT_EQ(Items(ItemType::Hammer), hammers + 3);
    EXPECT_FALSE(Manager().HaveNewUserReward());
}

TEST_F(NewUserTasksTest, OnlyCoinsCentreTheCoinRow) {
    NewUserSince(3.2);
    ActiveDailyTaskData t = Task(K::PlayGame, 3, 0, 0, {SingleItem(ItemType::Coin, 300)});
    t.CurrentNumber = 3;
    Tasks().fisrtDayTasks = {t};
    // The other two days are emptied so that the single coin task is all the panel can add up.
    Tasks().secondDayTasks.clear();
    Tasks().thirdDayTasks.clear();
    CheckListManager::Instance->ShowDailyAllReward();
    DailyAllReward& panel = *CheckListManager::Instance->dailyAllReward;
    // The coin text's parent is the whole row. With no item cards to share the panel with, it sits
    // at height 0.
    engine::Transform* row = panel.coinText->transform()->parent();
    EXPECT_TRUE(row->gameObject()->activeSelf());
    EXPECT_EQ(row->localPosition().y, 0.0f);
    for (const auto& card : panel.rewardCards)
        EXPECT_FALSE(card->gameObject()->activeSelf());
}

TEST_F(NewUserTasksTest, TheMapButtonCountsTheLevelAndTheStarsEachTimeItShows) {
    NewUserSince(1.5);
    ::DataNeedToSave& d = Tasks();
    d.fisrtDayTasks = {Task(K::TotalStars, 30, 0, 0)};
    d.secondDayTasks = {Task(K::ReachLevel, 2, 60, 1)};
    d.thirdDayTasks.clear();
    engine::GameObject* go = engine::GameObject::Create("NewUserTask");
    // The button is added to an inactive object so that its first showing, and with it the count,
    // waits until the status below is set.
    go->SetActive(false);
    go->AddComponent<NewUserTaskBtn>();
    Status().TotalStars = 31;
    Status().CurrentFinishedLevelIndex = 59;
    go->SetActive(true);
    EXPECT_EQ(d.fisrtDayTasks[0].CurrentNumber, 31);  // set to the total, not added
    // Level 59 is one short of the 60 in ExtraData1, so the level task has not moved.
    EXPECT_EQ(d.secondDayTasks[0].CurrentNumber, 0);
    EXPECT_TRUE(Manager().HaveNewUserReward1());
    go->SetActive(false);
    Status().CurrentFinishedLevelIndex = 60;
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    // Shown twice at level 60, the level task stands at 2, its target. The star task was counted
    // in three showings and is still 31, not 93.
    EXPECT_EQ(d.secondDayTasks[0].CurrentNumber, 2);
    EXPECT_EQ(d.fisrtDayTasks[0].CurrentNumber, 31);
}

TEST_F(NewUserTasksTest, ANewPlayerHasTheTasksForThreeDaysAndThenTheDailyQuests) {
    PlayerStatusData& s = Status();
    s.FinishedFirstLevel = true;
    s.CurrentFinishedLevelIndex = 12;
    s.ShownDailyTask = true;
    NewUserSince(0.0);
    // This test keeps the game's own task lists, and a finished task is needed for the panel to
    // have something to pay at the end.
    Tasks().fisrtDayTasks[0].CurrentNumber =
        Tasks().fisrtDayTasks[0].TargetToMeet;  // finished, never collected
    // Both buttons are looked up at each call because the map is loaded again between checks.
    // activeInHierarchy also reports false when a parent is hidden.
    auto newUserButton = [] { return BottomRightButtons::Instance->newUserTaskBtn->activeInHierarchy(); };
    auto questButton = [] { return Manager().DailyTaskUIButton->gameObject()->activeInHierarchy(); };
    for (double day : {0.0, 1.5, 2.9}) {
        SCOPED_TRACE(day);
        // Just the start time moves. newUserTaskOver is left alone, so its value shows what the
        // arrival itself decided.
        s.FirstOpenAppTime = engine::Clock::Now().AddDays(-day);
        ArriveOnTheMap();
        EXPECT_TRUE(newUserButton());
        EXPECT_FALSE(questButton());
        EXPECT_FALSE(s.newUserTaskOver);
    }
    // Exactly three days already counts as over, while 2.9 above did not.
    s.FirstOpenAppTime = engine::Clock::Now().AddDays(-3.0);
    ArriveOnTheMap();
    EXPECT_TRUE(s.newUserTaskOver);
    EXPECT_FALSE(newUserButton());
    EXPECT_TRUE(questButton());
    DailyAllReward& panel = *CheckListManager::Instance->dailyAllReward;
    EXPECT_TRUE(panel.GetComponent<engine::UIPanel>()->IsVisible());
    // Left unpaid (a quit), it comes again on the next arrival; once paid, never.
    CheckListManager::Instance->HideDailyAllReward();
    // Gives the panel time to close, so that finding it visible after the next arrival means it
    // was shown again.
    Advance(1.5);
    ArriveOnTheMap();
    EXPECT_TRUE(panel.GetComponent<engine::UIPanel>()->IsVisible());
    panel.Confirm();
    Advance(3.0);
    ArriveOnTheMap();
    EXPECT_FALSE(panel.GetComponent<engine::UIPanel>()->IsVisible());
    Manager().OpenDailyTaskWindow();
    Advance(1.0);
    ASSERT_TRUE(Manager().DailyTasWindowElement);
    EXPECT_TRUE(Manager().DailyTasWindowElement->IsVisible());
}

}  // namespace
