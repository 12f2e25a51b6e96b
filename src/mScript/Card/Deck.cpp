/*
 * Deals the level's cards. Normal cards are integer codes in one list, where AvailablePoint
 * divides the drawn positions from those still to come, and each code is turned into a card object
 * on first use and reused afterwards. Special cards are made new on every request, by type or by
 * weighted chance. Init sets the weights, theme and code list before any draw; level and hand data
 * are then translated into draws, optionally from prepared runs. FillNMCardListBySequence returns
 * what the runs left over to the list, and Shuffle puts everything back for the next deal.
 */
#include "mScript/Card/Deck.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SceneTransitor.h"

bool Deck::isGoldBack = false;

namespace {

// The gold back flag is static and outlives any one deck, so its reset is registered here at
// program start.
engine::StaticReset::Registrar s_reset{[] { Deck::ResetStatics(); }};

// The character is taken as unsigned because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

// Level data counts ranks from 1 while the enum counts from 0. SUIT has no entry, so a number can
// never produce a suit card.
const std::map<int, CardRank> Deck::cardRankDict = {
    {1, CardRank::ACE},   {2, CardRank::TWO},  {3, CardRank::TRHEE}, {4, CardRank::FOUR},
    {5, CardRank::FIVE},  {6, CardRank::SIX},  {7, CardRank::SEVEN}, {8, CardRank::EIGHT},
    {9, CardRank::NINE},  {10, CardRank::TEN}, {11, CardRank::JACK}, {12, CardRank::QUEEN},
    {13, CardRank::KING},
};

// The order here is not the enum's order, so look suits up by letter and never index this list by
// a suit number.
const std::vector<std::pair<std::string, CardSuit>> Deck::cardSuitDict = {
    {"c", CardSuit::CLUB},
    {"s", CardSuit::SPADE},
    {"h", CardSuit::HEART},
    {"d", CardSuit::DIAMOND},
};

void Deck::ResetStatics() {
    isGoldBack = false;
}

// The suffix agrees with the sprite names in ToNomal, where "back0" is gold and "back1" plain.
// Outside such a level, or with no SceneTransitor, it is empty.
std::string Deck::BackSuffix() {
    SceneTransitor* transitor = SceneTransitor::Instance();
    if (transitor == nullptr || !transitor->isAtlantisLevel) return "";
    return isGoldBack ? "0" : "1";
}

// ---- the code list ----

void Deck::NormalCardList::GenerateOneDeck() {
    if (Cards.capacity() < static_cast<std::size_t>(TotalCardsCount + CARDS_COUNT))
        Cards.reserve(static_cast<std::size_t>(TotalCardsCount + CARDS_COUNT));
    // Codes continue from the running total, so every block gets its own range and two decks never
    // share a code, even where the faces repeat.
    for (int i = 0; i < CARDS_COUNT; ++i)
        Cards.push_back(TotalCardsCount + i);
    ++DeckCount;
    TotalCardsCount += CARDS_COUNT;
}

int32_t Deck::NormalCardList::GetCard() {
    if (AvailablePoint >= TotalCardsCount) {
        engine::Log::Warning("running out of cards");
        return -1;
    }
    // Finds the block that holds AvailablePoint and draws only inside it, so one deck is used up
    // before the next is touched. With blocks of 52 and AvailablePoint at 60, the first test fails
    // (60 > 51), the second passes, and the draw is from positions 60 to 103.
    for (int k = 1; k <= DeckCount; ++k) {
        const int blockEnd = CARDS_COUNT * k;  // one past the block's last position
        if (AvailablePoint <= blockEnd - 1) {
            // Every position left in the block can come, its last one included.
            return DrawAtIndex(engine::Random::Range(AvailablePoint, blockEnd));
        }
    }
    // Reached only if DeckCount covers fewer positions than TotalCardsCount. The next code in
    // order is taken, so the deal can go on.
    engine::Log::Error("The drawing section is wrong");
    return DrawAtIndex(AvailablePoint);
}

// Swaps the drawn code into the drawn part before moving the border. From 0, 1, 2, 3 with
// AvailablePoint 1, drawing index 3 returns 3 and leaves 0, 3, 2, 1 with AvailablePoint 2. The
// index must not be below AvailablePoint, or a drawn code would come out again.
int32_t Deck::NormalCardList::DrawAtIndex(int32_t index) {
    const int32_t code = Cards[static_cast<std::size_t>(index)];
    if (index != AvailablePoint) Swap(index, AvailablePoint);
    ++AvailablePoint;
    return code;
}

// Counts a card as drawn but leaves the list's order alone. The index is a position, and it equals
// the code only while the list is in plain order, as Shuffle leaves it. The run cards depend on
// this, since their code is passed as the index.
int32_t Deck::NormalCardList::DrawAtIndexNoSwap(int32_t index) {
    const int32_t code = Cards[static_cast<std::size_t>(index)];
    ++AvailablePoint;
    return code;
}

void Deck::NormalCardList::Swap(int32_t firstIndex, int32_t SecondIndex) {
    std::swap(Cards[static_cast<std::size_t>(firstIndex)], Cards[static_cast<std::size_t>(SecondIndex)]);
}

// Puts the codes back in ascending order. The randomness comes from GetCard picking a random
// position, not from the order here.
void Deck::NormalCardList::Shuffle() {
    for (std::size_t i = 0; i < Cards.size(); ++i)
        Cards[i] = static_cast<int32_t>(i);
    AvailablePoint = 0;
}

// ---- the deck ----

Deck::Deck() {
    // The 52 faces by suit (club, diamond, heart, spade), each from ace to king.
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < 13; ++r)
            NormalCardDataPrototypes.push_back({static_cast<CardRank>(r), static_cast<CardSuit>(s)});
    // These names go to Templates::Instantiate when a kind is picked. UNLOCKSAND is left out, so a
    // random pick cannot give one; it comes only when asked for by type.
    const std::pair<CardType, const char*> kinds[] = {{CardType::WILD, "WildCard"},
                                                      {CardType::LIGHTNING, "LightningCard"},
                                                      {CardType::POPBLACK, "PopBlackCard"},
                                                      {CardType::POPRED, "PopRedCard"},
                                                      {CardType::FLOWER, "FlowerCard"}};
    for (const auto& [kind, prototype] : kinds) {
        SpecialCardLoot loot;
        loot.item = prototype;
        loot.Kind = kind;
        SpecialCardLootTable.LootItems.push_back(loot);
    }
}

