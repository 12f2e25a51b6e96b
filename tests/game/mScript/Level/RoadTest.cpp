/*
 * Plays whole trips between the island map and a table, using the real scenes and buttons. A test
 * sets up the player's progress, enters an island, opens a level's popup, starts the level, and
 * lets WinTheTable play it with the scripted player and press Next. The order matters: levels are
 * altered after the island exists but before the popup opens, and the table is looked up again
 * whenever it is needed because it belongs to the level scene.
 */
#include <gtest/gtest.h>

#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "platform/AdOverlay.h"
#include "tests/game/Scripts/AdsFixture.h"
#include "tests/game/mScript/Level/IslandFixture.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

// The player's road played headless: an island button, its popup, the table, the end panel and back.
class RoadTest : public IslandFixture {
  protected:
    void BeforeBoot() override { UseTestSdk(); }
    static LevelManager* Table() { return engine::GameObject::FindObjectOfType<LevelManager>(); }
    // The scene name alone is not enough: the transition must be over, the pool dealt and no card
    // still in flight before the scripted player can act. The null check on the table comes before
    // its fields are read.
    bool InLevel() const {
        LevelManager* t = Table();
        return engine::SceneManager::activeSceneName() == "level" && !transitor->LoadingScene() && t &&
               t->FlyCardCount == 0 && !t->_pool.empty() && ScriptedPlayer::Ready(*t);
    }
    // The level at `index` of the island on screen, made easy enough for the simple strategy.
    LevelInfo* Easy(int index, int stock) {
        // The LevelInfo is edited in place, so the table opened later takes the larger stock. It
        // has to be called after Enter, since it goes through the island's current area.
        LevelInfo* info = island()->CurrentAreaInfo->LevelInfos[static_cast<std::size_t>(index)].get();
        info->handCardCount = stock;
        info->DrawSpecificHand = false;
        return info;
    }
    // Returns void because the fatal assertions need it. They leave just this function, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void WinTheTable() {
        ASSERT_TRUE(RunUntil([&] { return InLevel(); }, 6000));
        ScriptedPlayer player;
        ASSERT_TRUE(player.PlayToEnd(*Table(), [] { Step(); }));
        ASSERT_TRUE(Table()->GameWon) << ::testing::PrintToString(player.moves);
        EndGamePanel* panel = Table()->EndGamePanel.get();
        ASSERT_NE(panel, nullptr);
        // The panel comes in over time, so Next is invoked once both the button and its group are
        // showing.
        ASSERT_TRUE(RunUntil(
            [&] {
                return panel->NextButton && panel->NextButton->gameObject()->activeInHierarchy() &&
                       panel->ReplayAndNext && panel->ReplayAndNext->IsVisible();
            },
            3000));
        panel->NextButton->Invoke();
    }
    // Waits for the popup to open, then gives it a further moment before a caller presses anything
    // in it.
    void OpenFromTheMap(int index) {
        island()->JumpToLevel(index);
        ASSERT_TRUE(RunUntil([&] { return island()->_levelSelectUI->IsOpen(); }, 200));
        Advance(1.0);
    }
};

