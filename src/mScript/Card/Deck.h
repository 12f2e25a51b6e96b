#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/Card/CardRank.h"
#include "mScript/Card/CardSuit.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/Card/NormalCardDataObject.h"
#include "mScript/Card/SpecialCards/SpecialCard.h"
#include "mScript/Card/SpecialCards/SpecialCardLootTable.h"
#include "mScript/Level/CardLevelData.h"
#include "mScript/Level/HandCardData.h"

struct LevelInfo;
class LevelManager;

// Makes every card of a level. Normal cards are integer codes in one list standing for the shuffled
// decks; a code's card object is made once and reused whenever the code is drawn again.
class Deck : public engine::Component {
  public:
    struct SimplyNormalCardInfo {
        int32_t Suit = 0;  // as CardSuit
        int32_t Rank = 1;  // 1 (ace) to 13 (king)
    };

    struct NormalCardList {
        static constexpr int CARDS_COUNT = 52;
        int32_t DeckCount = 0;
        std::vector<int32_t> Cards;
        int32_t AvailablePoint = 0;
        int32_t TotalCardsCount = 0;

        void GenerateOneDeck();
        // A random code from the first block that still has codes; -1 when none is left.
        int32_t GetCard();
        int32_t DrawAtIndex(int32_t index);
        // The code at that position; nothing moves.
        int32_t DrawAtIndexNoSwap(int32_t index);
        void Swap(int32_t firstIndex, int32_t SecondIndex);
        void Shuffle();
        bool HasMoreCards() const { return AvailablePoint < TotalCardsCount; }
    };

    NormalCardList _normalCardList;
    std::unordered_map<int32_t, engine::Ref<NormalCard>> _normalCardObjectList;
    engine::Ref<LevelManager> levelManager;
    std::string CardMaterial;
    int32_t DecksCount = 1;
    std::string Effects = Card::kEffectsAtlas;
    std::vector<NormalCardDataObject> NormalCardDataPrototypes;
    std::string NormalCardObjectPrototype = "NormalCard";
    ::SpecialCardLootTable SpecialCardLootTable;
    std::string WildCardPrototype = "WildCard";
    std::string LightningCardPrototype = "LightningCard";
    std::string PopRedCardPrototype = "PopRedCard";
    std::string PopBlackCardPrototype = "PopBlackCard";
    std::string FlowerCardPrototype = "FlowerCard";
    std::string UnlockSandPrototype = "UnlockSandCard";
    // The prepared runs of an eased deal; hasSequenceList tells whether a list is set at all.
    std::vector<SimplyNormalCardInfo> SequenceList;
    bool hasSequenceList = false;
    int32_t SubSequenceLength = 1;
    int32_t SequenceCount = -1;
    int32_t FirstCard = 0;
    int32_t SequenceIndex = 0;
    std::vector<int32_t> RandomTempList;
    std::string _cardTheme;

    static const std::map<int, CardRank> cardRankDict;
    // In this order: the random suit draws index it.
    static const std::vector<std::pair<std::string, CardSuit>> cardSuitDict;
    static bool isGoldBack;

    Deck();

    void Init(bool hasBonusCard, const LevelInfo* currentLevelInfo);
    std::string GetTheme();
    void GenerateOneDeck() { _normalCardList.GenerateOneDeck(); }

    NormalCard* DrawNormalCard(int value);
    NormalCard* GetCardFrom_normalCardObjectList(int index);
    NormalCard* DrawBonusCard(int value);
    void ToSuitCard(NormalCard* card);
    void ChangeCard(NormalCard* card, CardRank rank);
    void ChangeCard(NormalCard* card, CardSuit suit);

    Card* GetCardFromLevelData(const CardLevelData& data, bool drawBonus, bool drawSpecific,
                               bool isRandomCard);
    Card* GetCardFromHandCardData(const HandCardData& data);
    static CardRank TransferNumberToRank(int i);
    static CardSuit TransferStringToSuit(const std::string& s);
    static std::string TransferIntToSuitString(int i);

    SpecialCard* DrawSpecialCardWithType(CardType type);
    // A special card by the level's weights; a normal card when no kind has weight.
    Card* DrawRandomSpecialCard();

    void FillNMCardListBySequence();
    void ClearSequenceList();
    void Shuffle();
    void ToNomal();
    void FadeIn(float time, const std::function<void()>& callback);
    void PlayEndAnimation();

    // "0" or "1" after the back's name in an Atlantis level, nothing elsewhere.
    static std::string BackSuffix();
    static void ResetStatics();

  private:
    NormalCard* TakeFromSequence(bool isRandomCard);
    SpecialCard* MakeSpecial(const std::string& prototype);
    engine::Routine PlayEndAnimationCo();
};
