/*
 * Plays the boosters, the card case and the totem on small fixed layouts in the level scene, and
 * checks which cards leave the table, what lies on the waste and whether earlier moves can still
 * be undone. A test builds its level, gets a dealt table from Open, starts an effect through
 * LevelManager and runs frames until a state or an event shows that it has ended. Open returns
 * null when the deal never settles, so the tests stop there before touching the table.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/Level/ChainLightningSkill.h"
#include "mScript/Statistic/StatReporter.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

// Special cards, boosters, the card case and the totem on the real level screen.
class SpecialCardsTest : public TableTest {
  protected:
    // A taken card can still be found by its id, so its position decides too and not the pointer
    // alone.
    static bool OnTable(LevelManager* table, int id) {
        Card* card = table->getPoolCard(id);
        return card != nullptr && card->CardPosition == CardPositionInLevel::POOL;
    }
    static bool Uncovered(LevelManager* table, int id) {
        return std::find(table->_interactableCards.begin(), table->_interactableCards.end(), id) !=
               table->_interactableCards.end();
    }
    // Fixed stocks of fours and sixes: every card turned fits a five.
    static std::vector<StockCard> FoursAndSixes(int n) {
        std::vector<StockCard> stock;
        for (int i = 0; i < n; ++i)
            stock.push_back({"n", i % 2 ? 6 : 4, i % 2 ? "d" : "c"});
        return stock;
    }
    static LayoutCard Typed(LayoutCard c, bool water) {
        c.water = water;
        return c;
    }
};

TEST_F(SpecialCardsTest, LightningTakesOneCardPerStrikeWhileTheTimerWaitsAndEndsWhenNoneIsLeft) {
    // Three uncovered cards; card 3 lies under card 0 and is uncovered by its strike.
    LevelManager* table = Open(Level({At(0, 300, 300, 1, {}, 2, "c"), At(1, 520, 300, 1, {}, 7, "h"),
                                      At(2, 740, 300, 1, {}, 11, "s"), At(3, 300, 380, 0, {0}, 9, "d")},
                                     FoursAndSixes(4)));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->ChainLightningSkill.get(), nullptr);
    // Five strikes against four cards: the run has to end for want of cards, with one strike left
    // over.
    EXPECT_EQ(table->ChainLightningSkill->HitTimes, 5);
    Tap(table->_stock.back().get());  // something to take back
    ASSERT_GT(table->CommandListsCout(), 0);
    bool finished = false;
    table->OnItemFinishEvent.Add(
        table, [&finished](ItemType t) { finished = finished || t == ItemType::ChainLightning; });
    // No frame is stepped between this call and the three checks below, so the call itself must
    // set the flags and stop the timer.
    table->HandleItemUse(ItemType::ChainLightning);
    EXPECT_TRUE(table->inLighting);
    EXPECT_TRUE(table->Timer->pasueForLighting);
    EXPECT_FALSE(table->CanBeControlled()) << "from the banner on";
    ASSERT_TRUE(RunUntil([&] { return finished; }, 1200));
    EXPECT_EQ(table->CommandListsCout(), 0) << "nothing before the lightning can be taken back";
    // Card 3 was covered when the run began, so its going shows that targets are picked anew as
    // cards are uncovered.
    for (int id : {0, 1, 2, 3})
        EXPECT_FALSE(OnTable(table, id)) << id;
    EXPECT_FALSE(table->inLighting);
    EXPECT_FALSE(table->Timer->pasueForLighting);
}

TEST_F(SpecialCardsTest, AStrikeOnTheUnlockSandCardDoesNotCount) {
    // The unlock-sand card is the only uncovered card; the normal card under it comes next.
    LayoutCard sand = At(0, 400, 300, 1, {}, 1, "c", "d");
    // Card 2 names card 0 as its cover too, though it lies 400 units to the right, so that the
    // sand card starts as the only target.
    LevelManager* table = Open(
        Level({sand, At(1, 400, 380, 0, {0}, 8, "h"), At(2, 800, 300, 0, {0}, 12, "s")}, FoursAndSixes(4)));
    ASSERT_NE(table, nullptr);
    // With one strike to spend, cards 0 and 1 can both go only if the strike on card 0 was free.
    table->ChainLightningSkill->HitTimes = 1;
    bool finished = false;
    table->OnItemFinishEvent.Add(
        table, [&finished](ItemType t) { finished = finished || t == ItemType::ChainLightning; });
    table->CastChainLightningSkill(true);
    ASSERT_TRUE(RunUntil([&] { return finished; }, 1200));
    EXPECT_FALSE(OnTable(table, 0));
    EXPECT_FALSE(OnTable(table, 1)) << "the one counted strike took the card the sand had covered";
    EXPECT_TRUE(table->HasUnlockSandCard);
    EXPECT_TRUE(table->ClearedStone);
}

TEST_F(SpecialCardsTest, PopAllRedTakesTheRedCardsUncoveredWhenItBeganOnly) {
    // A red card on a red card, a black card, a red card alone.
    LevelManager* table = Open(Level({At(0, 300, 300, 1, {}, 2, "h"), At(1, 300, 380, 0, {0}, 7, "d"),
                                      At(2, 540, 300, 1, {}, 11, "s"), At(3, 780, 300, 1, {}, 4, "d")},
                                     FoursAndSixes(4)));
    ASSERT_NE(table, nullptr);
    table->UseSpecialCard(CardType::POPRED, nullptr);
    // Control is gone as soon as the call returns. RunUntil tests before it steps, so without this
    // the wait below could pass on the state from before the effect.
    EXPECT_FALSE(table->CanBeControlled());
    ASSERT_TRUE(RunUntil([&] { return table->CanBeControlled() && table->popCardCount == 0; }, 1200));
    EXPECT_FALSE(OnTable(table, 0));
    EXPECT_FALSE(OnTable(table, 3));
    // Card 1 is a seven of diamonds, as red as the two that go; only being covered at the start
    // saves it.
    EXPECT_TRUE(OnTable(table, 1)) << "uncovered by the effect itself";
    EXPECT_TRUE(Uncovered(table, 1));
    EXPECT_TRUE(OnTable(table, 2)) << "black";
    EXPECT_EQ(table->CommandListsCout(), 0);
}

TEST_F(SpecialCardsTest, DeepReedsTakeTwoShotsEachPayingAComboStepAndAThirdTapTakesTheCard) {
    LevelManager* table = Open(
        Level({At(0, 400, 300, 1, {}, 5, "c", "dr"), At(1, 800, 300, 1, {}, 12, "h")}, FoursAndSixes(6)));
    ASSERT_NE(table, nullptr);
    NormalCard* reeds = Normal(table, 0);
    const int combo = table->Counter->CurrentComboComboCount();
    Card* bullet = table->PeekStack();
    // Uses the table's click handler rather than Tap, since Tap stops waiting once the table is
    // ready and does not look at onShooting. A failed assertion in here leaves only the lambda,
    // and the test body goes on.
    auto shoot = [&] {
        table->HandleClickInPool(reeds, false);
        ASSERT_TRUE(RunUntil([&] { return ScriptedPlayer::Ready(*table) && !reeds->onShooting; }, 400));
    };
    shoot();
    EXPECT_EQ(reeds->CurrentEffectType(), CardEffectType::REEDS);
    EXPECT_TRUE(OnTable(table, 0));
    EXPECT_NE(table->PeekStack(), bullet) << "the shot card left the waste, the stock refilled it";
    EXPECT_EQ(table->Counter->CurrentComboComboCount(), combo + 1);
    EXPECT_EQ(table->CommandListsCout(), 0);
    shoot();
    EXPECT_EQ(reeds->CurrentEffectType(), CardEffectType::NONE);
    EXPECT_EQ(table->Counter->CurrentComboComboCount(), combo + 2);
    Tap(reeds);
    EXPECT_FALSE(OnTable(table, 0));
}

TEST_F(SpecialCardsTest, ASecondShotWhileTheFirstFliesTakesTheDeepLayerAtOnce) {
    LevelManager* table = Open(
        Level({At(0, 400, 300, 1, {}, 5, "c", "dr"), At(1, 800, 300, 1, {}, 12, "h")}, FoursAndSixes(6)));
    ASSERT_NE(table, nullptr);
    NormalCard* reeds = Normal(table, 0);
    const int combo = table->Counter->CurrentComboComboCount();
    // Tap would run frames until the table is ready again, and the first shot could land before
    // the second is fired.
    table->HandleClickInPool(reeds, false);
    // The refilled waste card has landed while the first shot still flies.
    ASSERT_TRUE(RunUntil([&] { return table->PeekStack() != nullptr; }, 100));
    // The case under test exists only while this holds; after a landing, the second shot would be
    // an ordinary one with its own combo step.
    ASSERT_TRUE(reeds->onShooting);
    table->HandleClickInPool(reeds, false);
    EXPECT_EQ(reeds->CurrentEffectType(), CardEffectType::REEDS) << "downgraded before any shot lands";
    ASSERT_TRUE(RunUntil([&] { return !table->hasCardMoving && !reeds->onShooting; }, 400));
    EXPECT_EQ(reeds->CurrentEffectType(), CardEffectType::NONE);
    // Spaced shots pay two steps, as in the test above. Here the deep layer is gone before any
    // arrival and the last one goes on arrival, so two shots pay one step between them.
    EXPECT_EQ(table->Counter->CurrentComboComboCount(), combo + 1) << "the second shot found no reeds";
    EXPECT_TRUE(OnTable(table, 0));
}

TEST_F(SpecialCardsTest, TheAxeArmsItselfAndStrikesTheFirstReedCardUncoveredLater) {
    // Reeds under card 0; nothing with reeds is uncovered yet.
    LevelManager* table = Open(Level({At(0, 400, 300, 1, {}, 5, "c"), At(1, 400, 380, 0, {0}, 9, "h", "r"),
                                      At(2, 800, 300, 1, {}, 12, "s")},
                                     FoursAndSixes(4)));
    ASSERT_NE(table, nullptr);
    table->HandleItemUse(ItemType::Axe);
    EXPECT_TRUE(table->ItemUsage.StrongWindOn);
    // Three seconds give a wrong strike time to show, as the reeds on card 1 are still covered.
    Advance(3.0);
    EXPECT_EQ(table->axeHits, 0);
    Tap(table->getPoolCard(0));
    ASSERT_TRUE(RunUntil([&] { return table->axeHits == 1 && table->CanBeControlled(); }, 800));
    Advance(2.0);
    EXPECT_EQ(Normal(table, 1)->CurrentEffectType(), CardEffectType::NONE);
    EXPECT_TRUE(OnTable(table, 1));
    EXPECT_EQ(StatReporter::Instance->currentFinishStat.UsedItemDic["Axe"], 1);
}

TEST_F(SpecialCardsTest, SunshineCountsEveryWaterCardStillOnTheTableAsOneCover) {
    // Card 2 is locked by the water of cards 0 and 1.
    LayoutCard locked = At(2, 520, 380, 0, {0, 1}, 9, "h");
    locked.water = true;
    LevelManager* table =
        Open(Level({At(0, 400, 300, 1, {}, 5, "c", "w"), At(1, 640, 300, 1, {}, 7, "s", "w"), locked,
                    At(3, 900, 300, 1, {}, 12, "d")},
                   FoursAndSixes(4)));
    ASSERT_NE(table, nullptr);
    NormalCard* card = Normal(table, 2);
    ASSERT_TRUE(card->waterLocked);
    ASSERT_EQ(table->_cardsCoverDict[2], 2);
    table->HandleItemUse(ItemType::Sunshine);
    ASSERT_TRUE(RunUntil([&] { return !card->waterLocked; }, 800));
    RunUntil([&] { return table->CanBeControlled(); }, 200);
    // No card is tapped in this test, so the fall from 2 to 0 is the booster's work alone.
    EXPECT_EQ(table->_cardsCoverDict[2], 0);
    EXPECT_TRUE(Uncovered(table, 2));
    EXPECT_TRUE(card->FaceUp);
}

TEST_F(SpecialCardsTest, ThePhotoscopeFollowsEveryTake) {
    // Card 2 lies under cards 0 and 1; card 3 under card 2.
    LevelManager* table = Open(Level({At(0, 400, 300, 1, {}, 5, "c"), At(1, 560, 300, 1, {}, 9, "s"),
                                      At(2, 480, 380, 0, {0, 1}, 8, "h"), At(3, 480, 460, 0, {2}, 2, "d")},
                                     FoursAndSixes(4)));
    ASSERT_NE(table, nullptr);
    table->HandleItemUse(ItemType::Photoscope);
    ASSERT_TRUE(RunUntil([&] { return table->isShowPhotoscope; }, 800));
    auto has = [](const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    EXPECT_TRUE(has(table->transparencyCards, 0));
    EXPECT_TRUE(has(table->transparencyCards, 1));
    EXPECT_TRUE(has(table->backCards, 2)) << "covered by uncovered cards only";
    // Card 3 lies a layer deeper: its one cover, card 2, is itself covered.
    EXPECT_FALSE(has(table->backCards, 3));
    Tap(table->getPoolCard(0));
    EXPECT_FALSE(has(table->transparencyCards, 0)) << "taken";
    // One of its two covers is gone, but card 1 still lies on card 2 and is itself uncovered, so
    // card 2 stays listed.
    EXPECT_TRUE(has(table->backCards, 2));
}

TEST_F(SpecialCardsTest, TheCardCaseStoresSwapsAndRefusesWhileACardMoves) {
    LevelManager* table =
        Open(Level({At(0, 400, 300, 1, {}, 12, "c"), At(1, 800, 300, 1, {}, 12, "h")}, FoursAndSixes(6)));
    ASSERT_NE(table, nullptr);
    Card* first = table->PeekStack();
    // Set by hand to play a card in flight, and cleared again below so that the next call is
    // accepted.
    table->hasCardMoving = true;
    table->CardCase();
    EXPECT_EQ(table->CardCaseTemp.get(), nullptr) << "refused while a card flies";
    table->hasCardMoving = false;
    table->CardCase();
    ASSERT_TRUE(RunUntil([&] { return !table->CardCasing; }, 200));
    EXPECT_EQ(table->CardCaseTemp.get(), first);
    EXPECT_EQ(first->CardPosition, CardPositionInLevel::CARDCASE);
    Card* second = table->PeekStack();
    ASSERT_NE(second, nullptr) << "the next stock card came onto the waste";
    EXPECT_NE(second, first);
    // A swap asked for while the refilled card still moves would be refused like the first call,
    // so the table has to settle first.
    RunUntil([&] { return ScriptedPlayer::Ready(*table); }, 200);
    table->CardCase();
    ASSERT_TRUE(RunUntil([&] { return !table->CardCasing; }, 200));
    EXPECT_EQ(table->PeekStack(), first) << "the stored card is the waste's top";
    EXPECT_EQ(table->CardCaseTemp.get(), second);
    // Neither storing nor swapping leaves a command, so there is nothing here for an undo to
    // reverse.
    EXPECT_EQ(table->CommandListsCout(), 0);
    table->inLighting = true;
    table->CardCase();
    EXPECT_FALSE(table->CardCasing);
    EXPECT_EQ(table->CardCaseTemp.get(), second);
}

TEST_F(SpecialCardsTest, ATotemShotFillsTheSlotAndAnEmptyWasteShootsNothing) {
    LevelManager* table =
        Open(Level({At(0, 400, 300, 1, {}, 12, "c"), At(1, 800, 300, 1, {}, 12, "h")}, FoursAndSixes(3)));
    ASSERT_NE(table, nullptr);
    TotemButton* totem = table->totemButton.get();
    ASSERT_NE(totem, nullptr);
    totem->SetStyle(0.0f, 1.0f, 0, 1);
    Card* bullet = table->PeekStack();
    table->HandleTotem(0);
    EXPECT_NE(table->PeekStack(), bullet);
    EXPECT_EQ(table->CommandListsCout(), 0);
    ASSERT_FALSE(totem->isCompletes.empty());
    EXPECT_FALSE(totem->isCompletes[0]) << "marked when the shot arrives";
    Advance(1.5);
    EXPECT_TRUE(totem->isCompletes[0]);
    EXPECT_EQ(bullet->CardPosition, CardPositionInLevel::NOWHERE);
    // Nothing on the waste: nothing happens.
    while (!table->_stack.empty())
        table->_stack.pop_back();
    // The stock goes too, so that no card can come from it to serve as a bullet.
    table->_stock.clear();
    table->HandleTotem(1);
    // The size is tested first because the list may hold just one slot; a missing slot 1 counts as
    // not filled.
    EXPECT_FALSE(totem->isCompletes.size() > 1 && totem->isCompletes[1]);
}

TEST_F(SpecialCardsTest, TheWildCardBoosterPutsAWildCardOnTheWasteThatCannotBeTakenBack) {
    LevelManager* table =
        Open(Level({At(0, 400, 300, 1, {}, 12, "c"), At(1, 800, 300, 1, {}, 12, "h")}, FoursAndSixes(4)));
    ASSERT_NE(table, nullptr);
    // Turning a stock card leaves a command to undo, so the zero count below shows that the
    // booster cleared the list.
    Tap(table->_stock.back().get());
    const int wilds = status->UseWildCount;
    table->HandleItemUse(ItemType::WildCard);
    Card* top = table->PeekStack();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetCardData()->GetCardType(), CardType::WILD);
    EXPECT_TRUE(table->hasCardMoving);
    EXPECT_EQ(table->CommandListsCout(), 0);
    EXPECT_EQ(status->UseWildCount, wilds + 1);
    ASSERT_TRUE(RunUntil([&] { return !table->hasCardMoving; }, 200));
    // A queen fits neither a four nor a six, so only the wild card can explain this take.
    Tap(table->getPoolCard(0));
    EXPECT_FALSE(OnTable(table, 0)) << "a wild card fits any card";
}

}  // namespace
