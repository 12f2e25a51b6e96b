#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableRules.h"

namespace {

using Move = TableRules::Move;

// A layout card: its type, rank and suit, and the ids of the cards lying on it.
struct T {
    std::string type;
    int rank;
    std::string suit;
    std::vector<int32_t> covers = {};
    int waterLocked = -1;
    int sandLocked = -1;
};

TableRules::Deal DealOf(const std::vector<T>& table, const std::vector<HandCardData>& stock) {
    LevelData layout;
    for (std::size_t i = 0; i < table.size(); ++i) {
        CardLevelData c;
        c.id = static_cast<int32_t>(i);
        c.type = table[i].type;
        c.rank = table[i].rank;
        c.suit = table[i].suit;
        c.covers = table[i].covers.empty() ? std::vector<int32_t>{-1} : table[i].covers;
        c.waterLocked = table[i].waterLocked;
        c.sandLocked = table[i].sandLocked;
        layout.config.cards.push_back(c);
    }
    HandLevelData hand;
    hand.HandCards = stock;
    return TableRules::FromLevel(layout, hand);
}

HandCardData N(int rank, const char* suit = "c") {
    return {"n", rank, suit};
}

// Plays the moves, each of which must be allowed when it is made.
void Play(TableRules& t, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        const auto allowed = t.Moves();
        ASSERT_NE(std::find(allowed.begin(), allowed.end(), m), allowed.end()) << "move " << m.card;
        t.Apply(m);
    }
}

bool Allowed(const TableRules& t, int card) {
    const auto moves = t.Moves();
    return std::find(moves.begin(), moves.end(), Move{card}) != moves.end();
}

TEST(TableRules, NeighbouringRanksMatchAndKingAndAceAreNeighbours) {
    struct Case {
        int table, waste;
        bool match;
    };
    const Case cases[] = {{5, 4, true},  {5, 6, true},  {5, 5, false},  {5, 7, false},
                          {13, 1, true}, {1, 13, true}, {12, 13, true}, {1, 12, false}};
    for (const Case& c : cases) {
        const auto deal = DealOf({{"", c.table, "h"}}, {N(c.waste)});
        TableRules t(deal);
        EXPECT_EQ(Allowed(t, 0), c.match) << c.table << " on " << c.waste;
    }
}

TEST(TableRules, ACoveredCardWaitsForEveryCardOnIt) {
    // Card 0 lies under 1 and 2; taking both frees it.
    const auto deal = DealOf({{"", 3, "c", {1, 2}}, {"", 6, "c"}, {"", 7, "d"}}, {N(2), N(5)});
    TableRules t(deal);
    EXPECT_FALSE(t.Uncovered(0));
    EXPECT_FALSE(Allowed(t, 0));  // 3 on 2 would fit, but it is covered
    Play(t, {{-1}, {1}});         // 5, then 6
    EXPECT_FALSE(t.Uncovered(0));
    Play(t, {{2}});
    EXPECT_TRUE(t.Uncovered(0));
    EXPECT_FALSE(Allowed(t, 0));  // 3 on 7
}

TEST(TableRules, AShotAtReedsSpendsTheWasteCardAndLeavesTheCard) {
    // Waste 4, take 5 (waste 5), shoot the reeds of 6 with it: the waste goes back to 4.
    const auto deal = DealOf({{"", 5, "c"}, {"r", 6, "c"}}, {N(4), N(7)});
    TableRules t(deal);
    Play(t, {{0}, {1}});
    EXPECT_EQ(t.left(), 1);
    ASSERT_NE(t.WasteTop(), nullptr);
    EXPECT_EQ(t.WasteTop()->rank, 4);
    EXPECT_FALSE(Allowed(t, 1));  // 6 on 4
    Play(t, {{-1}, {1}});         // 7 turned; the bare 6 is taken like any card
    EXPECT_TRUE(t.Won());
}

TEST(TableRules, ShootingTheOnlyWasteCardTurnsTheNextStockCard) {
    const auto deal = DealOf({{"r", 6, "c"}}, {N(5), N(7), N(9)});
    TableRules t(deal);
    Play(t, {{0}});
    EXPECT_EQ(t.turned(), 2);
    EXPECT_EQ(t.WasteTop()->rank, 7);
    Play(t, {{0}});
    EXPECT_TRUE(t.Won());
}

