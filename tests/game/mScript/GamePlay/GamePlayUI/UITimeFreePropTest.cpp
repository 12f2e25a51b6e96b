/*
 * Opens a small table and drives two of its windows through their public calls: the picker that
 * trades one token for a free item, and the tips window of a master level. The picker tests set
 * the token count in the shared status recorder, show the picker, step a frame and tap or close
 * it, then read back the counter, the cards and the visibility. The window pointers are borrowed
 * from the table's UI manager, so they are good only while that table lives.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/panel/UIPanel.h"
#include "engine/render/Sprites.h"
#include "engine/util/Random.h"
#include "mScript/GamePlay/GamePlayUI/LimitedTimeFreeCard.h"
#include "mScript/GamePlay/GamePlayUI/MasterTips.h"
#include "mScript/GamePlay/GamePlayUI/MoneyItemButton.h"
#include "mScript/GamePlay/GamePlayUI/UITimeFreeProp.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

class UITimeFreePropTest : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        table =
            Open(Level({At(0, 300, 300, 0, {}, 5, "h")}, std::vector<StockCard>(8, StockCard{"n", 12, "c"})));
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_NE(table, nullptr);
        ui = table->LvlUIManager.get();
        picker = ui->timeFreeProp.get();
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->crads.size(), 3u);
    }
    LevelManager* table = nullptr;
    LevelUIManager* ui = nullptr;
    UITimeFreeProp* picker = nullptr;
};

// Whatever card is tapped, the three show the three prizes; the drawn one (2 in 5 wild, 2 in 5
// undo, 1 in 5 lightning) on the tapped card, and one token is spent.
TEST_F(UITimeFreePropTest, ATapSpendsOneTokenAndTheCardsShowTheThreePrizes) {
    std::multiset<int> drawn;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        // Seeding, drawing once and seeding again tells the test what the picker will draw. It
        // works only while the picker's first use of the generator after this is the same Range(0,
        // 5).
        engine::Random::InitState(seed);
        const int r = engine::Random::Range(0, 5);
        engine::Random::InitState(seed);
        const int tokens = status->Recorder.freePropToken = 3;
        picker->Show();
        Step();
        // The tap moves over cards 1, 2, 0, 1 and so on, which shows that the prize does not
        // depend on the position.
        const int tapped = static_cast<int>(seed % 3);
        picker->ClickCard(tapped);
        picker->ClickCard((tapped + 1) % 3);  // the picker no longer takes taps
        EXPECT_EQ(status->Recorder.freePropToken, tokens - 1);
        const ItemType expect =
            r < 2 ? ItemType::WildCard : (r < 4 ? ItemType::Undo : ItemType::ChainLightning);
        EXPECT_EQ(picker->LimitedTimeFreeItem, expect);
        EXPECT_EQ(picker->crads[static_cast<std::size_t>(tapped)]->itemType(), expect);
        // A set drops duplicates, so two cards showing the same prize would leave fewer than three
        // entries and fail the comparison.
        std::set<ItemType> shown;
        for (const auto& c : picker->crads)
            shown.insert(c->itemType());
        EXPECT_EQ(shown, (std::set<ItemType>{ItemType::WildCard, ItemType::Undo, ItemType::ChainLightning}));
        drawn.insert(static_cast<int>(expect));
        Advance(3.0);
        EXPECT_FALSE(picker->IsVisible());
        // The prize's free time reached its button: wild 20 s, lightning 15 s, undo 30 s.
        const int freeTime = expect == ItemType::WildCard         ? ui->WildCardButton->freeTime
                             : expect == ItemType::ChainLightning ? ui->ChainLightningButton->freeTime
                                                                  : ui->undoFreeTime;
        EXPECT_EQ(freeTime, expect == ItemType::WildCard ? 20 : expect == ItemType::ChainLightning ? 15 : 30);
    }
    EXPECT_GE(drawn.size(), 2u);
}

TEST_F(UITimeFreePropTest, ClosingSpendsNoToken) {
    status->Recorder.freePropToken = 1;
    picker->Show();
    Step();
    picker->Close();
    Advance(1.0);
    EXPECT_FALSE(picker->IsVisible());
    EXPECT_EQ(status->Recorder.freePropToken, 1);
    // A token is still left here, so it is the closed picker that must refuse the tap.
    picker->ClickCard(0);
    EXPECT_EQ(status->Recorder.freePropToken, 1);
}

// A master level lost with the challenge met: only the card goal is struck through, as wide as
// its label plus 20.
TEST_F(UITimeFreePropTest, TheMasterEndViewStrikesTheMissedGoal) {
    MasterTips* tips = ui->MasterTips.get();
    ASSERT_NE(tips, nullptr);
    tips->ShowEnd(false, true);
    Step();
    EXPECT_TRUE(tips->IsShow());
    EXPECT_FALSE(tips->startText->activeSelf());
    EXPECT_TRUE(tips->endText->activeSelf());
    EXPECT_TRUE(tips->removeCardLine->gameObject()->activeSelf());
    EXPECT_FALSE(tips->challengeLine->gameObject()->activeSelf());
    // The width is taken from the live label, so the check holds for a label of another length.
    EXPECT_FLOAT_EQ(tips->removeCardLine->rectTransform()->sizeDelta().x,
                    tips->removeCardText->preferredWidth() + 20.0f);
    EXPECT_EQ(tips->removeCardImg->sprite(), engine::Sprites::Find(tips->fail));
    EXPECT_EQ(tips->challengeImg->sprite(), engine::Sprites::Find(tips->complete));
    // Its close runs the start's callback once.
    int closed = 0;
    tips->ShowStart([&] { ++closed; });
    tips->OnClick();
    // The second click finds the callback already used up.
    tips->OnClick();
    EXPECT_EQ(closed, 1);
}

}  // namespace
