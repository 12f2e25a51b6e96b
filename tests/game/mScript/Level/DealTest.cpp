/*
 * Deals tables from made-up layouts and checks which cards come out: no repeats, help that follows
 * the player's record, no special card first, and nothing at all without a usable level. The
 * spread layouts carry no faces, so what lands on the table is decided by the deal. Values in
 * status and in the level have to be set before Open, which runs the deal with them.
 */
#include <gtest/gtest.h>

#include <set>

#include "mScript/Card/SpecialCards/SpecialCard.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

class DealTest : public TableTest {
  protected:
    // n uncovered cards in rows; their faces come from the deck.
    static std::vector<LayoutCard> Spread(int n) {
        // Eleven cards to a row, 85 apart, with rows 90 apart. Card 12 goes to x = 90 + 85 = 175
        // and y = 120 + 90 = 210, the second place in the second row.
        std::vector<LayoutCard> cards;
        for (int i = 0; i < n; ++i)
            cards.push_back(At(i, 90.0f + 85.0f * static_cast<float>(i % 11),
                               120.0f + 90.0f * static_cast<float>(i / 11), static_cast<float>(i % 7), {}, 0,
                               ""));
        return cards;
    }
    static std::shared_ptr<LevelInfo> RandomDeal(int n, int stock) {
        auto level = Level(Spread(n), {}, 20, stock);
        level->DrawSpecificPool = false;
        return level;
    }
};

struct RunCase {
    int len;
    float share;
    int cards;
};

class RunDealTest : public DealTest, public ::testing::WithParamInterface<RunCase> {
  protected:
    // Every dealt card is its own object and, within one deck, its own face.
    static void ExpectNoRepeat(LevelManager* table, int dealt) {
        const std::vector<Card*> cards = DealtCards(table);
        EXPECT_EQ(cards.size(), static_cast<std::size_t>(dealt));
        EXPECT_EQ(std::set<Card*>(cards.begin(), cards.end()).size(), cards.size())
            << "a card object dealt twice";
        std::set<std::pair<int, int>> faces;
        int normals = 0;
        for (Card* card : cards) {
            if (auto* n = dynamic_cast<NormalCard*>(card)) {
                ++normals;
                faces.insert({static_cast<int>(n->CardData.Suit), static_cast<int>(n->CardData.Rank)});
            }
        }
        // Up to 52 normal cards fit one deck, so each pair of suit and rank must be new. The case
        // with 28 cards deals 38 with its stock and is checked; with more than 52 normal cards
        // faces have to repeat, and just the object check above applies.
        if (normals <= 52) {
            EXPECT_EQ(faces.size(), static_cast<std::size_t>(normals)) << "a face dealt twice from one deck";
        }
    }
    LevelManager* Deal(const RunCase& c) {
        // Keeps the length and share set here. DifficultyTest leaves the flag alone, and there
        // opening the table works out both values itself.
        status->ControlParameters = true;
        status->SubSequenceLength = c.len;
        status->RandomCardPercentage = c.share;
        return Open(RandomDeal(c.cards, 10));
    }
};

TEST_P(RunDealTest, NoCardComesTwice) {
    const RunCase& c = GetParam();
    LevelManager* table = Deal(c);
    ASSERT_NE(table, nullptr);
    ExpectNoRepeat(table, c.cards + 10);
}

// Taking every card back and dealing again starts the runs afresh: nothing of the first deal's
// write-back is left to be written a second time.
TEST_P(RunDealTest, ADealAfterTakingTheCardsBackRepeatsNoCard) {
    const RunCase& c = GetParam();
    LevelManager* table = Deal(c);
    ASSERT_NE(table, nullptr);
    for (int round = 0; round < 3; ++round) {
        table->Restart();
        ASSERT_TRUE(RunUntil([&] { return Dealt(table); })) << "round " << round;
        ExpectNoRepeat(table, c.cards + 10);
    }
}

// Whole runs are what fits in a 52-card deck: length 5 gives 10 runs or 50 cards with two left
// over, length 4 gives 13 runs with none.
INSTANTIATE_TEST_SUITE_P(Shares, RunDealTest,
                         ::testing::Values(RunCase{3, 0.25f, 3},    // no position rounds out random
                                           RunCase{3, 0.25f, 7},    // one single random position
                                           RunCase{3, 0.5f, 20},    // random blocks and singles
                                           RunCase{5, 0.2f, 28},    // the score table's hardest help
                                           RunCase{3, 0.0f, 12},    // every card kept
                                           RunCase{5, 0.25f, 52},   // two cards past the runs' 50
                                           RunCase{4, 0.5f, 52}));  // the runs' 52 exactly

