/*
 * Opens levels under different saved progress, level numbers and offer times, and checks what the
 * table has settled by the time it takes input: card chances, deal, cost, sale flags and the
 * element beside the table. The player's state and the level's fields are set before the level
 * loads, because the start itself reads them. Two parameterised suites each run one test over a
 * list of cases.
 */
#include <gtest/gtest.h>

#include "engine/util/Clock.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

class StartTest : public TableTest {
  protected:
    // Five, six and seven of hearts, 200 units apart and all uncovered; their ids 0 to 2 follow
    // the ranks.
    static std::vector<LayoutCard> Row() {
        std::vector<LayoutCard> cards;
        for (int i = 0; i < 3; ++i)
            cards.push_back(At(i, 300.0f + 200.0f * static_cast<float>(i), 300, 1, {}, 5 + i, "h"));
        return cards;
    }
    static std::vector<StockCard> Stock() { return {{"n", 4, "c"}, {"n", 9, "c"}, {"n", 9, "d"}}; }
};

TEST_F(StartTest, EachTryTakesTheNextSpecialCardTier) {
    auto level = Level(Row(), Stock());
    level->SpecialChanceTier1 = 0.1f;
    level->SpecialChanceTier2 = 0.2f;
    level->SpecialChanceTier3 = 0.3f;
    level->SpecialChanceTier4 = 0.4f;
    std::vector<float> chances;
    for (int i = 0; i < 4; ++i) {
        // The same level is loaded again each round, and each load counts as a try. The first one
        // already reads the second tier, and the fourth stays on the last: 0.2, 0.3, 0.4, 0.4.
        LevelManager* table = Open(level);
        ASSERT_NE(table, nullptr);
        chances.push_back(table->ChanceOfGettingSpecialCard);
    }
    EXPECT_EQ(chances, (std::vector<float>{0.2f, 0.3f, 0.4f, 0.4f}));
}

struct RepeatCase {
    RepeatType repeat;
    int index;
    bool showSkillGuide;
    bool won;       // the level was won before this try
    bool tried;     // and tried
    bool ownCards;  // the layout's own cards are dealt
};

class RepeatTest : public StartTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTest, TheLevelsOwnDealIsForItsFirstTries) {
    const RepeatCase& c = GetParam();
    status->ShowSkillGuide = c.showSkillGuide;
    auto level = Level(Row(), Stock(), c.index);
    level->RepeatType = c.repeat;
    // The island is opened here and not left to Open, so that the record can be written between
    // the launch and the level's start.
    OpenIsland();
    LevelProgressionData& record = Persistent().GetLevelProgression(0, 0);
    record.WinningTimes = c.won ? 1 : 0;
    record.TryingTimes = c.tried ? 1 : 0;
    LevelManager* table = Open(level);
    ASSERT_NE(table, nullptr);
    // RankOf counts from zero, so the layout's five and six read as 4 and 5. When ownCards is
    // false, one differing card is enough.
    EXPECT_EQ(RankOf(table->getPoolCard(0)) == 4 && RankOf(table->getPoolCard(1)) == 5, c.ownCards)
        << static_cast<int>(c.repeat) << " level " << c.index;
}

// The last two cases differ only in the skill guide: with it off, level 18 loses its own deal even
// on an untried, unwon record.
INSTANTIATE_TEST_SUITE_P(
    Tries, RepeatTest,
    ::testing::Values(RepeatCase{RepeatType::RepeatTillFinish, 20, true, false, false, true},
                      RepeatCase{RepeatType::RepeatTillFinish, 20, true, false, true, false},
                      RepeatCase{RepeatType::RepeatTillWin, 20, true, false, true, true},
                      RepeatCase{RepeatType::RepeatTillWin, 20, true, true, true, false},
                      RepeatCase{RepeatType::RepeatTillWin, 18, false, false, false, false},
                      RepeatCase{RepeatType::RepeatTillWin, 18, true, false, false, true}));

TEST_F(StartTest, AMasterLevelCostsByTheCampaignsProgress) {
    auto level = Level(Row(), Stock());
    OpenIsland();
    for (int finished : {60, 61}) {
        status->CurrentFinishedLevelIndex = finished;
        // LoadLevel takes a raw pointer, so the fixture's list keeps the level alive beyond this
        // test's body.
        levels.push_back(level);
        transitor->LoadLevel(level.get(), 1, true);
        ASSERT_TRUE(RunUntil([&] { return InScene("level") && Idle() && Dealt(Table()); }));
        EXPECT_EQ(Table()->LevelCost, finished <= 60 ? 1000 : 2000);
        EXPECT_FALSE(Table()->Counter->gameObject()->activeSelf());
    }
}

TEST_F(StartTest, OnlyTheFirstWelfareOfferApplies) {
    const engine::DateTime now = engine::Clock::Now();
    status->DiscountWildStartTime = now.AddTicks(-engine::TimeSpan::TicksPerHour);
    status->AddCardVideoStartTime = now.AddTicks(-engine::TimeSpan::TicksPerHour);
    status->DiscountLightningStartTime = now.AddTicks(-9 * engine::TimeSpan::TicksPerHour);
    LevelManager* table = Open(Level(Row(), Stock()));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->WildSale);
    EXPECT_FALSE(table->LightningSale) << "started more than eight hours ago";
    // Began at the same moment as the wild card discount, yet stays off: the wild card offer comes
    // first and shuts it out.
    EXPECT_FALSE(table->addCardVideoSale);
    EXPECT_FALSE(table->Add5CardSamePrice);
}

struct SideCase {
    int index;
    float layoutX;  // where the table's one card lies
    bool cardCase, totem;
};

class SideTest : public StartTest, public ::testing::WithParamInterface<SideCase> {
  protected:
    void SetUp() override {
        StartTest::SetUp();
        UseBareScreen();
    }
};

TEST_P(SideTest, CardCaseOrTotemByLevelAndRoomOnTheLeft) {
    const SideCase& c = GetParam();
    auto level = Level({At(0, c.layoutX, 300, 1, {}, 5, "h")}, Stock(), c.index);
    LevelManager* table = Open(level);
    ASSERT_NE(table, nullptr);
    LevelUIManager* ui = table->LvlUIManager.get();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->CardCaseElement->IsVisible(), c.cardCase) << c.index << " at " << c.layoutX;
    EXPECT_EQ(ui->TotemElement->IsVisible(), c.totem) << c.index << " at " << c.layoutX;
    if (!c.totem) return;
    // The same suits on every play of the level.
    const std::vector<int> suits = table->totemButton->cardSuits;
    // Without this, two empty lists would compare equal below and prove nothing.
    ASSERT_EQ(suits.size(), 4u);
    LevelManager* again = Open(level);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->totemButton->cardSuits, suits);
}

// The layout is 1028 wide, so 514 is its middle. At level 250 a middle card leaves room for the
// totem, while one at -100 takes that room and the card case is shown instead.
INSTANTIATE_TEST_SUITE_P(Levels, SideTest,
                         ::testing::Values(SideCase{40, 514, false, false}, SideCase{150, 514, true, false},
                                           SideCase{250, 514, false, true},
                                           SideCase{250, -100, true, false}));

}  // namespace