TEST(TableRules, DeepReedsTakeAWasteCardOfTheirSuitThenAreReeds) {
    const auto deal = DealOf({{"dr", 9, "s"}}, {N(4, "s"), N(2, "h"), N(8, "d"), N(9, "h"), N(10, "c")});
    TableRules t(deal);
    EXPECT_TRUE(Allowed(t, 0));  // a spade, whatever its rank
    Play(t, {{0}});              // the 4 of spades shot: the 2 of hearts comes up
    EXPECT_EQ(t.ReedsLeft(0), 1);
    EXPECT_EQ(t.WasteTop()->rank, 2);
    EXPECT_FALSE(Allowed(t, 0));  // reeds now: by rank
    Play(t, {{-1}, {0}});         // 8: shot, the 2 comes back
    EXPECT_EQ(t.ReedsLeft(0), 0);
    EXPECT_FALSE(Allowed(t, 0));
    Play(t, {{-1}, {-1}, {0}});  // 9 does not fit a 9; 10 does
    EXPECT_TRUE(t.Won());
}

TEST(TableRules, TheUnlockSandCardIsTappedOnceWithoutAMatch) {
    // The sand-locked 8 lies under the unlock card; a second unlock card can never be tapped.
    const auto deal = DealOf({{"s", 8, "c", {1}, -1, 1}, {"d", 0, ""}, {"d", 0, ""}}, {N(2), N(7)});
    TableRules t(deal);
    EXPECT_FALSE(Allowed(t, 0));
    EXPECT_TRUE(Allowed(t, 1));
    Play(t, {{1}});
    EXPECT_FALSE(Allowed(t, 2));
    EXPECT_FALSE(Allowed(t, 0));  // 8 on 2: sand changes nothing of the match
    Play(t, {{-1}, {0}});
    EXPECT_FALSE(t.Won());
    EXPECT_EQ(t.left(), 1);
}

TEST(TableRules, WaterAndLocksAreTakenLikeAnyCardOnceUncovered) {
    // A water card lies on the water-locked 3: the lock holds until the water is gone.
    const auto deal = DealOf({{"", 3, "h", {1}, 1}, {"w", 4, "h"}}, {N(5)});
    TableRules t(deal);
    EXPECT_FALSE(Allowed(t, 0));
    Play(t, {{1}, {0}});
    EXPECT_TRUE(t.Won());
}

TEST(TableRules, TheLevelIsWonWhenACardLandsOnAnEmptyTable) {
    const auto deal = DealOf({{"d", 0, ""}}, {N(2), {"nr", 0, ""}});
    TableRules t(deal);
    Play(t, {{0}});
    EXPECT_EQ(t.left(), 0);
    EXPECT_FALSE(t.Won());  // the unlock card flies off without landing anywhere
    Play(t, {{-1}});
    EXPECT_TRUE(t.Won());
}

TEST(TableRules, UnknownStockCardsMatchNothing) {
    const auto deal = DealOf({{"", 5, "c"}, {"dr", 5, "c"}}, {{"nr", 0, ""}});
    TableRules t(deal);
    EXPECT_FALSE(Allowed(t, 0));
    EXPECT_FALSE(Allowed(t, 1));
    EXPECT_FALSE(TableRules::Solve(deal, 1000));
}

TEST(TableRules, TheSearchFindsTheOrderThatWins) {
    // On the 6 both cards fit; only the 7 first leaves the 5 a card to go on.
    const std::vector<T> table = {{"", 5, "c"}, {"", 7, "c"}};
    const auto deal = DealOf(table, {N(6), N(4)});
    std::vector<Move> line;
    ASSERT_TRUE(TableRules::Solve(deal, 10000, &line));
    EXPECT_EQ(line, (std::vector<Move>{{1}, {-1}, {0}}));
    TableRules t(deal);
    Play(t, line);
    EXPECT_TRUE(t.Won());
    EXPECT_FALSE(TableRules::Solve(DealOf(table, {N(6), N(9)}), 10000));
}

}  // namespace