struct HelpCase {
    int userType;
    int score;
    float probability;
    bool rich;
    int length;
    float share;
    const char* line;
};

class DifficultyTest : public DealTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(DifficultyTest, TheHelpFollowsThePlayersRecord) {
    const HelpCase& c = GetParam();
    status->UserType = c.userType;
    status->NewUserScore = c.score;
    status->SubSequenceProbability = c.probability;
    auto level = RandomDeal(8, 5);
    if (c.rich) {
        level->levelIndex = 120;
        status->CurrentMoney = 200000.0f;
    }
    LevelManager* table = Open(level);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(status->SubSequenceLength, c.length);
    EXPECT_FLOAT_EQ(status->RandomCardPercentage, c.share);
    EXPECT_TRUE(log().Contains(c.line)) << c.line;
}

// For user type 2 the score decides: 49 gets no help, while 50, 75 and 100 start levels 1, 2 and
// 3. The rich rows expect other values at the same score, as at 50, where the length drops from 5
// to 4. For types 0 and 1 the probability decides, 1 for help and 0 for none, though the score is
// 50 in both.
INSTANTIATE_TEST_SUITE_P(
    Players, DifficultyTest,
    ::testing::Values(
        HelpCase{2, 49, 0.5f, false, 1, 1.0f, "未进入难度调整，当前分数：49 长度：1 随机卡占比：1"},
        HelpCase{2, 50, 0.5f, false, 5, 0.75f, "进入难度调整，当前分数：50 难度等级：1"},
        HelpCase{2, 74, 0.5f, false, 5, 0.75f, "进入难度调整，当前分数：74 难度等级：1"},
        HelpCase{2, 75, 0.5f, false, 4, 0.25f, "进入难度调整，当前分数：75 难度等级：2"},
        HelpCase{2, 100, 0.5f, false, 5, 0.2f, "进入难度调整，当前分数：100 难度等级：3"},
        HelpCase{2, 50, 0.5f, true, 4, 0.75f, "难度等级：1"},
        HelpCase{2, 75, 0.5f, true, 4, 0.5f, "难度等级：2"},
        HelpCase{2, 100, 0.5f, true, 4, 0.25f, "难度等级：3"},
        HelpCase{0, 50, 1.0f, false, 3, 0.25f, "进入难度调整，概率：1 长度：3 随机卡占比：0.25"},
        HelpCase{1, 50, 0.0f, false, 1, 1.0f, "未进入难度调整，概率：0 长度：1 随机卡占比：1"}));

TEST_F(DealTest, StockSpecialsNeverComeFirst) {
    auto level = RandomDeal(4, 6);
    level->TotalSpecialCardCount = 10;
    level->SpecialChanceTier2 = 1.0f;  // a first try uses the second tier
    level->WildWeight = 100.0f;
    LevelManager* table = Open(level);
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->ChanceOfGettingSpecialCard, 1.0f);
    EXPECT_NE(dynamic_cast<NormalCard*>(table->PeekStack()), nullptr) << "the first card turned is normal";
    // One of the six stock cards has been turned, leaving 5, and the limit of special cards comes
    // to those 5 and not to the 10 the level allows.
    ASSERT_EQ(table->GetStockCount(), 5);
    for (const auto& ref : table->_stock) {
        auto* special = dynamic_cast<SpecialCard*>(ref.get());
        ASSERT_NE(special, nullptr);
        EXPECT_EQ(special->GetCardType(), CardType::WILD);
        EXPECT_FALSE(special->FaceUp);
    }
    EXPECT_EQ(table->_maxSpecialcardCount, 5);
}

TEST_F(DealTest, ALevelWithoutALayoutOrWithoutALevelDealsNothing) {
    auto empty = RandomDeal(4, 5);
    empty->LevelDataText.clear();
    OpenIsland();
    // LoadLevel takes a bare pointer, so the fixture's list keeps the level alive after the local
    // pointer is gone.
    levels.push_back(empty);
    transitor->LoadLevel(empty.get(), 0, false);
    ASSERT_TRUE(RunUntil([&] { return InScene("level") && Idle(); }));
    Advance(3.0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Empty level data"));
    LevelManager* table = Table();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->_pool.empty());
    EXPECT_FALSE(table->CanBeControlled());

    // This reference turns null when the old table is destroyed, which is how the wait below tells
    // the new scene's table from the old one.
    engine::Ref<LevelManager> first(table);
    transitor->LoadLevel(nullptr, 0, false);
    ASSERT_TRUE(RunUntil([&] { return !first && Table() != nullptr && Idle(); }));
    Advance(2.0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "No current level"));
    EXPECT_TRUE(Table()->_pool.empty());
}

}  // namespace
