/*
 * Checks the task rows shown inside a level: how a bar fills, when the check mark appears, and how
 * a timed-out task gives way to the next one. Each test writes slot records directly, calls Show
 * on the window, and then steps time through the row animation. Show does more than draw: it caps
 * and stores progress, and it draws new tasks for slots that need one. The records can therefore
 * be ahead of what the rows still display.
 */
#include <gtest/gtest.h>

#include "Task/DailyTaskUI.h"
#include "Task/DailyTaskUIInLevel.h"
#include "Task/DailyTaskWindowInLevel.h"
#include "TaskFixture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"

namespace {

using K = DailyTaskEventType;
using S = GeneralDailyTaskType;

class InLevelTest : public TaskTest {
  protected:
    void SetUp() override {
        TaskTest::SetUp();
        BootGame();
        // Replaces the authored templates with the fixture's own, so the draws do not depend on
        // game content.
        UseBases(AllBases());
        Step();
        engine::GameObject* made = engine::Templates::Instantiate("LevelScreen - DailyTasks");
        ASSERT_NE(made, nullptr);
        window = made->GetComponent<DailyTaskWindowInLevel>();
        ASSERT_NE(window, nullptr);
        // Every slot busy with a running task unless a test says otherwise.
        for (S slot : {S::EasyTask, S::HarderTask, S::PayingTask})
            FinishSlot(slot, {SingleItem(ItemType::Coin, 40)}, 1, 10).CurrentNumber = 1;
    }

    // Owned by its game object; set anew for each test.
    DailyTaskWindowInLevel* window = nullptr;
    static ::DataNeedToSave& Data() { return Manager().DataNeedToSave; }
    static std::string Progress(DailyTaskUIInLevel* row) { return row->progressText->text(); }
    static bool Visible(engine::GameObject* go) { return go->activeInHierarchy(); }
};

TEST_F(InLevelTest, ARowFillsToItsCappedProgressAndEndsWithTheCheckMark) {
    ActiveDailyTaskData& a = Data().TypeATaskData;
    a.TargetToMeet = 50;
    // The bar starts from the progress last displayed, 30 of 50 or 0.6, while the text already
    // shows the new count, 62 capped to 50.
    a.DisplayingNumber = 30;
    a.CurrentNumber = 62;
    window->Show();
    DailyTaskUIInLevel* row = window->taskA.get();
    ASSERT_TRUE(Visible(row->gameObject()));
    EXPECT_EQ(Progress(row), "50/50");
    // The cap is written back into the record, and the displayed number catches up at Show, before
    // the bar has moved.
    EXPECT_EQ(a.CurrentNumber, 50);
    EXPECT_EQ(a.DisplayingNumber, 50);
    EXPECT_FLOAT_EQ(row->progressIm->fillAmount(), 0.6f);
    // The bar rests at first, is under way at 0.75 seconds and full by 1.05, when the mark
    // replaces the text.
    Advance(0.45);
    EXPECT_FLOAT_EQ(row->progressIm->fillAmount(), 0.6f);
    EXPECT_TRUE(Visible(row->progressText->gameObject()));
    Advance(0.3);
    EXPECT_GT(row->progressIm->fillAmount(), 0.6f);
    EXPECT_LT(row->progressIm->fillAmount(), 1.0f);
    EXPECT_FALSE(Visible(row->gou.get()));
    Advance(0.3);
    EXPECT_FLOAT_EQ(row->progressIm->fillAmount(), 1.0f);
    EXPECT_FALSE(Visible(row->progressText->gameObject()));
    EXPECT_TRUE(Visible(row->gou.get()));
}

TEST_F(InLevelTest, ATaskShownFinishedBeforeShowsTheCheckMarkAtOnce) {
    ActiveDailyTaskData& b = Data().TypeBTaskData;
    // With displayed and current number both at the target of 10 there is nothing left to animate.
    b.CurrentNumber = 10;
    b.DisplayingNumber = 10;
    window->Show();
    EXPECT_TRUE(Visible(window->taskB->gou.get()));
    EXPECT_FALSE(Visible(window->taskB->progressText->gameObject()));
    // A running row keeps its count and gets no mark.
    EXPECT_EQ(Progress(window->taskC.get()), "1/10");
    Advance(1.5);
    EXPECT_FALSE(Visible(window->taskC->gou.get()));
    EXPECT_FLOAT_EQ(window->taskC->progressIm->fillAmount(), 0.1f);
}

TEST_F(InLevelTest, ATaskTimedOutInTheLevelIsSqueezedAwayForTheNextOrForGood) {
    ActiveDailyTaskData& a = Data().TypeATaskData;
    a.Active = false;  // retired by the ticker during the level
    a.NeedChange = true;
    a.TargetTime = engine::Clock::Now().AddMinutes(-3);
    ActiveDailyTaskData& c = Data().TypeCTaskData;
    c.Active = false;
    c.NeedChange = true;
    c.TargetTime = engine::Clock::Now().AddMinutes(-3);
    // Slot C draws from these two kinds alone, so without tokens it has no next task, while slot A
    // still finds one.
    for (auto& [kind, tokens] : Data().TokenDict)
        if (kind == K::UseWild || kind == K::UseLightning) tokens = 0;
    window->Show();
    DailyTaskUIInLevel* rowA = window->taskA.get();
    DailyTaskUIInLevel* rowC = window->taskC.get();
    // The row still tells of the old task although the record below already holds the new one.
    EXPECT_EQ(Progress(rowA), "Time's Up");
    EXPECT_TRUE(a.Active);  // its next task is drawn at once
    EXPECT_EQ(a.CurrentNumber, 0);
    EXPECT_FALSE(a.NeedChange);
    EXPECT_FALSE(c.Active);
    EXPECT_FALSE(Status().hasCTask);
    Advance(0.45);
    // Full size at 0.45 seconds, squeezed to nothing by 0.95, and by 1.55 row A is back with its
    // new task while row C stays at 0.
    EXPECT_FLOAT_EQ(rowA->transform()->localScale().x, 1.0f);
    Advance(0.5);
    EXPECT_NEAR(rowA->transform()->localScale().x, 0.0f, 0.05f);
    EXPECT_NEAR(rowC->transform()->localScale().x, 0.0f, 0.05f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(rowA->transform()->localScale().x, 1.0f);
    EXPECT_EQ(Progress(rowA), "0/" + std::to_string(a.TargetToMeet));
    EXPECT_FLOAT_EQ(rowC->transform()->localScale().x, 0.0f);
}

TEST_F(InLevelTest, ShowingTheRowsLetsTheMapWindowDrawItsCardsAfresh) {
    Status().CurrentFinishedLevelIndex = 20;
    Manager().OpenDailyTaskWindow();
    Advance(0.5);
    ASSERT_TRUE(Manager().TypeAUI->IsShown());
    // A slot that never had a task gets one here.
    Data().TypeBTaskData = DataNeedToSave::SlotRecord(S::HarderTask);
    window->Show();
    // Both cards lose their shown state, so the map window has to build them again from the
    // changed records.
    EXPECT_FALSE(Manager().TypeAUI->IsShown());
    EXPECT_FALSE(Manager().TypeCUI->IsShown());
    // Show itself fills the empty slot; the test makes no draw of its own.
    EXPECT_TRUE(Data().TypeBTaskData.Active);
    EXPECT_TRUE(Visible(window->taskB->gameObject()));
    EXPECT_TRUE(window->IsVisible());
}

}  // namespace
