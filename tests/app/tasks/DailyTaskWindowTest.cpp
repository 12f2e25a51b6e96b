/*
 * Checks the daily-task window in the booted game: when its button, lock and badge show, how the
 * cards draw and turn over their slots, and how finished tasks ask for collection. Tests write
 * straight into the live slot records and the player's status, open the window through the
 * manager, advance by the lengths of the animations and read the cards' texts and images. What is
 * written while the window is closed is what the next opening animates, so the order of opening,
 * closing and writing matters.
 */
#include <gtest/gtest.h>

#include "Task/DailyTaskUI.h"
#include "TaskFixture.h"
#include "engine/anim/Animation.h"
#include "engine/panel/UIButton.h"
#include "engine/ui/Image.h"
#include "mScript/Level/SceneTransitor.h"

namespace {

using K = DailyTaskEventType;
using S = GeneralDailyTaskType;

class WindowTest : public TaskTest {
  protected:
    // Level 12 lies past the lock, and the tasks count as shown already, so the tests start with a
    // usable window. Those about the lock, the button or the badge set their own values.
    void SetUp() override {
        TaskTest::SetUp();
        BootGame();
        UseBases(AllBases());
        Status().CurrentFinishedLevelIndex = 12;
        Status().ShownDailyTask = true;
        Step();
    }

    static ::DataNeedToSave& Data() { return Manager().DataNeedToSave; }
    static DailyTaskUI* Card(S slot) { return Manager().SlotUI(slot); }
    // Looks at the whole hierarchy, so an active card inside a hidden window counts as not shown,
    // and so does a null one.
    static bool Shown(const engine::Component* c) {
        return c != nullptr && c->gameObject()->activeInHierarchy();
    }
    // A missing text reads as empty, so the comparison fails instead of the test crashing on a
    // null reference.
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }

    // Opens the window and waits for its show animation and the cards' refresh.
    static void Open() {
        Manager().OpenDailyTaskWindow();
        Advance(0.5);
    }
    static void Close() {
        Manager().CloseDailyTaskWindow();
        Advance(0.5);
    }
    // FinishSlot leaves the slot finished, so the progress is set afterwards through the reference
    // to its live record.
    static void Running(S slot, int current, int target) {
        ActiveDailyTaskData& t = FinishSlot(slot, {SingleItem(ItemType::Coin, 40)}, 1, target);
        t.CurrentNumber = current;
    }
};

TEST_F(WindowTest, TheButtonShowsItsLockUntilLevelNineAndOpensTheWindowAfter) {
    Status().CurrentFinishedLevelIndex = 8;
    Manager().HandleSceneChange(SceneType::AreaType);
    ASSERT_TRUE(Manager().DailyTaskUIButton);
    EXPECT_TRUE(Manager().DailyTaskUIButton->gameObject()->activeSelf());
    EXPECT_TRUE(Manager().DailyTaskLockImage->gameObject()->activeSelf());
    // While locked, the call does not even create the window: its element is still null a frame
    // later.
    Manager().OpenDailyTaskWindow();
    Step();
    EXPECT_FALSE(Manager().DailyTasWindowElement);

    Status().CurrentFinishedLevelIndex = 9;
    // The lock follows the new level once the scene change is handled again.
    Manager().HandleSceneChange(SceneType::AreaType);
    EXPECT_FALSE(Manager().DailyTaskLockImage->gameObject()->activeSelf());
    Manager().OpenDailyTaskWindow();
    ASSERT_TRUE(Manager().DailyTasWindowElement);
    // The window exists at once but turns visible in the next frame.
    EXPECT_FALSE(Manager().DailyTasWindowElement->IsVisible());
    Step();
    EXPECT_TRUE(Manager().DailyTasWindowElement->IsVisible());
    EXPECT_TRUE(Manager().DarkScreenElement->IsVisible());

    // Any other scene hides the window at once and the button.
    Manager().HandleSceneChange(SceneType::LevelType);
    EXPECT_FALSE(Manager().DailyTasWindowElement->IsVisible());
    EXPECT_FALSE(Manager().DailyTaskUIButton->gameObject()->activeSelf());
}

