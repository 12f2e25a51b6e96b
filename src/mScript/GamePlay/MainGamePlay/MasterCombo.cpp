/*
 * Runs a card sequence that the player has to match in order for a single payout. RandomModel
 * picks one of six sequence types and fills TargetList with what each card must be and ImageList
 * with what each dot shows. Each new hand card then goes through ChangeCurrentHandCard, which
 * saves a snapshot, tests the card against the target at CurrentLength, and either advances or
 * starts over. UndoCombo puts the last snapshot back. Completion is final: from then on, adding,
 * clearing and undoing do nothing.
 */
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Random.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/Effects/ComboMarker.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"

namespace {
constexpr float kLit = 1.0f;
// Has to agree with the opacity ComboDot gives a new mark, or cleared dots would look different
// from freshly drawn ones.
constexpr float kDim = 0.45f;

using Image = MasterCombo::ImageToNum;

// These names are compared with TargetCard::Suit as text, so they must match the strings
// RefreshSequence writes.
const char* SuitName(CardSuit suit) {
    switch (suit) {
        case CardSuit::CLUB:
            return "CLUB";
        case CardSuit::DIAMOND:
            return "DIAMOND";
        case CardSuit::HEART:
            return "HEART";
        case CardSuit::SPADE:
            return "SPADE";
    }
    return "";
}

int SuitImage(const std::string& suit) {
    if (suit == "SPADE") return static_cast<int>(Image::spade);
    if (suit == "CLUB") return static_cast<int>(Image::club);
    if (suit == "DIAMOND") return static_cast<int>(Image::diamond);
    return static_cast<int>(Image::heart);
}

NormalCard* AsNormal(Card* card) {
    auto* normal = dynamic_cast<NormalCard*>(card);
    // The card type is tested as well as the class, so a NormalCard object whose data gives
    // another type does not count as normal.
    if (normal == nullptr || normal->GetCardData() == nullptr ||
        normal->GetCardData()->GetCardType() != CardType::NORMAL)
        return nullptr;
    return normal;
}

bool IsWild(Card* card) {
    return card != nullptr && card->GetCardData() != nullptr &&
           card->GetCardData()->GetCardType() == CardType::WILD;
}

// Row layout by the number of hidden dots: the background's left offset and the row's x.
constexpr std::array<float, 5> kBackgroundLeft{38.6f, 81.7f, 127.2f, 166.9f, 216.15f};
constexpr std::array<float, 5> kRowX{-72.0f, -93.1f, -101.1f, -130.9f, -152.4f};
}  // namespace

void MasterCombo::Awake() {
    if (!_playerMoneyManagerRef)
        _playerMoneyManagerRef = engine::Ref<PlayerMoneyManager>(PlayerMoneyManager::Instance());
}

std::string MasterCombo::NumText(int num) {
    switch (num) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(num);
    }
}

// Brings a number into 1..13, going round at both ends: 14 gives 1 (A) and 0 gives 13 (K). The
// added 13 is needed because % keeps the sign of a negative number.
int MasterCombo::Wrap(int num) {
    return ((num - 1) % 13 + 13) % 13 + 1;
}

// The first StartLength dots are hidden, so target i sits at StartLength + i: with 3 hidden,
// target 2 is dot 5. Null when that is outside the row or the dot is not set.
ComboDot* MasterCombo::DotOfTarget(int i) const {
    const int at = StartLength + i;
    if (at < 0 || at >= static_cast<int>(comboDots.size())) return nullptr;
    return comboDots[static_cast<std::size_t>(at)].get();
}

void MasterCombo::RandomModel(int Cost, int Levelindex) {
    RandomModel(Cost, Levelindex, 0);
}

void MasterCombo::RandomModel(int Cost, int Levelindex, int forceType) {
    // Old snapshots hold the previous sequence's targets; an undo must not bring them back.
    while (!UndoStack.empty())
        UndoStack.pop();
    ImageList.clear();
    TargetList.clear();
    if (!_playerMoneyManagerRef)
        _playerMoneyManagerRef = engine::Ref<PlayerMoneyManager>(PlayerMoneyManager::Instance());
    TotalMoneyCount = Cost;
    RefreshTime = 0;
    isComplete = false;
    needRefresh = false;
    needChangeImageList = false;
    // A forceType outside 1..6, such as the 0 of the short overload, means a random type.
    type = forceType >= 1 && forceType <= 6 ? forceType : engine::Random::Range(1, 7);
    // The length tables repeat every ten levels. The second step keeps the index in 0..9 for a
    // negative level too: -3 gives 7.
    const int k = ((Levelindex % 10) + 10) % 10;
    AllLength = kAllLength[k];
    StartLength = kStartLength[k];
    CurrentLength = 0;
    RefreshSequence();
    // Comes after RefreshSequence, because types 2, 4 and 6 change StartLength there and the
    // layout depends on it.
    LayOut();
}