void Deck::Init(bool hasBonusCard, const LevelInfo* currentLevelInfo) {
    (void)hasBonusCard;
    // Without level info the weights keep their previous values.
    if (currentLevelInfo != nullptr) {
        for (SpecialCardLoot& loot : SpecialCardLootTable.LootItems) {
            switch (loot.Kind) {
                case CardType::WILD:
                    loot.ProbabilityWeight = currentLevelInfo->WildWeight;
                    break;
                case CardType::LIGHTNING:
                    loot.ProbabilityWeight = currentLevelInfo->LightningWeight;
                    break;
                case CardType::POPBLACK:
                    loot.ProbabilityWeight = currentLevelInfo->BlackWeight;
                    break;
                case CardType::POPRED:
                    loot.ProbabilityWeight = currentLevelInfo->RedWeight;
                    break;
                case CardType::FLOWER:
                    // Flowers come only from fixed stocks, whatever the level's weight says.
                    loot.ProbabilityWeight = 0.0f;
                    break;
                default:
                    break;
            }
        }
    }
    // The table is computed from the weights, so this must follow the loop above.
    SpecialCardLootTable.CalculateTable();
    // Called for its side effect: the draws pass _cardTheme straight to SetCardLook, so it has to
    // be filled before the first card.
    GetTheme();
    if (_normalCardList.DeckCount == 0 && _normalCardList.Cards.empty())
        _normalCardList.DeckCount = DecksCount;
    // New codes start at this total, so zeroing it makes them begin at 0 again.
    _normalCardList.TotalCardsCount = 0;
    for (int i = 0; i < DecksCount; ++i)
        GenerateOneDeck();
    _normalCardList.AvailablePoint = 0;
}

