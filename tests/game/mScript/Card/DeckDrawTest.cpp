/*
 * Checks how a Deck deals: positions drawn from blocks of 52, codes turned into suits, ranks and
 * cards, locks by card type, weighted special picks and runs of ranks. Random results are tested
 * in two ways: by repeating until the full range has shown up, or by writing the deck's own fields
 * first so that the outcome is forced. Expected warnings are read from the log.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/util/Random.h"
#include "tests/game/mScript/Card/CardTestFixture.h"

namespace {

TEST_F(DeckTest, EveryPositionLeftInTheBlockCanBeDrawn) {
    // The last position of a block comes up before the block is nearly empty.
    bool lastSeenEarly = false;
    // If draws are uniform, a round sees position 51 with a chance of 10 in 52, about 19 %, so 200
    // rounds without it would be practically impossible.
    for (int round = 0; round < 200 && !lastSeenEarly; ++round) {
        Deck::NormalCardList list;
        list.GenerateOneDeck();
        for (int i = 0; i < 10; ++i)
            if (list.GetCard() == 51) lastSeenEarly = true;
    }
    EXPECT_TRUE(lastSeenEarly);
    Deck::NormalCardList list;
    list.GenerateOneDeck();
    // Leaves one position in the block: the first draw must return 51, and the next finds nothing
    // left and answers -1 with a warning.
    list.AvailablePoint = 51;
    EXPECT_EQ(list.GetCard(), 51);
    EXPECT_EQ(list.GetCard(), -1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "running out of cards"));
}

TEST_F(DeckTest, TheFiftyThirdDrawTakesANewDeck) {
    std::set<int> codes;
    std::set<NormalCard*> objects;
    // Read by index, which draws nothing; it is compared below with the card at the same place in
    // the second deck.
    NormalCard* first = deck->GetCardFrom_normalCardObjectList(0);
    for (int i = 0; i < 52; ++i)
        objects.insert(deck->DrawNormalCard(-1));
    // The set holds distinct pointers, so a card handed out twice would leave fewer than 52.
    EXPECT_EQ(objects.size(), 52u);
    NormalCard* more = deck->DrawNormalCard(-1);
    EXPECT_EQ(deck->_normalCardList.TotalCardsCount, 104);
    EXPECT_EQ(objects.count(more), 0u);
    // The second deck repeats the order of the first, so index 52 + 0 is another object with the
    // rank and suit of index 0.
    NormalCard* copy = deck->GetCardFrom_normalCardObjectList(52);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->CardData.Rank, first->CardData.Rank);
    EXPECT_EQ(copy->CardData.Suit, first->CardData.Suit);
    // Two decks fill indexes 0 to 103; 104 is one past the end and gives null.
    EXPECT_EQ(deck->GetCardFrom_normalCardObjectList(104), nullptr);
}

TEST_F(DeckTest, RandomSuitsAndRanksCoverTheirWholeRange) {
    std::set<CardSuit> suits;
    // The 400 picks share one set, which has to reach four suits.
    for (int i = 0; i < 200; ++i) {
        suits.insert(Deck::TransferStringToSuit("SR"));
        suits.insert(Deck::TransferStringToSuit(""));
    }
    EXPECT_EQ(suits.size(), 4u) << "diamonds come too";
    std::set<CardRank> ranks;
    NormalCard* card = deck->DrawNormalCard(-1);
    // ChangeCard keeps the value it is given and picks the other at random. With uniform picks, a
    // given rank stays away for 300 tries with a chance of (12/13)^300, about 4 in 100 billion, so
    // a miss points to a range that is too short.
    for (int i = 0; i < 300; ++i) {
        deck->ChangeCard(card, CardSuit::HEART);
        ranks.insert(card->CardData.Rank);
        EXPECT_EQ(card->CardData.Suit, CardSuit::HEART);
    }
    EXPECT_EQ(ranks.size(), 13u) << "kings come too";
    std::set<CardSuit> changedSuits;
    for (int i = 0; i < 100; ++i) {
        deck->ChangeCard(card, CardRank::SIX);
        changedSuits.insert(card->CardData.Suit);
    }
    EXPECT_EQ(changedSuits.size(), 4u);
}

TEST_F(DeckTest, LayoutAndStockTexts) {
    EXPECT_EQ(Deck::TransferStringToSuit("H"), CardSuit::HEART);
    // An unknown suit or rank code does not fail: it falls back to clubs or to the ace and leaves
    // a warning.
    EXPECT_EQ(Deck::TransferStringToSuit("x"), CardSuit::CLUB);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "x is not a valid suit"));
    EXPECT_EQ(Deck::TransferNumberToRank(0), CardRank::ACE);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "0 is not a valid rank"));
    EXPECT_EQ(Deck::TransferNumberToRank(13), CardRank::KING);
    EXPECT_EQ(Deck::TransferIntToSuitString(1), "d");
    EXPECT_EQ(Deck::TransferIntToSuitString(4), "");

    HandCardData five{"n", 5, "h"};
    auto* card = dynamic_cast<NormalCard*>(deck->GetCardFromHandCardData(five));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CardData.Rank, CardRank::FIVE);
    EXPECT_EQ(card->CardData.Suit, CardSuit::HEART);
    // An unknown card type has no fallback, unlike suits and ranks: the result is null, so callers
    // have to check for it.
    HandCardData odd{"zz", 1, "c"};
    EXPECT_EQ(deck->GetCardFromHandCardData(odd), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "None existing specialCard of type zz"));
    HandCardData flower{"f", 0, ""};
    auto* special = dynamic_cast<SpecialCard*>(deck->GetCardFromHandCardData(flower));
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->GetCardType(), CardType::FLOWER);
}

TEST_F(DeckTest, LocksOnlyOnTheirKinds) {
    CardLevelData reeds;
    reeds.type = "r";
    reeds.waterLocked = 1;
    reeds.sandLocked = 1;
    // Both cards ask for both locks, so the results show which one the type lets through: sand for
    // r, water for n.
    auto* r = dynamic_cast<NormalCard*>(deck->GetCardFromLevelData(reeds, false, false, false));
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->waterLocked);
    EXPECT_TRUE(r->sandLocked);
    EXPECT_EQ(r->CurrentEffectType(), CardEffectType::REEDS);
    CardLevelData plain;
    plain.type = "n";
    plain.sandLocked = 1;
    plain.waterLocked = 1;
    auto* n = dynamic_cast<NormalCard*>(deck->GetCardFromLevelData(plain, false, false, false));
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(n->sandLocked);
    EXPECT_TRUE(n->waterLocked);
    EXPECT_EQ(n->CardBackRenderer->sprite()->name, "WaterLockBG");
    // A card left to be drawn again takes no lock or effect now.
    auto* later = dynamic_cast<NormalCard*>(deck->GetCardFromLevelData(reeds, false, false, true));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->CurrentEffectType(), CardEffectType::NONE);
    CardLevelData sand;
    sand.type = "D";
    auto* open = dynamic_cast<SpecialCard*>(deck->GetCardFromLevelData(sand, false, false, false));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetCardType(), CardType::UNLOCKSAND);
    EXPECT_EQ(open->CardBackRenderer->sprite()->name, "back");
}

TEST_F(DeckTest, SpecialPicksFollowTheLevelsWeights) {
    level.WildWeight = 0.0f;
    level.RedWeight = 5.0f;
    // Flower weighs ten times as much as red, yet all 40 picks must be red: its weight has no say
    // in this draw.
    level.FlowerWeight = 50.0f;
    deck->Init(true, &level);
    for (int i = 0; i < 40; ++i) {
        auto* card = dynamic_cast<SpecialCard*>(deck->DrawRandomSpecialCard());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetCardType(), CardType::POPRED);
        EXPECT_FALSE(card->FaceUp);
        EXPECT_FALSE(card->GetInteractbable());
        EXPECT_EQ(card->CardBackRenderer->sprite()->name, "back");
    }
    // No kind with weight: the stock place gets a normal card.
    level.RedWeight = 0.0f;
    // FlowerWeight is still 50 here and again does not count, so the draw falls back to a normal
    // card.
    deck->Init(true, &level);
    EXPECT_NE(dynamic_cast<NormalCard*>(deck->DrawRandomSpecialCard()), nullptr);
}

TEST_F(DeckTest, ARunPickAvoidsNeighboursOfTheLastRun) {
    // Runs of two: [6, 7] then [1, 2]; the last run ended on 5.
    deck->SubSequenceLength = 2;
    deck->hasSequenceList = true;
    deck->FirstCard = 5;
    bool sawRepick = false;
    for (int round = 0; round < 40; ++round) {
        // Each pair is a run number and a rank. Drawing changes the list's progress and FirstCard,
        // so every round puts them back to the same start.
        deck->SequenceList = {{0, 6}, {0, 7}, {1, 1}, {1, 2}};
        deck->SequenceCount = -1;
        deck->FirstCard = 5;
        // Makes all 52 positions available again, so the rounds do not use up the block.
        deck->_normalCardList.AvailablePoint = 0;
        Card* card = deck->GetCardFromLevelData(CardLevelData{}, false, false, false);
        auto* normal = dynamic_cast<NormalCard*>(card);
        ASSERT_NE(normal, nullptr);
        // The ace opens the run [1, 2]. Getting it means that run was dealt first and not [6, 7],
        // whose 6 is next to the 5.
        if (normal->CardData.Rank == CardRank::ACE) sawRepick = true;
    }
    EXPECT_TRUE(sawRepick);
    // A run starting at 7 is next to nothing that ended on 5: it is taken at once.
    deck->SequenceList = {{0, 7}, {0, 8}};
    deck->SequenceCount = -1;
    deck->FirstCard = 5;
    auto* seven = dynamic_cast<NormalCard*>(deck->GetCardFromLevelData(CardLevelData{}, false, false, false));
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->CardData.Rank, CardRank::SEVEN);
    // FirstCard now holds 8, the end of the run just begun, which the next run will be compared
    // with.
    EXPECT_EQ(deck->FirstCard, 8);
}

}  // namespace