TEST_F(WindowTest, TheButtonWaitsForTheEndOfTheNewUserPeriodAndLevelThree) {
    struct Case {
        bool period;
        int finished;
        bool shown;
    };
    // The running period hides the button even at level 50. Once it is over, level 2 is still too
    // low and level 3 is enough.
    const Case cases[] = {{true, 50, false}, {false, 2, false}, {false, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        Status().newUserTask = true;
        Status().newUserTaskOver = !c.period;
        Status().CurrentFinishedLevelIndex = c.finished;
        // Switched off first, so that a button left on by an earlier case cannot pass for this
        // one.
        Manager().ToggleDailyTaskUIButton(false);
        Manager().ToggleDailyTaskUIButton(true);
        EXPECT_EQ(Manager().DailyTaskUIButton->gameObject()->activeSelf(), c.shown);
    }
}

TEST_F(WindowTest, TheFirstOpeningDrawsARunningATimedOutAndAWaitingSlot) {
    Running(S::EasyTask, 3, 10);
    // Slot B is made to look expired: inactive, marked for change and with a deadline an hour ago.
    // The reference stays on the slot, so the checks further down see the new task through it.
    ActiveDailyTaskData& b = FinishSlot(S::HarderTask, {SingleItem(ItemType::Coin, 60)}, 1, 5);
    b.CurrentNumber = 1;
    b.Active = false;
    b.NeedChange = true;
    b.TargetTime = engine::Clock::Now().AddHours(-1);
    // Neither active nor marked for change: this slot has nothing to show or to turn over.
    Data().TypeCTaskData.Active = false;
    Data().TypeCTaskData.NeedChange = false;
    Open();
    DailyTaskUI* a = Card(S::EasyTask);
    ASSERT_TRUE(Shown(a));
    EXPECT_EQ(Text(a->CurrentText), "3");
    EXPECT_EQ(Text(a->TargetText), "10");
    // The bar is progress over target, 3 / 10.
    EXPECT_FLOAT_EQ(a->FillerBar->fillAmount(), 0.3f);
    EXPECT_EQ(Text(a->TaskName), "Clear 10 Cards");
    EXPECT_EQ(Text(a->RewardAmountText), "x40");
    EXPECT_EQ(Text(a->TimerText), "5:00:00");  // the clock stands still in tests
    EXPECT_TRUE(Shown(a->GoButton.get()));
    EXPECT_FALSE(Shown(a->CollectButton.get()));
    // B shows its old task as timed out, then turns over to a new one.
    DailyTaskUI* cardB = Card(S::HarderTask);
    ASSERT_TRUE(Shown(cardB));
    EXPECT_EQ(Text(cardB->TimerText), "Time's Up");
    // After the show's end, 0.5 s and the 1-s shake, the card turns edge on and the new task comes.
    Advance(1.5);
    // Some 2 s have passed since the opening. The show, the wait and the shake take 0.3 + 0.5 + 1
    // = 1.8 s, so the card is already turning but the old record is still in place.
    EXPECT_FALSE(b.Active);
    ASSERT_TRUE(StepUntil([&] { return b.Active; }, 0.5));
    // The tasks are swapped at about 90 degrees, when the card is edge on and the change cannot be
    // seen.
    EXPECT_NEAR(cardB->transform()->localEulerAngles().y, 90.0f, 1.0f);
    Advance(0.6);
    EXPECT_TRUE(b.Active);
    EXPECT_EQ(b.CurrentNumber, 0);
    EXPECT_FALSE(b.NeedChange);
    EXPECT_NEAR(cardB->transform()->localEulerAngles().y, 0.0f, 0.5f);
    EXPECT_NE(Text(cardB->TimerText), "Time's Up");
    // C had nothing: a task is drawn for it.
    EXPECT_TRUE(Data().TypeCTaskData.Active);
    EXPECT_TRUE(Shown(Card(S::PayingTask)));
}

TEST_F(WindowTest, ATaskFinishedWhileClosedFillsUpCelebratesAndAsksForItsCollection) {
    Running(S::EasyTask, 2, 10);
    Open();
    Close();
    // The first opening showed 2, so the next one has a rise to animate. The 12 goes past the
    // target of 10 and is cut back to it, as the checks below show.
    Data().TypeATaskData.CurrentNumber = 12;
    Manager().OpenDailyTaskWindow();
    Advance(0.3 + 0.5 + 0.5);  // the show, the card's wait, the fill
    EXPECT_EQ(Data().TypeATaskData.CurrentNumber, 10);
    EXPECT_EQ(Data().TypeATaskData.DisplayingNumber, 10);
    DailyTaskUI* a = Card(S::EasyTask);
    EXPECT_EQ(Text(a->CurrentText), "10");
    EXPECT_TRUE(a->guang->activeSelf());
    EXPECT_TRUE(a->gouAnimation->gameObject()->activeSelf());
    // The celebration runs first, and the confirmation follows within the next 1.1 s.
    EXPECT_FALSE(ConfirmationShown());
    Advance(1.1);
    EXPECT_TRUE(ConfirmationShown());
    EXPECT_EQ(ConfirmationAmount(), "40");
    // The window cannot be closed with its button while a confirmation waits for an answer.
    EXPECT_FALSE(Manager().DailyTaskCloseBtn->interactable());
}

TEST_F(WindowTest, TwoCardsFinishingTogetherQueueTheirConfirmations) {
    Running(S::EasyTask, 2, 10);
    Running(S::PayingTask, 0, 2);
    // A different amount from slot A's 40, so the text tells which confirmation is up.
    Data().TypeCTaskData.Rewards = {SingleItem(ItemType::Coin, 70)};
    Open();
    Close();
    const float before = Coins();
    Data().TypeATaskData.CurrentNumber = 10;
    Data().TypeCTaskData.CurrentNumber = 2;
    Manager().OpenDailyTaskWindow();
    ASSERT_TRUE(StepUntil(ConfirmationShown, 3.0));
    EXPECT_EQ(ConfirmationAmount(), "40");
    Manager().CollectRewardWithoutAd();
    const auto closed = engine::Time::frameCount();
    // The button stays locked between the two confirmations, as the second is still queued.
    EXPECT_FALSE(Manager().DailyTaskCloseBtn->interactable());
    ASSERT_TRUE(StepUntil([] { return !ConfirmationShown(); }, 0.3));
    ASSERT_TRUE(StepUntil(ConfirmationShown, 1.0));
    // 0.5 s (32 frames of 1/64 s) and one frame after the first closed.
    EXPECT_EQ(engine::Time::frameCount() - closed, 33);
    EXPECT_EQ(ConfirmationAmount(), "70");
    EXPECT_FALSE(Manager().DailyTaskCloseBtn->interactable());
    Manager().CollectRewardWithoutAd();
    Advance(0.1);
    EXPECT_TRUE(Manager().DailyTaskCloseBtn->interactable());
    // The queue is given up after its last confirmation, in step with the button's release.
    EXPECT_FALSE(Manager().tempList.has_value());
    Advance(3.0);
    // Both payments arrive, 40 + 70.
    EXPECT_EQ(Coins(), before + 110.0f);
}

TEST_F(WindowTest, ASlotBeingPaidIsNotOfferedAgain) {
    // Already finished when the window opens, so the card offers its collect button.
    Running(S::EasyTask, 10, 10);
    const float before = Coins();
    Open();
    DailyTaskUI* a = Card(S::EasyTask);
    ASSERT_TRUE(Shown(a->CollectButton.get()));
    a->CollectButton->Invoke();
    Step();
    ASSERT_TRUE(ConfirmationShown());
    Manager().CollectRewardWithoutAd();
    // The button goes as soon as the choice is made, while the coins are still to come.
    EXPECT_FALSE(Shown(a->CollectButton.get()));
    // Closed and opened again while the card is still finished: no celebration, no confirmation.
    Manager().CloseDailyTaskWindow();
    Step();
    Manager().OpenDailyTaskWindow();
    // A direct call for the slot is refused as well, with a warning, so hiding the button is not
    // the only guard.
    Manager().ColelctRewardA();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "is being collected"));
    Advance(2.5);
    EXPECT_FALSE(ConfirmationShown());
    // Paid once, in spite of the second opening and the second call.
    EXPECT_EQ(Coins(), before + 40.0f);
    // The card turned over to a new task.
    EXPECT_TRUE(Data().TypeATaskData.Active);
    EXPECT_EQ(Data().TypeATaskData.CurrentNumber, 0);
    EXPECT_TRUE(Manager().DailyTaskCloseBtn->interactable());
}

