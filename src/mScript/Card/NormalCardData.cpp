/*
 * Holds the rules for matching by rank and suit and builds the sprite names a normal card is drawn
 * with. Match handles wild and SUIT cards first and then compares neighbouring ranks through Next
 * and Previous, which close the ranks into a ring. The sprite names grow from one another by
 * prefixes.
 */
#include "mScript/Card/NormalCardData.h"

#include <functional>

#include "engine/util/Log.h"

const std::map<CardRank, std::string> NormalCardData::cardRankDict = {
    {CardRank::ACE, "1"},   {CardRank::TWO, "2"},  {CardRank::TRHEE, "3"}, {CardRank::FOUR, "4"},
    {CardRank::FIVE, "5"},  {CardRank::SIX, "6"},  {CardRank::SEVEN, "7"}, {CardRank::EIGHT, "8"},
    {CardRank::NINE, "9"},  {CardRank::TEN, "10"}, {CardRank::JACK, "11"}, {CardRank::QUEEN, "12"},
    {CardRank::KING, "13"},
};

const std::map<CardSuit, std::string> NormalCardData::cardSuitDict = {
    {CardSuit::CLUB, "club"},
    {CardSuit::DIAMOND, "diamond"},
    {CardSuit::HEART, "heart"},
    {CardSuit::SPADE, "spade"},
};

bool NormalCardData::Match(const ICardData* otherCardData) const {
    if (otherCardData == nullptr) {
        engine::Log::Info("Trying matching null card data");
        return false;
    }
    if (otherCardData->GetCardType() != CardType::NORMAL)
        return otherCardData->GetCardType() == CardType::WILD;
    const auto* other = static_cast<const NormalCardData*>(otherCardData);
    // A SUIT card has no neighbours and matches by suit alone. It must be caught here, because
    // Next and Previous answer ACE for it.
    if (Rank == CardRank::SUIT || other->Rank == CardRank::SUIT) return MatchRank(otherCardData);
    // A seven takes a six or an eight, and a king takes a queen or an ace; equal ranks do not
    // match.
    return other->Rank == Next() || other->Rank == Previous();
}

bool NormalCardData::MatchRank(const ICardData* otherCardData) const {
    if (otherCardData == nullptr) {
        engine::Log::Info("trying to match null card data ");
        return false;
    }
    // The cast below relies on this check.
    if (otherCardData->GetCardType() != CardType::NORMAL) return false;
    return static_cast<const NormalCardData*>(otherCardData)->Suit == Suit;
}

std::string NormalCardData::GetSuitString() const {
    auto it = cardSuitDict.find(Suit);
    return it == cardSuitDict.end() ? std::string() : it->second;
}

std::string NormalCardData::GetBigSuitString() const {
    return "b" + GetSuitString();
}

std::string NormalCardData::GetRankString() const {
    const bool black = Suit == CardSuit::CLUB || Suit == CardSuit::SPADE;
    auto it = cardRankDict.find(Rank);
    return (black ? "b" : "r") + (it == cardRankDict.end() ? std::string() : it->second);
}

// A ten of hearts gives "r10" for the rank and "sr10" for the corner.
std::string NormalCardData::GetRankCornerString() const {
    return "s" + GetRankString();
}

CardRank NormalCardData::Next() const {
    if (Rank == CardRank::SUIT || Rank == CardRank::KING) return CardRank::ACE;
    return static_cast<CardRank>(static_cast<int>(Rank) + 1);
}

CardRank NormalCardData::Previous() const {
    if (Rank == CardRank::SUIT) return CardRank::ACE;
    if (Rank == CardRank::ACE) return CardRank::KING;
    return static_cast<CardRank>(static_cast<int>(Rank) - 1);
}

// Starts from the address, in keeping with Equals. Rank and suit are mixed in too, so changing
// either changes the hash of the same record.
std::size_t NormalCardData::GetHashCode() const {
    std::size_t hash = std::hash<const void*>{}(this);
    hash = (hash * 397) ^ static_cast<std::size_t>(Rank);
    return (hash * 397) ^ static_cast<std::size_t>(Suit);
}