// The theme is read once and then kept, so a later change of the player's selection does not reach
// this deck while _cardTheme is set. A missing resource manager or an empty answer gives "cards0".
std::string Deck::GetTheme() {
    if (_cardTheme.empty()) {
        if (auto* resources = DUtility::DResourceManager::Instance)
            _cardTheme = resources->GetCurrentSelectedTheme();
        if (_cardTheme.empty()) _cardTheme = "cards0";
    }
    return _cardTheme;
}

// A negative value draws at random; zero or more is a position in the list. The result is null if
// the code is out of range or no card could be made from the template.
NormalCard* Deck::DrawNormalCard(int value) {
    // A used-up list grows by another deck first, so GetCard does not have to answer -1 here.
    if (_normalCardList.AvailablePoint >= _normalCardList.TotalCardsCount) GenerateOneDeck();
    const int32_t code = value < 0 ? _normalCardList.GetCard() : _normalCardList.DrawAtIndexNoSwap(value);
    return GetCardFrom_normalCardObjectList(code);
}

NormalCard* Deck::GetCardFrom_normalCardObjectList(int index) {
    if (index < 0 || index >= _normalCardList.TotalCardsCount) return nullptr;
    // One object serves a code for as long as it lives. Only its look is refreshed here; rank and
    // suit stay as they are on the object. If the object has been destroyed, the reference is
    // empty and a new card replaces the entry below.
    if (auto it = _normalCardObjectList.find(index); it != _normalCardObjectList.end()) {
        if (NormalCard* card = it->second.get()) {
            card->SetCardLook(_cardTheme);
            return card;
        }
    }
    // Made as a child of the deck, which ToNomal and PlayEndAnimationCo rely on when they walk the
    // children to find the cards.
    engine::GameObject* go = engine::Templates::Instantiate(NormalCardObjectPrototype, transform());
    NormalCard* card = go ? go->GetComponent<NormalCard>() : nullptr;
    if (card == nullptr) return nullptr;
    // Codes run by suit, then rank, and repeat with every deck. Code 28 is suit 2 and rank 2, the
    // three of hearts, and with 52 faces code 80 gives the same (80 % 52 = 28).
    const NormalCardDataObject& face =
        NormalCardDataPrototypes[static_cast<std::size_t>(index) % NormalCardDataPrototypes.size()];
    card->CardData.Rank = face.Rank;
    card->CardData.Suit = face.Suit;
    card->SetCardLook(_cardTheme);
    _normalCardObjectList[index] = engine::Ref<NormalCard>(card);
    return card;
}

NormalCard* Deck::DrawBonusCard(int value) {
    (void)value;
    NormalCard* card = DrawNormalCard(-1);
    if (card == nullptr) return nullptr;
    card->SetCardLookBonus(Effects);
    card->IsBonusCard = true;
    return card;
}

// Drops the rank and keeps the suit. As in both ChangeCard versions, only the object's data
// changes: its code and its key in the object map stay, and the look must be set again to show the
// new face.
void Deck::ToSuitCard(NormalCard* card) {
    if (card == nullptr) return;
    card->CardData.Rank = CardRank::SUIT;
    card->SetCardLook(_cardTheme);
}

void Deck::ChangeCard(NormalCard* card, CardRank rank) {
    if (card == nullptr) return;
    card->CardData.Rank = rank;
    static const CardSuit kSuits[] = {CardSuit::CLUB, CardSuit::HEART, CardSuit::SPADE, CardSuit::DIAMOND};
    card->CardData.Suit = kSuits[engine::Random::Range(0, 4)];
    card->SetCardLook(_cardTheme);
}

