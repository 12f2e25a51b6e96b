#include <gtest/gtest.h>

#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

// The level screen's own buttons, pressed with the pointer as a person would.
class ScreenButtonsTest : public TableTest {
  protected:
    static void Press(engine::Component* button) {
        ASSERT_NE(button, nullptr);
        auto* rt = dynamic_cast<engine::RectTransform*>(button->transform());
        ASSERT_NE(rt, nullptr);
        engine::Vector3 corners[4];
        rt->GetWorldCorners(corners);
        const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        engine::Input::SimulateClick(engine::RectTransformUtility::WorldToScreenPoint(nullptr, middle));
        Step();
        Step();
    }
};

TEST_F(ScreenButtonsTest, UndoRefillEndGameAndTheEndPanel) {
    status->CurrentMoney = 5000.0f;
    status->GetFirstFreeUndo = true;  // a missed card would stop play to offer its free undo
    LevelManager* table = Open(Level({At(0, 300, 300, 1, {}, 2, "c"), At(1, 700, 300, 1, {}, 12, "h")},
                                     {{"n", 1, "s"}, {"n", 9, "d"}}));
    ASSERT_NE(table, nullptr);
    LevelUIManager* ui = table->LvlUIManager.get();
    ASSERT_NE(ui, nullptr);
    Tap(table->getPoolCard(0));
    ASSERT_EQ(table->PeekStack(), table->getPoolCard(0));
    Advance(0.5);  // the undo button comes in
    Press(ui->UndoButton.get());
    Advance(1.2);
    EXPECT_EQ(table->getPoolCard(0)->CardPosition, CardPositionInLevel::POOL);
    EXPECT_FLOAT_EQ(status->CurrentMoney, 5000.0f + 1.0f - 100.0f)
        << "a coin for the take, the level cost for its undo";

    // The last stock card turned: the refills and End Game come up.
    Tap(table->_stock.back().get());
    ASSERT_TRUE(table->_stock.empty());
    Advance(1.0);
    Press(ui->Add5CardButton.get());
    Advance(1.6);
    EXPECT_EQ(table->GetStockCount(), 5);
    EXPECT_FLOAT_EQ(status->CurrentMoney, 4901.0f) << "a player's first +5 is given by its tutorial";
    for (int i = 0; i < 12 && !table->_stock.empty(); ++i) {
        Tap(table->_stock.back().get());
        Advance(0.2);
    }
    ASSERT_TRUE(table->_stock.empty())
        << "blocked " << (ui->InvisibleBlock && ui->InvisibleBlock->gameObject()->activeInHierarchy())
        << " control " << table->CanBeControlled() << " stock " << table->GetStockCount();
    Advance(1.0);
    engine::Transform* endGame = ui->EndGameElement->transform()->Find("EndGameButton");
    ASSERT_NE(endGame, nullptr);
    Press(endGame->gameObject()->GetComponent<engine::Button>());
    // With a video ready the last chance is offered first; closing it ends the level.
    if (ui->addCardVdieoElement && ui->addCardVdieoElement->IsVisible()) {
        Advance(0.6);
        Press(ui->addCardVdieoElement->transform()
                  ->Find("Close")
                  ->gameObject()
                  ->GetComponent<engine::Button>());
    }
    EXPECT_TRUE(table->GameLost);
    // The end-of-level steps end on the panel; its exit goes back to the map.
    EndGamePanel* panel = table->EndGamePanel.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return panel->ExitButton && panel->ExitButton->IsVisible(); }, 2000));
    Advance(1.0);
    Press(panel->ExitButton->transform()->Find("Button")->gameObject()->GetComponent<engine::Button>());
    EXPECT_TRUE(RunUntil([&] { return InScene("island"); }, 2000));
}

}  // namespace
