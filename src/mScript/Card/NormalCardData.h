#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "mScript/Card/CardRank.h"
#include "mScript/Card/CardSuit.h"
#include "mScript/Card/ICardData.h"

// A card's rank and suit. Two records with the same rank and suit are still different records:
// equality is identity.
class NormalCardData : public ICardData {
  public:
    CardRank Rank = CardRank::ACE;
    CardSuit Suit = CardSuit::CLUB;

    static constexpr CardType MyCardType = CardType::NORMAL;
    static constexpr const char* BackGroundString = "bg";
    static constexpr const char* CardbackString = "back";
    static const std::map<CardRank, std::string> cardRankDict;
    static const std::map<CardSuit, std::string> cardSuitDict;

    NormalCardData() = default;
    NormalCardData(CardRank rank, CardSuit suit) : Rank(rank), Suit(suit) {}

    CardType GetCardType() const override { return MyCardType; }
    std::string GetFront() const override { return BackGroundString; }
    std::string GetCardback() const override { return CardbackString; }
    bool Match(const ICardData* otherCardData) const override;
    // Same suit; the other card must be a normal one.
    bool MatchRank(const ICardData* otherCardData) const;

    std::string GetSuitString() const;
    std::string GetBigSuitString() const;
    std::string GetRankString() const;
    std::string GetRankCornerString() const;
    std::string GetLeafString() const { return "l"; }
    CardRank Next() const;
    CardRank Previous() const;

    bool Equals(const NormalCardData& other) const { return this == &other; }
    std::size_t GetHashCode() const;
};