void Deck::ChangeCard(NormalCard* card, CardSuit suit) {
    if (card == nullptr) return;
    card->CardData.Suit = suit;
    // Any of the thirteen ranks, king included.
    card->CardData.Rank = static_cast<CardRank>(engine::Random::Range(0, 13));
    card->SetCardLook(_cardTheme);
}

// Takes the next card of a prepared run. SequenceList holds the runs end to end, each
// SubSequenceLength long. SequenceIndex is where the current run starts and SequenceCount how many
// of its cards have gone; -1 means no run has begun.
NormalCard* Deck::TakeFromSequence(bool isRandomCard) {
    // Kept at 1 or more because it divides the list's size below.
    const int len = std::max(1, SubSequenceLength);
    const bool newRun = SequenceCount == -1 || SequenceCount == SubSequenceLength;
    // The deal asks for no more run cards than the runs hold; past them a card comes at random.
    if (SequenceList.empty() || (newRun && static_cast<int>(SequenceList.size()) < len))
        return DrawNormalCard(-1);
    if (newRun) {
        SequenceCount = 0;
        const int runs = static_cast<int>(SequenceList.size()) / len;
        // Picks a run at random, and picks again if its first rank is next to the last rank of the
        // run before, as the two would join into a longer one. The fourth pick is accepted
        // whatever it is, so the loop ends even when every run left is adjacent. FirstCard is 0
        // before the first run, which skips the test.
        for (int pick = 1;; ++pick) {
            const int b = engine::Random::Range(0, runs);
            SequenceIndex = b * len;
            if (FirstCard == 0 || pick > 3) break;
            const int r = SequenceList[static_cast<std::size_t>(SequenceIndex)].Rank;
            // Ranks are 1 to 13 and wrap round: an ace (1) is next to 13 and 2, a king (13) next
            // to 12 and 1.
            const bool nextTo = FirstCard == (r == 1 ? 13 : r - 1) || FirstCard == (r % 13) + 1;
            if (!nextTo) break;
        }
        // Despite its name, this keeps the rank of the chosen run's last card, for comparison with
        // the next run's first.
        FirstCard = SequenceList[static_cast<std::size_t>(SequenceIndex + len - 1)].Rank;
    }
    const SimplyNormalCardInfo info = SequenceList[static_cast<std::size_t>(SequenceIndex)];
    // The suit counts from 0 and the rank from 1, so suit 2 with rank 3 gives 2 * 13 + 3 - 1 = 28.
    const int code = info.Suit * 13 + info.Rank - 1;
    NormalCard* card = DrawNormalCard(code);
    // Noted so that FillNMCardListBySequence can return this code to the undrawn part.
    if (isRandomCard) RandomTempList.push_back(code);
    // Erasing moves the run's next card into the same place, so SequenceIndex stays fixed until
    // the run is finished.
    SequenceList.erase(SequenceList.begin() + SequenceIndex);
    ++SequenceCount;
    return card;
}

