/*
 * Runs the end-of-level panel on bare widgets built by hand inside the booted game. The score
 * routines pay into the shared player status, so most tests compare its money or pearls before and
 * after a run. The totals and unpaid bonuses set on the panel decide what is paid, and the number
 * labels count up on their own after a routine has called back. The last step, choosing which row
 * of exit buttons to show, depends on progress, the master flag, the result and whether the offer
 * plank is active.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/Level/SceneTransitor.h"
#include "tests/game/foundation/BootFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class EndGamePanelTest : public BootTest {
  protected:
    void SetUp() override {
        BootTest::SetUp();
        Boot();
        Step();
        root = GameObject::Create<RectTransform>("EndGamePanel");
        root->AddComponent<engine::Canvas>();
        panel = root->AddComponent<EndGamePanel>();
        panel->EndGamePanelUI = Panel("Frame");
        panel->SingleReplay = Panel("SingleReplay");
        panel->ReplayAndNext = Panel("ReplayAndNext");
        panel->ReplayAndNextTest = Panel("ReplayAndNextTest");
        panel->ExitButton = Panel("Exit");
        panel->NextButton = engine::Ref<engine::UIButton>(
            GameObject::Create<RectTransform>("Next", panel->ReplayAndNext->transform())
                ->AddComponent<engine::UIButton>());
        panel->TestDoubleMoney = Label("TestDoubleMoney");
        panel->TotalScoreText = Label("Total");
        panel->FinishScoreText = Label("Finish");
        panel->SpeedScoreText = Label("Speed");
        panel->StreakScoreText = Label("Streak");
        panel->PearlScoreText = Label("Pearl");
        panel->BotPlank =
            engine::Ref<GameObject>(GameObject::Create<RectTransform>("BotPlank", root->transform()));
        panel->TestBotPlank =
            engine::Ref<GameObject>(GameObject::Create<RectTransform>("TestBotPlank", root->transform()));
        // Its active state is what tells ShowExit that there is an offer, so the panel starts
        // without one.
        panel->TestBotPlank->SetActive(false);
        Status().CurrentMoney = 0.0f;
        Step();
    }

    // Hidden now and at its start, so a panel found visible later was shown by the code under
    // test.
    engine::Ref<engine::UIPanel> Panel(const char* name) {
        auto* go = GameObject::Create<RectTransform>(name, root->transform());
        auto* p = go->AddComponent<engine::UIPanel>();
        p->startHidden = true;
        p->Hide(true);
        return engine::Ref<engine::UIPanel>(p);
    }
    engine::Ref<engine::Text> Label(const char* name) {
        return engine::Ref<engine::Text>(
            GameObject::Create<RectTransform>(name, root->transform())->AddComponent<engine::Text>());
    }
    // Runs the star-and-coin routine to its end and returns the coins it paid.
    float StarScore(bool won, bool second, bool third, float cost) {
        // The difference is returned, not the balance, so several runs in one test do not add up.
        const float before = Status().CurrentMoney;
        bool done = false;
        panel->StartRoutine(panel->ShowStarScoreCo(won, second, third, cost, [&] { done = true; }));
        // Twenty seconds of frames at most; a routine that never calls back fails the check below
        // and does not loop forever.
        for (int i = 0; i < 64 * 20 && !done; ++i)
            Step();
        EXPECT_TRUE(done);
        return Status().CurrentMoney - before;
    }
    bool Visible(const engine::Ref<engine::UIPanel>& p) const { return p->IsVisible(); }

    GameObject* root = nullptr;
    EndGamePanel* panel = nullptr;
};

TEST_F(EndGamePanelTest, TitleLadderHasNoFifthStep) {
    // The level cases come in pairs around a boundary, such as 200 LEVEL and 201 MARINE. The two
    // flags win over the number: level 30 would be LEVEL, but as a master level it is MASTER.
    const struct {
        bool atlantis, master;
        int level;
        const char* term;
    } cases[] = {
        {false, false, 1, "LEVEL"},      {false, false, 200, "LEVEL"},  {false, false, 201, "MARINE"},
        {false, false, 500, "MARINE"},   {false, false, 501, "CATE"},   {false, false, 1100, "CATE"},
        {false, false, 1101, "OCEAN"},   {false, false, 1500, "OCEAN"}, {false, true, 30, "MASTER"},
        {true, false, 1500, "Atlantis"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndGamePanel::TitleTerm(c.atlantis, c.master, c.level), c.term) << c.level;
}

TEST_F(EndGamePanelTest, SmallRewardsAreToppedUpToTheCostInStreakCoins) {
    // The sum is 370 against a cost of 1000. Steps of 100 are added until the cost is reached: six
    // give 970, seven give 1070.
    panel->TotalCompletionMoney = 300.0f;
    panel->TotalTimeMoney = 50.0f;
    panel->TotalStreakMoney = 20.0f;
    // Nothing unpaid: the coins paid are the seven top-ups of 100.
    EXPECT_FLOAT_EQ(StarScore(true, true, true, 1000.0f), 700.0f);
    // The top-up is written into the streak total, 20 + 700, so the streak label and the grand
    // total of 300 + 50 + 720 agree with it.
    EXPECT_FLOAT_EQ(panel->TotalStreakMoney, 720.0f);
    // The count-ups are not awaited; they end on their own.
    Advance(2.0);
    EXPECT_EQ(panel->StreakScoreText->text(), "720");
    EXPECT_EQ(panel->TotalScoreText->text(), "1,070");

    // Without streak coins there is no top-up.
    panel->TotalStreakMoney = 0.0f;
    // The same shortfall as before, but with a streak total of zero nothing is added or paid.
    EXPECT_FLOAT_EQ(StarScore(true, true, true, 1000.0f), 0.0f);
    EXPECT_FLOAT_EQ(panel->TotalStreakMoney, 0.0f);
}

TEST_F(EndGamePanelTest, ScoreRoutineTopsUpWithoutWritingBack) {
    panel->TotalCompletionMoney = 300.0f;
    panel->TotalTimeMoney = 50.0f;
    panel->TotalStreakMoney = 20.0f;
    bool done = false;
    panel->ShowScore([&] { done = true; }, 1000.0f);
    for (int i = 0; i < 64 * 20 && !done; ++i)
        Step();
    ASSERT_TRUE(done);
    EXPECT_FLOAT_EQ(Status().CurrentMoney, 700.0f);
    // For the same figures the star routine leaves 720 here. This routine pays the 700 but keeps
    // the field as it was.
    EXPECT_FLOAT_EQ(panel->TotalStreakMoney, 20.0f);
}

TEST_F(EndGamePanelTest, UnpaidBonusesArePaidInOneShareALine) {
    // Completion 500 of which the 150 bonus is unpaid, speed 20 unpaid, streak 40: three lines of 170 / 3.
    panel->SetGoodGameMoney(150.0f);
    // The total already includes the 150, and setting the bonus separately marks that part as
    // still to be paid. The sum of 560 is above the cost of 100, so no top-up mixes in.
    panel->TotalCompletionMoney = 500.0f;
    panel->SetTimerMoney(20.0f);
    panel->TotalTimeMoney = 20.0f;
    panel->TotalStreakMoney = 40.0f;
    // Each line pays about 56.67, hence the tolerance on the sum.
    EXPECT_NEAR(StarScore(true, true, true, 100.0f), 170.0f, 0.01f);

    // A level won with time left but no streak coins: the speed line still pays its bonus.
    panel->TotalStreakMoney = 0.0f;
    panel->TotalCompletionMoney = 200.0f;
    // Leaves the timer bonus as the only unpaid part. It was set once above and is paid again
    // here, so a run does not clear it.
    panel->_goodGameMoney = 0.0f;
    EXPECT_NEAR(StarScore(true, true, false, 100.0f), 20.0f, 0.01f);
}

TEST_F(EndGamePanelTest, ExitRowsByProgressAndResult) {
    // A loss shows the single replay up to 40 finished levels; from 41 on it shows the
    // replay-and-next row with its Next button off. Master levels follow the later rule even at 5.
    // An active offer replaces either row with the test row and sets the video flag.
    const struct {
        int finished;
        bool master, offer, won;
        bool single, replayNext, next, test, video;
    } cases[] = {
        {40, false, false, true, false, true, true, false, false},
        {40, false, false, false, true, false, true, false, false},
        {41, false, false, true, false, true, true, false, false},
        {41, false, false, false, false, true, false, false, false},
        {41, false, true, true, false, false, true, true, true},
        {5, true, false, false, false, true, false, false, false},
        {5, true, true, false, false, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finished);
        // One panel serves all the cases, so what the previous one showed has to be hidden first.
        for (auto* p :
             {&panel->SingleReplay, &panel->ReplayAndNext, &panel->ReplayAndNextTest, &panel->ExitButton})
            (*p)->Hide(true);
        // Switched on before each case, so an expected true can also mean that ShowExit left the
        // button alone, as in the single replay row.
        panel->NextButton->gameObject()->SetActive(true);
        Status().CurrentFinishedLevelIndex = c.finished;
        Status().isMasterLevel = c.master;
        panel->TestBotPlank->SetActive(c.offer);
        // The fractions are added before they are dropped: 151.2 doubled shows as 302, while
        // rounding each part first would give 300.
        panel->TotalCompletionMoney = 100.4f;
        panel->TotalTimeMoney = 20.4f;
        panel->TotalStreakMoney = 30.4f;
        panel->ShowExit(c.won);
        EXPECT_EQ(Visible(panel->SingleReplay), c.single);
        EXPECT_EQ(Visible(panel->ReplayAndNext), c.replayNext);
        EXPECT_EQ(panel->NextButton->gameObject()->activeSelf(), c.next);
        EXPECT_EQ(Visible(panel->ReplayAndNextTest), c.test);
        EXPECT_EQ(panel->SetVideo, c.video);
        EXPECT_TRUE(Visible(panel->ExitButton));
        if (c.test) {
            EXPECT_EQ(panel->TestDoubleMoney->text(), "302");
        }
    }
}

TEST_F(EndGamePanelTest, AtlantisWinPaysFiftyPearlsAndTheSecondShellMore) {
    SceneTransitor::Instance()->isAtlantisLevel = true;
    Status().CurrentPear = 100;
    StarScore(true, false, false, 100.0f);
    EXPECT_EQ(Status().CurrentPear, 150);
    // The label is still counting when the routine calls back; a second lets it finish.
    Advance(1.0);
    EXPECT_EQ(panel->FinishScoreText->text(), "50");

    // Passed before: 10 to 30 more on the second shell.
    StarScore(true, true, false, 100.0f);
    // The repeated win pays its 50 again, 150 to 200, so whatever lies above 200 came from the
    // second shell.
    const int extra = Status().CurrentPear - 200;
    EXPECT_GE(extra, 10);
    EXPECT_LE(extra, 30);
    Advance(1.0);
    EXPECT_EQ(panel->PearlScoreText->text(), std::to_string(extra));
    // Neither win paid any coins; on these levels the reward is in pearls.
    EXPECT_FLOAT_EQ(Status().CurrentMoney, 0.0f);

    // Lost: nothing.
    StarScore(false, true, true, 100.0f);
    // Both shells are passed as earned here, yet a loss leaves the pearls unchanged.
    EXPECT_EQ(Status().CurrentPear, 200 + extra);
}

}  // namespace
