#include <gtest/gtest.h>

#include <vector>

#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

// The totem row of the real level screen on a small test level; the waste's first card is a
// wild card or a club, as the case asks.
class TotemButtonTest : public TableTest {
  protected:
    LevelManager* OpenWith(StockCard first) {
        std::vector<StockCard> stock(8, StockCard{"n", 12, "c"});
        stock.insert(stock.begin(), first);
        LevelManager* table =
            Open(Level({At(0, 300, 300, 0, {}, 5, "h"), At(1, 700, 300, 0, {}, 9, "s")}, stock));
        totem = table ? table->totemButton.get() : nullptr;
        return table;
    }
    TotemButton* totem = nullptr;
};

TEST_F(TotemButtonTest, SlotsTakeTheirSuitOrAWildCardAndOnlyAFullRowPays) {
    LevelManager* table = OpenWith({"n", 3, "c"});
    ASSERT_NE(totem, nullptr);
    ASSERT_EQ(totem->backgrouds.size(), 4u);
    // Slots 0 and 1 take the first suit, the others the second (CLUB 0, DIAMOND 1, HEART 2, SPADE 3).
    totem->SetStyle(0.0f, 1.0f, 2, 0);
    EXPECT_EQ(totem->cardSuits, (std::vector<int>{2, 2, 0, 0}));
    // A club on a heart slot: refused, the slot wiggles and stays open.
    int filled = 0;
    totem->completeOne.Add(table, [&] { ++filled; });
    totem->OnClick(0);
    EXPECT_FALSE(totem->isCompletes[0]);
    EXPECT_TRUE(engine::Tween::IsTweening("TotemWiggling0"));
    // A club slot takes it.
    totem->OnClick(2);
    EXPECT_TRUE(totem->isCompletes[2]);
    Advance(2.0);
    EXPECT_EQ(filled, 1);
    // Three of four filled pays nothing at the end.
    totem->isCompletes = {true, true, true, false};
    bool called = false;
    EXPECT_FALSE(totem->WinAni([&] { called = true; }));
    Advance(2.0);
    EXPECT_FALSE(called);
    // All four: 1000 coins now, into the completion total, and the callback a second later.
    totem->isCompletes = {true, true, true, true};
    const float money = Money().GetPlayerCurrentMoney();
    const float completion = table->EndGamePanel->TotalCompletionMoney;
    EXPECT_TRUE(totem->WinAni([&] { called = true; }));
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney(), money + 1000.0f);
    EXPECT_FLOAT_EQ(table->EndGamePanel->TotalCompletionMoney, completion + 1000.0f);
    Advance(0.9);
    EXPECT_FALSE(called);
    Advance(0.2);
    EXPECT_TRUE(called);
}

TEST_F(TotemButtonTest, AWildCardFillsAnySlot) {
    OpenWith({"w", 1, ""});
    ASSERT_NE(totem, nullptr);
    totem->SetStyle(0.0f, 1.0f, 1, 3);
    totem->OnClick(3);
    EXPECT_TRUE(totem->isCompletes[3]);
    // A filled slot takes nothing more.
    totem->OnClick(3);
    EXPECT_EQ(std::count(totem->isCompletes.begin(), totem->isCompletes.end(), true), 1);
}

TEST_F(TotemButtonTest, TwoWrongTapsRestartOneWiggle) {
    OpenWith({"n", 3, "c"});
    ASSERT_NE(totem, nullptr);
    totem->SetStyle(0.0f, 1.0f, 3, 3);
    totem->OnClick(1);
    Advance(0.3);
    totem->OnClick(1);
    EXPECT_EQ(engine::Tween::PlayingTweens("TotemWiggling1").size(), 1u);
}

}  // namespace