TEST_F(RoadTest, AreaZerosLastLevelWonArrivesOnIslandOneByBoat) {
    Progress(0, 20);
    auto& levels = progress->playerProgresionData.areaList[0].levelProgressionDatas;
    // Levels 0 to 18 are finished with all three stars, leaving index 19, the twentieth and last
    // of the area, to be won.
    for (int i = 0; i < 19; ++i) {
        levels[i].Star = {true, true, true};
        levels[i].WinningTimes = 1;
        levels[i].TotalPlayTimes = 1;
    }
    status->CurrentFinishedLevelIndex = 19;
    status->PlayerClickLevelIndex = 18;
    status->ShownStarBox = status->ShownDailyTask = status->ShowMasterLevel = true;
    status->hasFirstRateUs = status->hasRateUs = true;
    status->CurrentMoney = 50000.0f;
    Enter(0);
    Easy(19, 60);
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMap(19));
    LevelSelectUI* popup = island()->_levelSelectUI.get();
    // Presses the first Selects button that is showing and stops there, so the level is started
    // once.
    for (const auto& b : popup->Selects)
        if (b && b->gameObject()->activeInHierarchy()) {
            b->Invoke();
            break;
        }
    ASSERT_NO_FATAL_FAILURE(WinTheTable());
    // Next: the island of area 0 again, whose chain sends the boat to the next island.
    ASSERT_TRUE(RunUntil([&] { return OnIsland() && progress->GetCurrentAreaIndex() == 1; }, 12000));
    // The arrival on the new island is itself a chain of steps, and the finished level count and
    // the character's position are read once it has ended.
    ASSERT_TRUE(RunUntil([&] { return !AreaManager::Instance->ChainRunning(); }, 4000));
    EXPECT_EQ(status->CurrentFinishedLevelIndex, 20);
    // Off the boat the character lands 12 above the first button.
    const engine::Vector3 button = island()->ButtonPosition(0);
    const engine::Vector3 at = island()->MainCharacter->transform()->position();
    EXPECT_NEAR(at.x, button.x, 0.5f);
    EXPECT_NEAR(at.y, button.y + 12.0f, 0.5f);
    EXPECT_FALSE(transitor->FromBoat);
}

TEST_F(RoadTest, ALevelPlayedThroughTheVideoRoulette) {
    Progress(1, 8);
    // The count runs across areas: 20 levels of area 0 plus 7 of area 1 make 27, so index 7 of
    // area 1 is the next one to play.
    status->CurrentFinishedLevelIndex = 27;
    status->PlayerClickLevelIndex = 7;
    status->ShownStarBox = status->ShownDailyTask = status->ShowMasterLevel = true;
    status->hasFirstRateUs = status->hasRateUs = true;
    status->FirstRandomItem = false;
    status->CurrentMoney = 50000.0f;
    Enter(1);
    // The video must be loaded before the popup's video button is used.
    ASSERT_TRUE(RunUntil([] { return AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO); }, 2000));
    LevelInfo* level = Easy(7, 120);
    level->RepeatType = RepeatType::RepeatTillWin;
    level->TutorialLevel = false;
    InventoryManager* inventory = InventoryManager::Instance;
    // ChangeItem takes a difference, so subtracting the current count leaves none: with 3 held it
    // adds -3.
    inventory->ChangeItem(ItemType::FreePlay, -inventory->GetItemCount(ItemType::FreePlay));
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMap(7));
    LevelSelectUI* popup = island()->_levelSelectUI.get();
    ASSERT_TRUE(popup->BotPlankLong->activeSelf());
    // Read before the video starts, so that the later comparison shows exactly one level cost
    // taken.
    const float coins = status->CurrentMoney;
    popup->SelectAD->Invoke();
    ASSERT_TRUE(RunUntil([] { return platform::AdOverlay::IsShowing(); }, 60));
    Advance(5.5);
    // The roulette is awaited only after the overlay has been closed, as it follows the finished
    // video.
    platform::AdOverlay::Close();
    // The first free booster of a player is chain lightning; the level is paid once.
    ASSERT_TRUE(RunUntil([&] { return popup->rouletteRunning(); }, 120));
    EXPECT_EQ(inventory->randomItem, ItemType::ChainLightning);
    EXPECT_FLOAT_EQ(status->CurrentMoney, coins - static_cast<float>(level->cost));
    ASSERT_NO_FATAL_FAILURE(WinTheTable());
    EXPECT_EQ(transitor->CurrentLevelInfo, level);
    // The booster won in the roulette was ChainLightning before the table and is gone after it.
    EXPECT_EQ(inventory->randomItem, ItemType::None);
}

}  // namespace
