/*
 * Lets a scripted player finish whole levels through the running game and checks the results it
 * leaves. Levels are reached by a fresh launch, by the debug loader, by the launch options for
 * campaign, master and Atlantis levels, or from a layout built in the test. Each test waits until
 * the scene is up and the cards are dealt, hands the table to PlayToEnd with a callback that
 * advances the game one step, then reads the win flag, records or combo state. When the long plays
 * stall, Stuck describes the table for the failure message.
 */
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Atlantis/AtlantisComboBar.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/Test/TestLevelLoader.h"
#include "mScript/TempVariable.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

// What one play of the first level leaves behind.
struct FirstLevelPlay {
    // The moves are kept in order, so two plays can be compared step by step and not just by their
    // result.
    std::vector<std::string> moves;
    StarStruct stars;
    int newStar = 0;
    bool nextUnlocked = false;
    bool finishedFirstLevel = false;
    float money = 0.0f;
};

class ScriptedPlayTest : public TableTest {
  protected:
    // A fresh player's launch, played to the end panel.
    FirstLevelPlay PlayFirstLevel() {
        // Uses EXPECT throughout, because fatal assertions cannot be used in a function that
        // returns a value. Without a table it returns the default record, which the caller's
        // expectations then reject.
        FirstLevelPlay play;
        EXPECT_TRUE(RunUntil([&] { return InScene("level") && Dealt(Table()); }, 6000));
        LevelManager* table = Table();
        if (table == nullptr) return play;
        EXPECT_EQ(table->GetCurrentLevelIndex(), 1);
        ScriptedPlayer player;
        EXPECT_TRUE(player.PlayToEnd(*table, [] { Step(); }));
        EXPECT_TRUE(table->GameWon) << ::testing::PrintToString(player.moves);
        play.moves = player.moves;
        // The end-of-level steps end on the panel, offering the next level.
        EndGamePanel* panel = table->EndGamePanel.get();
        EXPECT_NE(panel, nullptr);
        if (panel != nullptr) {
            EXPECT_TRUE(
                RunUntil([&] { return panel->ReplayAndNext && panel->ReplayAndNext->IsVisible(); }, 2000));
            EXPECT_TRUE(panel->NextButton && panel->NextButton->gameObject()->activeInHierarchy());
        }
        // The records are read after the end panel has appeared, when the end-of-level steps have
        // had their turn to write them.
        play.stars = Persistent().GetLevelProgression(0, 0).Star;
        play.newStar = TempVariable::Get("newStar", 0);
        play.nextUnlocked = !Persistent().GetLevelProgression(0, 1).Locked;
        play.finishedFirstLevel = status->FinishedFirstLevel;
        play.money = Money().GetPlayerCurrentMoney();
        return play;
    }
};

TEST_F(ScriptedPlayTest, AFreshPlayerWinsTheFirstLevelTheSameWayEveryTime) {
    const FirstLevelPlay first = PlayFirstLevel();
    EXPECT_TRUE(first.stars.LevelFinished);
    // Only bit 0 is looked at, so other bits may be set without failing this check.
    EXPECT_EQ(first.newStar & 1, 1);
    EXPECT_TRUE(first.nextUnlocked);
    EXPECT_TRUE(first.finishedFirstLevel);
    // The same seed on a fresh machine: the same moves and the same records.
    TearDown();
    // Rebuilding the fixture by hand inside the test stays balanced, because the framework's own
    // TearDown at the end then closes this second setup.
    SetUp();
    const FirstLevelPlay second = PlayFirstLevel();
    EXPECT_EQ(second.moves, first.moves);
    EXPECT_EQ(second.stars, first.stars);
    EXPECT_EQ(second.newStar, first.newStar);
    EXPECT_FLOAT_EQ(second.money, first.money);
}