TEST_F(WindowTest, ACardShowsTheHoursOfItsTimeAndTheLevelCostOfItsReward) {
    Running(S::EasyTask, 1, 10);
    Open();
    DailyTaskUI* a = Card(S::EasyTask);
    struct Case {
        engine::TimeSpan left;
        const char* text;
        bool running;
    };
    // Days are left out of the text: 1 day and 2 hours show as 2:00:00. Exactly zero still counts
    // as running, and one second less is time up.
    const Case cases[] = {{engine::TimeSpan(0, 2, 5, 9), "2:05:09", true},
                          {engine::TimeSpan(1, 2, 0, 0), "2:00:00", true},
                          {engine::TimeSpan(0, 0, 0, 0), "0:00:00", true},
                          {engine::TimeSpan(0, 0, 0, -1), "Time's Up", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(a->SetTimer(c.left), c.running) << c.text;
        EXPECT_EQ(Text(a->TimerText), c.text);
    }
    // The count is 0, so the amount shown can come from multipleCost alone: 2 times the highest
    // level cost.
    SingleItem cost(ItemType::Coin, 0);
    cost.multipleCost = 2;
    Data().TypeATaskData.Rewards = {cost};
    a->SetLook(Data().TypeATaskData);
    EXPECT_EQ(Text(a->RewardAmountText), "x" + std::to_string(2 * Persistent().MaxLevelCost()));
    // Several entries show the box and no amount.
    Data().TypeATaskData.Rewards = {cost, SingleItem(ItemType::Hammer, 1)};
    a->SetLook(Data().TypeATaskData);
    EXPECT_FALSE(Shown(a->RewardAmountText.get()));
    EXPECT_EQ(a->RewardImage->sprite(), a->BoxSprite);
}

TEST_F(WindowTest, TheBadgeShowsWhileASlotWithTasksLeftIsReady) {
    struct Case {
        bool shown;
        int current;
        bool hasTask;
        bool due;
    };
    // The first case meets the conditions, and each of the others breaks one of them: no tasks
    // left in the slot, progress one short, or the tasks not shown yet.
    const Case cases[] = {
        {true, 5, true, true}, {true, 5, false, false}, {true, 4, true, false}, {false, 5, true, false}};
    // Slots A and C stay at 1 of 5, so the badge can be due to slot B alone.
    Running(S::EasyTask, 1, 5);
    Running(S::PayingTask, 1, 5);
    for (const Case& c : cases) {
        // Cleared in each pass, so that a badge from the case before does not count.
        Manager().SignImage->gameObject()->SetActive(false);
        Status().ShownDailyTask = c.shown;
        Running(S::HarderTask, c.current, 5);
        Status().hasBTask = c.hasTask;
        Manager().ChangeTheSign();
        EXPECT_EQ(Manager().SignImage->gameObject()->activeSelf(), c.due);
    }
    // A task retired by its deadline is ready too, until its card turned over.
    Status().ShownDailyTask = true;
    ActiveDailyTaskData& b = Data().TypeBTaskData;
    b.CurrentNumber = 0;
    b.TargetTime = engine::Clock::Now().AddSeconds(-1);
    b.Active = false;
    b.NeedChange = true;
    Manager().ChangeTheSign();
    EXPECT_TRUE(Manager().SignImage->gameObject()->activeSelf());
    // Stands in for the card's turn. The badge is not refreshed by hand after it, so the timed
    // refresh has to take it down.
    b.NeedChange = false;
    Advance(3.1);  // the refresh every 3 s
    EXPECT_FALSE(Manager().SignImage->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(WindowTest, GoTakesThePlayerToTheNewestLevel) {
    ProgressionData& p = Progress();
    ASSERT_GE(p.areaList.size(), 3u);
    // The first two islands are open and the rest locked, which makes index 1 the newest. The size
    // check above makes sure that at least one locked island follows it.
    for (std::size_t i = 0; i < p.areaList.size(); ++i)
        p.areaList[i].Locked = i > 1;
    // The whole island is locked before its first four levels are opened, so its newest level is
    // index 3 whatever the progress was before.
    for (LevelProgressionData& level : p.areaList[1].levelProgressionDatas)
        level.Locked = true;
    for (int j = 0; j < 4; ++j)
        p.areaList[1].levelProgressionDatas[static_cast<std::size_t>(j)].Locked = false;
    SceneTransitor* transitor = SceneTransitor::Instance();
    ASSERT_NE(transitor, nullptr);
    Running(S::EasyTask, 1, 10);
    Open();
    // In a level the window only closes.
    transitor->ChangeType(SceneType::LevelType);
    Manager().GoToNewesetLevel();
    // The level index has not moved to 3, so no level was chosen from inside a level.
    EXPECT_EQ(p.areaList[1].CurrentLevelIndex, 0);
    // This close runs its animation and needs the wait. The one on the map further down is checked
    // in the same frame.
    Advance(0.5);
    EXPECT_FALSE(Manager().DailyTasWindowElement->IsVisible());
    EXPECT_FALSE(transitor->LoadingScene());
    // On the map, with another island showing: at once closed, the newest island loads.
    Manager().OpenDailyTaskWindow();
    Advance(0.5);
    transitor->ChangeType(SceneType::AreaType);
    bool closed = false;
    // Set once the window is open again, so that the close by the go button is the first that
    // could call it.
    Manager().OnClose = [&closed] { closed = true; };
    Card(S::EasyTask)->GoButton->Invoke();
    EXPECT_EQ(p.areaList[1].CurrentLevelIndex, 3);
    EXPECT_FALSE(Manager().DailyTasWindowElement->IsVisible());
    EXPECT_FALSE(Manager().DarkScreenElement->IsVisible());
    EXPECT_FALSE(closed);  // kept for the next close
    EXPECT_TRUE(Manager().OnClose != nullptr);
    EXPECT_TRUE(transitor->LoadingScene());
    // The island has changed along with the level: the open island 1 is now the current one.
    EXPECT_EQ(Persistent().GetCurrentAreaIndex(), 1);
}

}  // namespace