void MasterCombo::LayOut() {
    for (int i = 0; i < static_cast<int>(comboDots.size()); ++i)
        if (ComboDot* dot = comboDots[static_cast<std::size_t>(i)].get())
            dot->gameObject()->SetActive(i >= StartLength);
    // The offset tables have five entries, for 1 to 5 hidden dots; with another count the
    // background and the row stay where they are.
    if (StartLength >= 1 && StartLength <= 5) {
        const std::size_t at = static_cast<std::size_t>(StartLength - 1);
        if (engine::Transform* bg = transform()->Find("Background"))
            if (auto* rect = dynamic_cast<engine::RectTransform*>(bg)) {
                engine::Vector2 min = rect->offsetMin();
                min.x = kBackgroundLeft[at];
                rect->SetOffsetMin(min);
            }
        const engine::Vector3 p = transform()->localPosition();
        transform()->SetLocalPosition({kRowX[at], p.y, 0.0f});
    }
    if (animation && StarMarker) animation->transform()->SetPosition(StarMarker->transform()->position());
}

void MasterCombo::RefreshSequence() {
    if (parameters->size() <= 4) *parameters = std::vector<int>(5, 0);
    std::vector<int>& p = *parameters;
    const bool first = RefreshTime == 0;
    auto fill = [this](int from) {
        TargetList.resize(static_cast<std::size_t>(std::max(AllLength, 0)));
        ImageList.resize(TargetList.size(), 0);
        (void)from;
    };
    switch (type) {
        case 1:
        case 3:
        case 5:
        case 6: {
            // These types do not depend on the hand card, so their targets are built once and stay
            // the same for every attempt.
            if (!first) break;
            RefreshTime = 1;
            needRefresh = false;
            if (type == 6) {
                // One target for each suit, whatever lengths the level's tables gave.
                StartLength = 4;
                AllLength = 4;
                CurrentLength = 0;
            }
            fill(0);
            if (type == 1) {
                p[0] = engine::Random::Range(0, 2);  // SPADE or CLUB
                p[1] = engine::Random::Range(0, 2);  // DIAMOND or HEART
                p[2] = engine::Random::Range(0, 2);  // black first or red first
                const std::string black = p[0] == 0 ? "SPADE" : "CLUB";
                const std::string red = p[1] == 0 ? "DIAMOND" : "HEART";
                for (int i = 0; i < AllLength; ++i) {
                    // True on even places if black leads and on odd places if red leads. With p =
                    // {0, 1, 1} the row is HEART, SPADE, HEART, SPADE.
                    const bool blackTurn = (i % 2 == 0) == (p[2] == 0);
                    TargetCard& t = TargetList[static_cast<std::size_t>(i)];
                    t = TargetCard{};
                    t.Suit = blackTurn ? black : red;
                    ImageList[static_cast<std::size_t>(i)] = SuitImage(t.Suit);
                }
            } else if (type == 3) {
                p[0] = engine::Random::Range(1, 6);
                for (int i = 0; i < AllLength; ++i) {
                    TargetCard& t = TargetList[static_cast<std::size_t>(i)];
                    t = TargetCard{};
                    // A rising run from 1..5 without Wrap. The last number is at most 4 +
                    // AllLength, so it stays within K as long as AllLength is 9 or less.
                    t.Num = p[0] + i;
                    ImageList[static_cast<std::size_t>(i)] = static_cast<int>(Image::_CardNum);
                }
            } else if (type == 5) {
                // Lets AddCombo replace a taken colour dot with the suit of the card that took it.
                needChangeImageList = true;
                p[0] = engine::Random::Range(0, 2);  // red or black
                for (int i = 0; i < AllLength; ++i) {
                    TargetCard& t = TargetList[static_cast<std::size_t>(i)];
                    t = TargetCard{};
                    t.Color = p[0] == 0 ? "r" : "b";
                    ImageList[static_cast<std::size_t>(i)] =
                        static_cast<int>(p[0] == 0 ? Image::_redDot : Image::_blackDot);
                }
            } else {
                std::array<int, 4> order{0, 1, 2, 3};
                // A shuffle from the end: each place swaps with a random one at or before it, so
                // each suit appears exactly once.
                for (int i = 3; i > 0; --i)
                    std::swap(order[static_cast<std::size_t>(i)],
                              order[static_cast<std::size_t>(engine::Random::Range(0, i + 1))]);
                static constexpr const char* kSuits[4] = {"SPADE", "CLUB", "DIAMOND", "HEART"};
                for (int i = 0; i < 4; ++i) {
                    p[static_cast<std::size_t>(i)] = order[static_cast<std::size_t>(i)];
                    TargetCard& t = TargetList[static_cast<std::size_t>(i)];
                    t = TargetCard{};
                    t.Suit = kSuits[order[static_cast<std::size_t>(i)]];
                    ImageList[static_cast<std::size_t>(i)] = SuitImage(t.Suit);
                }
            }
            break;
        }
        case 2:
        case 4: {
            if (first) {
                needRefresh = true;
                // The hand card itself becomes target 0, so the row grows by one dot on its left
                // side. Done on the first build only, or each new attempt would lengthen the row.
                AllLength += 1;
                StartLength -= 1;
                p[0] = engine::Random::Range(0, 2);  // 0 up, 1 down
            }
            ++RefreshTime;
            Card* current = CurrentCard.get();
            // With no hand card yet there is nothing to build from; SetFirstCard builds the
            // targets when one arrives.
            if (current == nullptr) break;
            NormalCard* normal = AsNormal(current);
            fill(CurrentLength);
            if (normal == nullptr) {
                // A special card has no number to build from: this attempt has no targets.
                TargetList.resize(static_cast<std::size_t>(CurrentLength));
                ImageList.resize(TargetList.size());
                break;
            }
            const int x = static_cast<int>(normal->CardData.Rank) + 1;
            const int step = p[0] == 0 ? 1 : -1;
            for (int i = CurrentLength; i < AllLength; ++i) {
                TargetCard& t = TargetList[static_cast<std::size_t>(i)];
                t = TargetCard{};
                // Type 2 swings between the card and its neighbour, type 4 runs on in one
                // direction. From Q going up, type 2 gives Q, K, Q, K and type 4 gives Q, K, A, 2.
                // Target 0 is the card's own number, so SetFirstCard matches it at once.
                t.Num = type == 2 ? (i % 2 == 0 ? x : Wrap(x + step)) : Wrap(x + step * i);
                ImageList[static_cast<std::size_t>(i)] = static_cast<int>(Image::_CardNum);
            }
            break;
        }
        default:
            break;
    }
    SetImageByImageList();
}

