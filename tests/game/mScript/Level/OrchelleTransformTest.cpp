/*
 * Builds small Orchelle documents in memory, runs them through Level2LevelData and checks the
 * cards and suit list that come out. Document wraps a list of items in one board and Item fills in
 * a single entry, so a test states just the fields it cares about. The first test follows one
 * fully filled card, the second runs a table of item types, and the third covers boards beyond the
 * first and a document with no board.
 */
#include <gtest/gtest.h>

#include "mScript/Level/Orchelle/OrchelleTransform.h"

namespace {

using Orchelle::CardItem;
using Orchelle::CardType;

// The board must be pushed before its CardList is assigned, since index 0 does not exist in a new
// document.
Orchelle::PushConfigTest Document(std::vector<CardItem> items) {
    Orchelle::PushConfigTest doc;
    doc.GameDocuments.Board.push_back({});
    doc.GameDocuments.Board[0].CardList = std::move(items);
    return doc;
}

CardItem Item(int id, CardType type, int rank = 0, int suit = 0) {
    CardItem c;
    c.id = id;
    c.type = type;
    c.rank = rank;
    c.suit = suit;
    return c;
}

TEST(OrchelleTransform, NormalItemBecomesAPlacedCard) {
    CardItem item = Item(4, CardType::Normal, 7, 2);
    // The position comes out rescaled and shifted, the rotation changes sign (15 becomes -15), and
    // the covers and face-up flag are carried over as they are.
    item.x = 100, item.y = 200, item.rotation = 15, item.covers = {5, 6}, item.faceUp = 1;
    LevelData d = OrchelleTransform::Level2LevelData(Document({item}));
    ASSERT_EQ(d.config.cards.size(), 1u);
    const CardLevelData& c = d.config.cards[0];
    EXPECT_EQ(d.config.param, 0);
    EXPECT_EQ(c.id, 4);
    EXPECT_FLOAT_EQ(c.z, 4.0f);
    EXPECT_FLOAT_EQ(c.x, 575.8055f);
    EXPECT_FLOAT_EQ(c.y, 256.3889f);
    EXPECT_FLOAT_EQ(c.rotation, -15.0f);
    EXPECT_EQ(c.rank, 7);
    EXPECT_EQ(c.suit, "c");
    EXPECT_EQ(c.type, "");
    EXPECT_EQ(c.faceUp, 1);
    EXPECT_EQ(c.covers, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(c.sandLocked, -1);
    EXPECT_EQ(c.waterLocked, -1);
}

TEST(OrchelleTransform, ItemKinds) {
    struct Case {
        CardItem item;
        const char* type;
        const char* suit;
        int sand, water;
        bool suitCard;
    };
    // Columns are item, type, suit, sandLocked, waterLocked and whether the suit list gains an
    // entry. Suit codes 1, 3 and 4 give d, h and s, while 9 gives an empty suit. For Ice the rank
    // picks the type: 2 gives DR, 1 gives R and 3 gives none. Fish drops its suit code 2, which a
    // Normal card would turn into c.
    const Case cases[] = {
        {Item(0, CardType::Normal, 1, 1), "", "d", -1, -1, false},
        {Item(0, CardType::Normal, 1, 3), "", "h", -1, -1, false},  // hearts import as hearts
        {Item(0, CardType::Normal, 1, 4), "", "s", -1, -1, false},
        {Item(0, CardType::Normal, 1, 9), "", "", -1, -1, false},
        {Item(0, CardType::Suit), "", "", -1, -1, true},
        {Item(0, CardType::Panda), "S", "", 1, -1, false},
        {Item(0, CardType::Bamboo), "D", "", -1, -1, false},
        {Item(0, CardType::Ice, 2), "DR", "", -1, -1, false},
        {Item(0, CardType::Ice, 1), "R", "", -1, -1, false},
        {Item(0, CardType::Ice, 3), "", "", -1, -1, false},
        {Item(0, CardType::Random), "", "", -1, 1, false},
        {Item(0, CardType::Mirror), "W", "", -1, -1, false},
        {Item(0, CardType::Fish, 5, 2), "", "", -1, -1, false},
    };
    for (const Case& k : cases) {
        LevelData d = OrchelleTransform::Level2LevelData(Document({k.item}));
        // at() throws on an empty list, so a case that yields no card fails the test instead of
        // reading past the end.
        const CardLevelData& c = d.config.cards.at(0);
        SCOPED_TRACE(static_cast<int>(k.item.type));
        EXPECT_EQ(c.type, k.type);
        EXPECT_EQ(c.suit, k.suit);
        EXPECT_EQ(c.sandLocked, k.sand);
        EXPECT_EQ(c.waterLocked, k.water);
        EXPECT_EQ(d.config.suit.size(), k.suitCard ? 1u : 0u);
    }
}

TEST(OrchelleTransform, OnlyTheFirstBoardIsConverted) {
    Orchelle::PushConfigTest doc = Document({Item(0, CardType::Normal, 1, 1), Item(1, CardType::Suit)});
    doc.GameDocuments.Board.push_back({});
    doc.GameDocuments.Board[1].CardList = {Item(0, CardType::Mirror), Item(1, CardType::Mirror),
                                           Item(2, CardType::Mirror)};
    LevelData d = OrchelleTransform::Level2LevelData(doc);
    ASSERT_EQ(d.config.cards.size(), 2u);
    // The Suit item has id 1 and also stands at index 1, so the list holds 1. It still counts as a
    // card, which is why two cards are expected.
    EXPECT_EQ(d.config.suit, std::vector<int32_t>{1});
    EXPECT_TRUE(OrchelleTransform::Level2LevelData(Orchelle::PushConfigTest{}).config.cards.empty());
}

}  // namespace