TEST_F(ScriptedPlayTest, ACampaignLevelThroughTheDebugLoaderIsWonAndLost) {
    OpenIsland();
    int index = 2;
    LevelInfo* info = nullptr;
    // Takes the first level from index 2 on that is no tutorial and has layout text. A null result
    // means the campaign has run out, and the assertion below catches that.
    for (; (info = AreaInfoManager::GetLevelInfo(index)) != nullptr; ++index)
        if (!info->TutorialLevel && !info->LevelDataText.empty()) break;
    ASSERT_NE(info, nullptr);
    // The loader works on the shared LevelInfo, so the two values changed here are remembered and
    // put back at the end of the test.
    const int stock = info->handCardCount;
    const bool fixed = info->DrawSpecificHand;
    info->handCardCount = 60;  // enough turns for the simple strategy to clear it
    info->DrawSpecificHand = false;
    ASSERT_TRUE(TestLevelLoader::Instance->LoadLevel(index));
    ASSERT_TRUE(RunUntil([&] { return InScene("level") && Idle() && Dealt(Table()); }));
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayToEnd(*Table(), [] { Step(); }));
    EXPECT_TRUE(Table()->GameWon) << ::testing::PrintToString(player.moves);

    // With a single stock card the same level runs out of turns and is lost.
    info->handCardCount = 1;
    // This reference turns false once the old table is destroyed. The scene is named level before
    // and after the reload, so it is what tells the new table from the one just won.
    engine::Ref<LevelManager> won(Table());
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    ASSERT_TRUE(TestLevelLoader::Instance->LoadLevel(index));
    ASSERT_TRUE(RunUntil([&] { return !won && Idle() && Dealt(Table()); }));
    ScriptedPlayer loser;
    ASSERT_TRUE(loser.PlayToEnd(*Table(), [] { Step(); }));
    EXPECT_TRUE(Table()->GameLost);
    // A lost play finishes by pressing End Game or by closing the offer that comes before it,
    // depending on whether that offer appeared.
    EXPECT_TRUE(loser.moves.back() == "end" || loser.moves.back() == "close");
    EXPECT_TRUE(Table()->_stock.empty());
    info->handCardCount = stock;
    info->DrawSpecificHand = fixed;
    EXPECT_FALSE(TestLevelLoader::Instance->LoadLevel(100000));
    EXPECT_TRUE(log().Contains("Cannot load test level 100000 wrong index"));
}

TEST_F(ScriptedPlayTest, TheLaunchOpensTheLevelAskedFor) {
    // Set before the first step, because a player without it is taken to the first level on
    // launch.
    status->FinishedFirstLevel = true;
    TestLevelLoader::LaunchLevel = 5;
    ASSERT_TRUE(RunUntil([&] { return InScene("level") && Idle() && Dealt(Table()); }, 6000));
    EXPECT_EQ(transitor->CurrentLevelInfo, AreaInfoManager::GetLevelInfo(5));
    // The option goes back to -1 once it has been used, so it is not acted on a second time.
    EXPECT_EQ(TestLevelLoader::LaunchLevel, -1);
    // A level the campaign does not have is refused; the player stays where they are.
    TestLevelLoader::LaunchLevel = 1000000;
    Advance(1.0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "--level 1000000: not a level of the campaign"));
    EXPECT_EQ(transitor->CurrentLevelInfo, AreaInfoManager::GetLevelInfo(5));
}

}  // namespace

namespace {

// Describes a stalled table in one line: what the pointer would hit over the next card to take,
// the flags that can hold up play, and the latest moves. It is streamed into an assertion, so it
// runs only when that assertion fails.
std::string Stuck(LevelManager& t, const ScriptedPlayer& p) {
    std::string last;
    // Keeps the last eight moves: with 11 moves it starts at index 3. The size is compared first
    // because subtracting 8 from a smaller unsigned size would wrap to a huge index.
    for (std::size_t i = p.moves.size() > 8 ? p.moves.size() - 8 : 0; i < p.moves.size(); ++i)
        last += p.moves[i] + " ";
    std::string hits;
    if (Card* c = ScriptedPlayer::FindTake(t)) {
        const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(c->transform()->position());
        // Lists everything under the card's centre on screen, so an object lying over the card and
        // taking its taps shows up by name.
        for (engine::GameObject* go : engine::EventSystem::RaycastAll({at.x, at.y})) {
            std::string path;
            // Climbs to the root, putting each parent in front, which gives a path such as
            // Root/Panel/Button/ that tells apart objects sharing a name.
            for (engine::Transform* x = go->transform(); x; x = x->parent())
                path = x->gameObject()->name() + "/" + path;
            hits += path + " ; ";
        }
        hits += " card " + std::to_string(c->Index) + " type " +
                std::to_string(static_cast<int>(c->GetCardData()->GetCardType()));
        // The effect and shooting state exist on normal cards alone, so other kinds skip this
        // part.
        if (auto* n = dynamic_cast<NormalCard*>(c))
            hits += " effect " + std::to_string(static_cast<int>(n->CurrentEffectType())) + " shooting " +
                    std::to_string(n->onShooting) + " interactable " + std::to_string(c->GetInteractbable());
    }
    return hits + " control " + std::to_string(t._canBeControlled) + "/" + std::to_string(t.forceControll) +
           " moving " + std::to_string(t.hasCardMoving) + " pops " + std::to_string(t.popCardCount) +
           " undoing " + std::to_string(t.undoing) + " top " + std::to_string(t.PeekStack() != nullptr) +
           " lighting " + std::to_string(t.inLighting) + " uncovered " +
           std::to_string(t._interactableCards.size()) + " stock " + std::to_string(t._stock.size()) +
           " moves " + std::to_string(p.moves.size()) + ": " + last;
}

TEST_F(ScriptedPlayTest, TheOptionsOpenAMasterAndAnAtlantisLevelThatPlayToTheirEndsWithTheirCombos) {
    QuietIsland();
    // The master levels' tutorials were seen.
    status->hasMasterTutorial = true;
    status->hasNewMasterTutorial = true;
    TestLevelLoader::LaunchMasterLevel = 0;
    ASSERT_TRUE(RunUntil([&] { return InScene("level") && Idle() && Dealt(Table()); }, 6000));
    CloseMapTutorial();
    LevelManager* table = Table();
    ASSERT_TRUE(table->IsMasterLevel());
    MasterCombo* master = table->MasterCounter.get();
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(master->gameObject()->activeInHierarchy());
    // On a master level the ordinary counter is hidden and the master one takes its place.
    EXPECT_FALSE(table->Counter->gameObject()->activeInHierarchy());
    // The two lengths are checked as a sum, so how the 8 places are split between them is left
    // open.
    EXPECT_EQ(master->AllLength + master->StartLength, 8);
    EXPECT_EQ(master->TotalMoneyCount, table->LevelCost / 2);
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayToEnd(
        *table, [] { Step(); }, 12000))
        << Stuck(*table, player);
    EXPECT_FALSE(master->UndoStack.empty()) << "takes and turns reached the sequence";
    EXPECT_FALSE(master->TargetList.empty());