// Redraws every target's dot from the lists. ShowOneMark leaves each mark dim, so a caller with
// cards already taken has to light their dots afterwards, as UndoCombo does.
void MasterCombo::SetImageByImageList() {
    for (int i = 0; i < AllLength; ++i) {
        ComboDot* dot = DotOfTarget(i);
        if (dot == nullptr) continue;
        if (i >= static_cast<int>(ImageList.size())) {
            dot->ShowOneMark(0, "");
            continue;
        }
        const int image = ImageList[static_cast<std::size_t>(i)];
        const int num =
            i < static_cast<int>(TargetList.size()) ? TargetList[static_cast<std::size_t>(i)].Num : 0;
        dot->ShowOneMark(image, image == static_cast<int>(Image::_CardNum) ? NumText(num) : std::string());
    }
}

bool MasterCombo::CheckCard(Card* card) const {
    if (isComplete) return false;
    // Also covers an attempt without targets, where the list may be shorter than AllLength.
    if (CurrentLength < 0 || CurrentLength >= static_cast<int>(TargetList.size())) return false;
    NormalCard* normal = AsNormal(card);
    if (normal == nullptr) return false;
    const TargetCard& t = TargetList[static_cast<std::size_t>(CurrentLength)];
    // A zero Num or an empty Suit or Color demands nothing, so each sequence type tests just the
    // field it filled in. Rank counts from 0, hence the + 1.
    if (t.Num != 0 && static_cast<int>(normal->CardData.Rank) + 1 != t.Num) return false;
    if (!t.Suit.empty() && t.Suit != SuitName(normal->CardData.Suit)) return false;
    if (!t.Color.empty() && t.Color != (IsRedSuit(normal->CardData.Suit) ? "r" : "b")) return false;
    return true;
}

void MasterCombo::ShowCardSuit(int position, Card* card) {
    NormalCard* normal = AsNormal(card);
    if (normal == nullptr || position < 0 || position >= static_cast<int>(ImageList.size())) return;
    const int image = SuitImage(SuitName(normal->CardData.Suit));
    // Stored in the list as well as shown, so a later redraw or snapshot keeps the suit.
    ImageList[static_cast<std::size_t>(position)] = image;
    if (ComboDot* dot = DotOfTarget(position)) dot->ShowOneMark(image, "");
}

void MasterCombo::AddCombo(bool isWild) {
    if (isComplete) return;
    // Must run before the dot is lit, since showing a mark dims it, and before CurrentLength moves
    // on to the next place. A wild has no suit to show and leaves the colour dot.
    if (needChangeImageList && !isWild) ShowCardSuit(CurrentLength, CurrentCard.get());
    if (ComboDot* dot = DotOfTarget(CurrentLength)) dot->SetCurrentImageOpacity(kLit);
    ++CurrentLength;
    if (CurrentLength >= AllLength) {
        // Set before the payout; the check at the top then keeps the coins from being paid a
        // second time.
        isComplete = true;
        if (engine::Animation* clip = animation.get()) {
            clip->gameObject()->SetActive(true);
            clip->Play();
        }
        if (PlayerMoneyManager* money = _playerMoneyManagerRef.get())
            money->AddMoney(static_cast<float>(TotalMoneyCount));
    }
}

