#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

class FreeUndoTest : public TableTest {};

// The picker's 30 s of free undo wait for the first free undo, then run with the level timer.
TEST_F(FreeUndoTest, CountdownWaitsForTheFirstFreeUndoAndPausesWithTheTimer) {
    LevelManager* table = Open(Level({At(0, 514, 300, 0, {}, 5, "h"), At(1, 300, 300, 0, {}, 9, "s")},
                                     {StockCard{"n", 1, "c"}, StockCard{"n", 2, "c"}}));
    ASSERT_NE(table, nullptr);
    LevelUIManager* ui = table->LvlUIManager.get();
    ASSERT_NE(ui, nullptr);
    ui->SetUndoFreeTime(30);
    EXPECT_EQ(ui->UndoFreeText->text(), "FREE 0:30");
    EXPECT_TRUE(ui->UndoFree->activeSelf());
    EXPECT_EQ(ui->UndoCostText->text(), "FREE");
    Advance(3.0);
    EXPECT_EQ(ui->undoFreeTime, 30);

    ui->undoFreeTimeRun = true;
    Advance(3.0);
    EXPECT_NEAR(ui->undoFreeTime, 27, 1);
    const int running = ui->undoFreeTime;
    table->Timer->PauseTimer();
    Advance(3.0);
    EXPECT_EQ(ui->undoFreeTime, running);
    table->Timer->ContinueTimer();
    Advance(2.0);
    EXPECT_LT(ui->undoFreeTime, running);

    // At 0 the badge goes and, with no Undo item owned, the price is the level cost again.
    Advance(40.0);
    EXPECT_EQ(ui->undoFreeTime, 0);
    EXPECT_FALSE(ui->UndoFree->activeSelf());
    EXPECT_EQ(ui->UndoCostText->text(), "100");
}

}  // namespace
