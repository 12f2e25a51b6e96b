/*
 * Drives the combo bar of a freshly cloned level canvas directly, with no table or cards, and
 * checks its counters, the pearl balance and the bubbles. Takes raise comboCount and progressCount
 * and pay into PlayerStatusData; undo, break and revert walk those values back or restore them.
 * The counters are read straight after a call, the drawn fill only after Advance has run the
 * clock. Init comes first in the tests, since it sets the target the fill is measured against.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "mScript/Atlantis/AtlantisComboBar.h"
#include "mScript/Atlantis/BubbleCreator.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "tests/support/Harness.h"

namespace {

// The Atlantis bar of the level scene on its own.
class AtlantisComboBarTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The status exists before the canvas is cloned, so the bar has a pearl balance to pay
        // into. A failed ASSERT in SetUp makes the test framework skip the test body, which is why
        // the tests use these pointers unchecked.
        status = engine::GameObject::Create("Status")->AddComponent<PlayerStatusData>();
        engine::GameObject* canvas = engine::Templates::Instantiate("leveltablecanvas");
        ASSERT_NE(canvas, nullptr);
        bar = canvas->GetComponentInChildren<AtlantisComboBar>(true);
        ASSERT_NE(bar, nullptr);
        bar->gameObject()->SetActive(true);
        bubbles = bar->bubbleCreator.get();
        ASSERT_NE(bubbles, nullptr);
    }
    void Takes(int n) {
        for (int i = 0; i < n; ++i)
            bar->IncreaseCombo({});
    }

    PlayerStatusData* status = nullptr;
    AtlantisComboBar* bar = nullptr;
    BubbleCreator* bubbles = nullptr;
};

TEST_F(AtlantisComboBarTest, AStreakPaysPearlsFromItsThirdTakeAndFillsTheBarDoubleAboveTwo) {
    bar->Init(nullptr, 10, 0);
    status->CurrentPear = 7;
    std::vector<int> pearls, progress;
    for (int i = 0; i < 7; ++i) {
        bar->IncreaseCombo({});
        pearls.push_back(status->CurrentPear - 7);
        progress.push_back(bar->progressCount);
    }
    // Take n pays n - 2 pearls from the third on: 1 + 2 + 3 + 4 + 5 = 15. Progress gains 1 for
    // takes one to three and 2 from the fourth, so it steps over the target of 10 to 11, while the
    // shown fill is held at 1.
    EXPECT_EQ(pearls, (std::vector<int>{0, 0, 1, 3, 6, 10, 15}));
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 5, 7, 9, 11}));
    Advance(0.6);
    EXPECT_FLOAT_EQ(bar->ShownFill(), 1.0f);
    EXPECT_FALSE(bubbles->enabled()) << "a full bar has no bubbles";
    EXPECT_FALSE(bar->x2Go->activeSelf());
    // Full: neither takes nor undos move it any more.
    bar->DecreaseCombo();
    bar->IncreaseCombo({});
    EXPECT_EQ(bar->progressCount, 11);
}

TEST_F(AtlantisComboBarTest, UndoTakesPearlsAndProgressBackAndNeverBelowZero) {
    bar->Init(nullptr, 20, 1);
    status->CurrentPear = 0;
    Takes(4);
    EXPECT_EQ(status->CurrentPear, 3);
    EXPECT_EQ(bar->progressCount, 5);
    bar->DecreaseCombo();  // the 4th take
    // An undo returns what its own take gave: 2 pearls and 2 progress for the fourth, 1 and 1 for
    // the third.
    EXPECT_EQ(status->CurrentPear, 1);
    EXPECT_EQ(bar->progressCount, 3);
    bar->DecreaseCombo();  // the 3rd take
    EXPECT_EQ(status->CurrentPear, 0);
    EXPECT_EQ(bar->progressCount, 2);
    Takes(1);
    status->CurrentPear = 0;  // spent meanwhile
    bar->DecreaseCombo();
    EXPECT_EQ(status->CurrentPear, 0);
}

TEST_F(AtlantisComboBarTest, ABreakEndsTheStreakAndItsUndoBringsTheDoubleRateBackWithoutPearls) {
    bar->Init(nullptr, 30, 0);
    Takes(4);
    Advance(0.6);
    EXPECT_TRUE(bar->x2Go->activeSelf());
    EXPECT_EQ(bubbles->count, 2);
    const float f = bar->ShownFill();
    EXPECT_NEAR(f, 5.0f / 30.0f, 1e-5f);
    // With f = 1/6 this is 0.5 - 0.067 - 0.05 = 0.383.
    EXPECT_NEAR(bubbles->rateRange.x, 0.5f - 0.4f * f - 0.05f, 1e-5f);
    const int pearls = status->CurrentPear;
    bar->StopCombo();
    EXPECT_EQ(bar->comboCount, 0);
    EXPECT_FALSE(bar->x2Go->activeSelf());
    EXPECT_EQ(bubbles->count, 1);
    EXPECT_NEAR(bubbles->rateRange.y, 1.0f - 0.8f * f + 0.1f, 1e-5f);
    bar->RevertCombo();
    EXPECT_EQ(bar->comboCount, 4);
    EXPECT_TRUE(bar->x2Go->activeSelf());
    EXPECT_EQ(bubbles->count, 2);
    EXPECT_EQ(status->CurrentPear, pearls);
    EXPECT_EQ(bar->progressCount, 5);
    Takes(1);
    EXPECT_EQ(bar->progressCount, 7) << "the restored streak counts double";
}

TEST_F(AtlantisComboBarTest, TheBarShowsItsPercentAndATargetOfNoneIsFull) {
    bar->Init(nullptr, 8, 0);
    EXPECT_FALSE(bubbles->enabled()) << "an empty bar has no bubbles";
    Takes(2);
    Advance(0.6);
    EXPECT_EQ(bar->progressTx->text(), "25%");
    EXPECT_TRUE(bubbles->enabled());
    EXPECT_NEAR(bubbles->range.z, 0.25f * 360.0f, 1e-3f);

    bar->Init(nullptr, 0, 0);
    Takes(3);
    // With a target of 0, takes add no progress and the fill is simply 1, with no division by
    // zero.
    EXPECT_EQ(bar->progressCount, 0);
    Advance(0.6);
    EXPECT_FLOAT_EQ(bar->ShownFill(), 1.0f);
    EXPECT_FLOAT_EQ(bar->progressIm->fillAmount(), 1.0f);
}

TEST_F(AtlantisComboBarTest, BubblesAreReusedSoTheirNumberStaysAtTheMostAliveAtOnce) {
    bar->Init(nullptr, 4, 0);
    Takes(2);
    // Set after the takes and with equal ends, so chance plays no part. If finished bubbles were
    // not reused, made would keep growing over the next ten seconds.
    bubbles->rateRange = {0.1f, 0.1f};
    bubbles->timeRange = {0.5f, 0.5f};
    Advance(2.0);
    const int made = bubbles->made;
    EXPECT_GE(made, 2);
    EXPECT_LE(made, 8);
    Advance(10.0);
    EXPECT_EQ(bubbles->made, made);
}

}  // namespace