// Chooses a card for one place of the level. A specific card comes before the runs, the runs
// before a bonus card, and a plain random draw is last. The type is compared in lower case: empty
// or "n" is a plain card, "d" the unlock-sand card, and any other text names an effect for a
// normal card. With isRandomCard set, the place's locks and effect are not applied.
Card* Deck::GetCardFromLevelData(const CardLevelData& data, bool drawBonus, bool drawSpecific,
                                 bool isRandomCard) {
    const std::string type = Lower(data.type);
    // Draws any card and overwrites its face, so its code need not match what it shows. A rank of
    // 0 or an empty suit keeps the drawn card's own value.
    auto specific = [&]() -> NormalCard* {
        NormalCard* card = DrawNormalCard(-1);
        if (card == nullptr) return nullptr;
        if (data.rank != 0) card->CardData.Rank = TransferNumberToRank(data.rank);
        if (!data.suit.empty()) card->CardData.Suit = TransferStringToSuit(data.suit);
        card->SetCardLook(_cardTheme);
        return card;
    };
    if (type.empty() || type == "n") {
        NormalCard* card = nullptr;
        if (drawSpecific) {
            card = specific();
        } else if (hasSequenceList) {
            // Run cards take no bonus, whatever drawBonus says.
            card = TakeFromSequence(isRandomCard);
        } else if (drawBonus && data.waterLocked != 1) {
            card = DrawBonusCard(-1);
        } else {
            card = DrawNormalCard(-1);
        }
        if (card != nullptr && data.waterLocked == 1 && !isRandomCard) card->SetWaterLocked(Effects);
        return card;
    }
    if (type == "d") return DrawSpecialCardWithType(CardType::UNLOCKSAND);
    NormalCard* card = nullptr;
    if (drawSpecific) {
        card = specific();
    } else if (hasSequenceList) {
        card = TakeFromSequence(isRandomCard);
    }
    // Covers both the case where neither source applied and a source that returned null.
    if (card == nullptr) card = DrawNormalCard(-1);
    if (card == nullptr) return nullptr;
    if (data.sandLocked == 1 && !isRandomCard) {
        card->SetSandLocked(Effects);
        card->sandLocked = true;
    }
    if (!isRandomCard) card->InitEffectFromString(type, Effects);
    return card;
}

// Here the type is matched exactly as written, with no lower-casing. For "n" both rank and suit
// are always set: an unknown rank becomes an ace with a warning, and an empty suit is chosen at
// random. An unknown type gives null, so the caller must check.
Card* Deck::GetCardFromHandCardData(const HandCardData& data) {
    if (data.type == "n") {
        NormalCard* card = DrawNormalCard(-1);
        if (card == nullptr) return nullptr;
        card->CardData.Rank = TransferNumberToRank(data.rank);
        card->CardData.Suit = TransferStringToSuit(data.dsuit);
        card->SetCardLook(_cardTheme);
        return card;
    }
    if (data.type == "nr") return DrawNormalCard(-1);
    static const std::pair<const char*, CardType> kSpecial[] = {{"w", CardType::WILD},
                                                                {"l", CardType::LIGHTNING},
                                                                {"pb", CardType::POPBLACK},
                                                                {"pr", CardType::POPRED},
                                                                {"f", CardType::FLOWER}};
    for (const auto& [code, kind] : kSpecial) {
        if (data.type != code) continue;
        SpecialCard* card = DrawSpecialCardWithType(kind);
        if (card != nullptr) card->SetNormalBG(_cardTheme);
        return card;
    }
    engine::Log::Warning("None existing specialCard of type " + data.type);
    return nullptr;
}

CardRank Deck::TransferNumberToRank(int i) {
    if (auto it = cardRankDict.find(i); it != cardRankDict.end()) return it->second;
    engine::Log::Warning(std::to_string(i) + " is not a valid rank");
    return CardRank::ACE;
}

// Empty text and "sr" ask for a random suit, so two calls with the same text can differ. Unknown
// text gives clubs with a warning.
CardSuit Deck::TransferStringToSuit(const std::string& s) {
    const std::string lower = Lower(s);
    if (lower.empty() || lower == "sr") {
        // Any of the four suits.
        return cardSuitDict[static_cast<std::size_t>(
                                engine::Random::Range(0, static_cast<int>(cardSuitDict.size())))]
            .second;
    }
    for (const auto& [code, suit] : cardSuitDict)
        if (lower == code) return suit;
    engine::Log::Warning(lower + " is not a valid suit");
    return CardSuit::CLUB;
}