    // As the master table is destroyed this reference turns false, which keeps the wait below from
    // accepting the finished table as the new one.
    engine::Ref<LevelManager> done(table);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    TestLevelLoader::LaunchAtlantisLevel = 0;
    ASSERT_TRUE(RunUntil([&] { return !done && InScene("level") && Idle() && Dealt(Table()); }, 6000));
    CloseMapTutorial();
    // The old pointer belongs to the table that has just gone, so it must be replaced before
    // anything else is read.
    table = Table();
    ASSERT_TRUE(table->IsAtlantisLevel());
    AtlantisComboBar* bar = table->AtlantisComboBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    EXPECT_GT(bar->targetCount, 0);
    ScriptedPlayer diver;
    ASSERT_TRUE(diver.PlayToEnd(
        *table, [] { Step(); }, 12000))
        << Stuck(*table, diver);
    // Progress above zero shows that the scripted takes reached the bar, not merely that it was
    // visible.
    EXPECT_GT(bar->progressCount, 0);

    // Outside their ranges the options are refused.
    TestLevelLoader::LaunchMasterLevel = 100000;
    Advance(1.0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "--master-level 100000: not a master level"));
    TestLevelLoader::LaunchAtlantisLevel = 3400;
    Advance(1.0);
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "--atlantis-level 3400: not a level of the Atlantis track"));
}

TEST_F(ScriptedPlayTest, ALevelWithReedsSandWaterAndSpecialCardsIsWon) {
    // The table's own rules only: the screen's booster tutorials would wait for taps of their own.
    UseBareScreen();
    LayoutCard water = At(2, 620, 300, 1, {}, 7, "h", "w");
    LayoutCard sand = At(4, 900, 300, 1, {}, 1, "c", "d");
    std::vector<StockCard> stock{{"n", 4, "c"}, {"l", 1, "c"}, {"pr", 1, "c"}, {"f", 1, "c"}, {"pb", 1, "c"}};
    // Ranks run 1 to 13 and start over while the suits alternate: i = 0 gives 1 of s and i = 13
    // gives 1 of d. With the five cards above, the stock holds 45.
    for (int i = 0; i < 40; ++i)
        stock.push_back({"n", i % 13 + 1, i % 2 ? "d" : "s"});
    // Cards 3 and 5 start with a 0 flag and name cards 2 and 4, the water and sand cards, in their
    // lists. The win therefore depends on those two special cards being dealt with.
    auto level = Level({At(0, 200, 300, 1, {}, 5, "c", "r"), At(1, 400, 300, 1, {}, 6, "s", "dr"), water,
                        At(3, 620, 380, 0, {2}, 10, "d"), sand, At(5, 900, 380, 0, {4}, 12, "s")},
                       stock, 20, 45);
    LevelManager* table = Open(level);
    ASSERT_NE(table, nullptr);
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayToEnd(
        *table, [] { Step(); }, 12000))
        << Stuck(*table, player);
    EXPECT_TRUE(table->GameWon) << ::testing::PrintToString(player.moves);
    // A win alone would not show that the sand rule ran, so its flag is checked separately.
    EXPECT_TRUE(table->HasUnlockSandCard);
}

}  // namespace