void MasterCombo::ClearCombo() {
    if (isComplete) return;
    CurrentLength = 0;
    // Taken places show suits by now, so the colour dots are put back for the new attempt.
    if (type == 5 && !parameters->empty()) {
        const int dotImage = static_cast<int>((*parameters)[0] == 0 ? Image::_redDot : Image::_blackDot);
        for (int i = 0; i < static_cast<int>(ImageList.size()); ++i) {
            ImageList[static_cast<std::size_t>(i)] = dotImage;
            if (ComboDot* dot = DotOfTarget(i)) dot->ShowOneMark(dotImage, "");
        }
    }
    for (int i = 0; i < AllLength; ++i)
        if (ComboDot* dot = DotOfTarget(i)) dot->SetCurrentImageOpacity(kDim);
    // The card that broke the sequence may open the next one. With targets 4, 5, 6 and the 4
    // taken, another 4 resets the row and then counts as its first card, leaving CurrentLength at
    // 1.
    SetFirstCard(CurrentCard.get());
}

void MasterCombo::SetFirstCard(Card* card) {
    CurrentCard = engine::Ref<Card>(card);
    if (IsWild(card)) {
        AddCombo(true);
        return;
    }
    // Types 2 and 4 get new targets from this card, but only at the start of an attempt. This has
    // to come before CheckCard, which would otherwise test against the old ones.
    if (needRefresh && CurrentLength == 0) RefreshSequence();
    if (CheckCard(card)) AddCombo(false);
}

void MasterCombo::PushStack() {
    needInfo info;
    info.parameters = parameters;
    info.AllLength = AllLength;
    info.CurrentLength = CurrentLength;
    info.StartLength = StartLength;
    info.TargetList = TargetList;
    info.ImageList = ImageList;
    info.needChangeImageList = needChangeImageList;
    UndoStack.push(std::move(info));
}

void MasterCombo::ChangeCurrentHandCard(Card* card, int fromWhere) {
    // Saved before anything changes, so one undo returns to the state before this card.
    PushStack();
    switch (fromWhere) {
        // Counts as a wild: the sequence advances without a test, and CurrentCard is left alone.
        case 3:
            AddCombo(true);
            break;
        // A card that does not fit is stored but costs no progress, unlike in the default case.
        case 2:
            CurrentCard = engine::Ref<Card>(card);
            if (CheckCard(card)) AddCombo(false);
            break;
        default:
            // Has to be set before ClearCombo, which tries CurrentCard as the first card of the
            // new attempt.
            CurrentCard = engine::Ref<Card>(card);
            if (CheckCard(card)) {
                AddCombo(false);
            } else {
                ClearCombo();
            }
            break;
    }
}

void MasterCombo::FlipFromStockClear() {
    // Gives the clearing its own undo step, like a card change.
    PushStack();
    ClearCombo();
}

void MasterCombo::UndoCombo() {
    if (isComplete || UndoStack.empty()) return;
    needInfo info = std::move(UndoStack.top());
    UndoStack.pop();
    AllLength = info.AllLength;
    CurrentLength = info.CurrentLength;
    StartLength = info.StartLength;
    parameters = info.parameters;
    TargetList = std::move(info.TargetList);
    ImageList = std::move(info.ImageList);
    needChangeImageList = info.needChangeImageList;
    SetImageByImageList();
    // Follows the redraw, which dimmed all marks. With CurrentLength 2, targets 0 and 1 are lit
    // and the rest stay dim.
    for (int i = 0; i < AllLength; ++i)
        if (ComboDot* dot = DotOfTarget(i)) dot->SetCurrentImageOpacity(i < CurrentLength ? kLit : kDim);
}

void MasterCombo::PlayEffect() {
    // Each count up to 20 has its own sound name, and higher ones share the last: 7 plays
    // "combo7", 35 plays "combo21".
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(Counter <= 20 ? "combo" + std::to_string(Counter) : std::string("combo21"));
}

VI_TEMPLATE_COMPONENT(MasterCombo, f.Field("comboDots", &MasterCombo::comboDots);
                      f.Ref("StarMarker", &MasterCombo::StarMarker);
                      f.Ref("animation", &MasterCombo::animation);
                      f.Ref("CHALLENGE", &MasterCombo::CHALLENGE); f.Ref("Pos", &MasterCombo::Pos););