// Follows the enum's order, unlike cardSuitDict. A number outside 0 to 3 gives an empty string,
// which TransferStringToSuit would read as a random suit.
std::string Deck::TransferIntToSuitString(int i) {
    static const char* const kCodes[] = {"c", "d", "h", "s"};
    return i >= 0 && i < 4 ? kCodes[i] : "";
}

// Makes a new card under the deck on each call, with no reuse by code. The result is null if the
// template gives no object or the object has no SpecialCard.
SpecialCard* Deck::MakeSpecial(const std::string& prototype) {
    engine::GameObject* go = engine::Templates::Instantiate(prototype, transform());
    return go ? go->GetComponent<SpecialCard>() : nullptr;
}

SpecialCard* Deck::DrawSpecialCardWithType(CardType type) {
    switch (type) {
        case CardType::WILD:
            return MakeSpecial(WildCardPrototype);
        case CardType::LIGHTNING:
            return MakeSpecial(LightningCardPrototype);
        case CardType::POPBLACK:
            return MakeSpecial(PopBlackCardPrototype);
        case CardType::POPRED:
            return MakeSpecial(PopRedCardPrototype);
        case CardType::FLOWER:
            return MakeSpecial(FlowerCardPrototype);
        case CardType::UNLOCKSAND: {
            // Only this kind gets its themed background here; for the others the caller calls
            // SetNormalBG after the draw.
            SpecialCard* card = MakeSpecial(UnlockSandPrototype);
            if (card != nullptr) card->SetNormalBG(_cardTheme);
            return card;
        }
        default:
            engine::Log::Warning("Non-Existent special card");
            return nullptr;
    }
}

Card* Deck::DrawRandomSpecialCard() {
    const SpecialCardLoot* loot = SpecialCardLootTable.PickRandomLoot();
    // No kind with weight: the place gets a normal card.
    if (loot == nullptr) return DrawNormalCard(-1);
    SpecialCard* card = MakeSpecial(loot->item);
    if (card == nullptr) return DrawNormalCard(-1);
    // The template makes the card face up, so it is turned down at once and cannot be clicked
    // until something enables it. FaceUp is written after the flip, so the flag is false whatever
    // Flip leaves in it.
    card->SetNormalBG(_cardTheme);
    card->ToggleInteractable(false);
    card->originalFaceUp = false;
    if (card->FaceUp) {
        card->Flip(true);
        card->FaceUp = false;
    }
    return card;
}

// Writes the codes still to be drawn into the end of the first deck's positions, from the last one
// backwards. Suppose the runs held 52 cards and 30 were taken, 4 of them as random cards:
// AvailablePoint drops from 30 to 26, and the 4 codes plus the 22 left in the runs fill positions
// 51 down to 26, exactly the undrawn part.
void Deck::FillNMCardListBySequence() {
    if (!hasSequenceList || SequenceList.empty()) return;
    auto& cards = _normalCardList.Cards;
    // One deck's positions hold them all; anything past them is dropped rather than written outside.
    const int room = std::min<int>(NormalCardList::CARDS_COUNT, static_cast<int>(cards.size()));
    int t = 0;
    for (int32_t code : RandomTempList) {
        if (t >= room) break;
        cards[static_cast<std::size_t>(room - 1 - t)] = code;
        // A returned card no longer counts as drawn, so the border moves back by one for each.
        --_normalCardList.AvailablePoint;
        ++t;
    }
    RandomTempList.clear();
    for (const SimplyNormalCardInfo& info : SequenceList) {
        if (t >= room) {
            engine::Log::Warning("The runs hold more cards than a deck");
            break;
        }
        cards[static_cast<std::size_t>(room - 1 - t)] = info.Suit * 13 + info.Rank - 1;
        ++t;
    }
}

void Deck::ClearSequenceList() {
    SequenceList.clear();
    hasSequenceList = false;
}

// Resets the card objects whose codes lie before AvailablePoint, then restores the list. The loop
// must come first, because the list's Shuffle sets AvailablePoint to 0 and rewrites the order. A
// code with no object yet is passed over.
void Deck::Shuffle() {
    const std::string theme = GetTheme();
    for (int i = 0; i < _normalCardList.AvailablePoint; ++i) {
        const int32_t code = _normalCardList.Cards[static_cast<std::size_t>(i)];
        auto it = _normalCardObjectList.find(code);
        if (it == _normalCardObjectList.end()) continue;
        if (NormalCard* card = it->second.get()) {
            card->transform()->SetPosition(transform()->position());
            card->Reset();
            card->ResetLook(theme);
        }
    }
    _normalCardList.Shuffle();
    // Every card is back: the next deal prepares its runs afresh and has nothing to write back.
    RandomTempList.clear();
    ClearSequenceList();
    // With -1 the next take starts a new run, and FirstCard at 0 lets that run begin with any
    // rank.
    SequenceCount = -1;
    FirstCard = 0;
}

// Changes gold backs to plain ones on the deck's existing cards. Sprites are compared by address,
// so a card with any other back is left alone.
void Deck::ToNomal() {
    if (!isGoldBack) return;
    isGoldBack = false;
    const std::string theme = GetTheme();
    const engine::Sprite* gold = Card::AtlasSprite(theme, "back0");
    const engine::Sprite* plain = Card::AtlasSprite(theme, "back1");
    for (engine::Transform* child : transform()->children()) {
        Card* card = child->gameObject()->GetComponent<Card>();
        if (card == nullptr || !card->CardBackRenderer) continue;
        if (card->CardBackRenderer->sprite() == gold) card->CardBackRenderer->SetSprite(plain);
    }
}

// There is no fade: the callback runs before this returns, so callers must be ready for it at
// once.
void Deck::FadeIn(float time, const std::function<void()>& callback) {
    (void)time;
    if (callback) callback();
}

void Deck::PlayEndAnimation() {
    StartRoutine(PlayEndAnimationCo());
}

engine::Routine Deck::PlayEndAnimationCo() {
    // The cards were made under the deck, so its children are in the order they were made.
    std::vector<engine::Ref<Card>> cards;
    for (engine::Transform* child : transform()->children())
        if (Card* card = child->gameObject()->GetComponent<Card>()) cards.emplace_back(card);
    // The loop pauses between cards, and a card may be destroyed meanwhile. The references
    // collected above then read as null and are skipped, while walking the live child list across
    // the waits could go wrong.
    for (const engine::Ref<Card>& ref : cards) {
        Card* card = ref.get();
        if (card == nullptr || card->CardPosition == CardPositionInLevel::NOWHERE) continue;
        card->PlayEndAnimation();
        // Starts are 0.05 seconds apart, so 20 cards take about a second to set off. Cards lying
        // nowhere are skipped without a wait and leave no gap.
        co_await engine::Wait::Seconds(0.05f);
    }
}

// The prototype fields hold template names that are passed to Templates::Instantiate, so each
// value must be a registered name. The quoted names are given apart from the members, so renaming
// a member does not require changing its string.
VI_TEMPLATE_COMPONENT(Deck, f.Ref("levelManager", &Deck::levelManager);
                      f.Field("DecksCount", &Deck::DecksCount); f.Field("Effects", &Deck::Effects);
                      f.Field("NormalCardObjectPrototype", &Deck::NormalCardObjectPrototype);
                      f.Field("WildCardPrototype", &Deck::WildCardPrototype);
                      f.Field("LightningCardPrototype", &Deck::LightningCardPrototype);
                      f.Field("PopRedCardPrototype", &Deck::PopRedCardPrototype);
                      f.Field("PopBlackCardPrototype", &Deck::PopBlackCardPrototype);
                      f.Field("FlowerCardPrototype", &Deck::FlowerCardPrototype);
                      f.Field("UnlockSandPrototype", &Deck::UnlockSandPrototype););
