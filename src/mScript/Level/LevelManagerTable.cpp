// Taps, covers, the stock and the waste, and the searches of playable cards.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/Card/SpecialCards/SpecialCard.h"
#include "mScript/GamePlay/Commands/FlipFromStockCommand.h"
#include "mScript/GamePlay/Commands/PopCardCommand.h"
#include "mScript/GamePlay/Commands/PopUnlockSandCardCommand.h"
#include "mScript/GamePlay/Commands/ShootingCardCommand.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Tutorial/CardHintManager.h"

namespace {

void PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

}  // namespace

// Taps are dropped while control is off or an undo is running, and otherwise routed by where the
// card lies.
void LevelManager::HandleClick(Card* card) {
    if (card == nullptr || !CanBeControlled() || undoing) return;
    switch (card->CardPosition) {
        case CardPositionInLevel::POOL:
            HandleClickInPool(card, false);
            break;
        case CardPositionInLevel::STOCK:
            HandleClickInStock(card, true, false, true);
            break;
        case CardPositionInLevel::STACK:
            HandleClickInStack(card);
            break;
        case CardPositionInLevel::CARDCASE:
        case CardPositionInLevel::NOWHERE:
            break;
    }
}

// Plays a tapped table card if it matches the waste's top. With alwaysMatch the test is skipped
// and nothing goes into the undo history. Types other than NORMAL have returned before the
// static_cast, which relies on that.
void LevelManager::HandleClickInPool(Card* card, bool alwaysMatch) {
    if (card == nullptr || card->GetCardData() == nullptr) return;
    const CardType type = card->GetCardData()->GetCardType();
    if (type == CardType::UNLOCKSAND) {
        // While the flag is set, taps on further cards of this type are ignored.
        if (!HasUnlockSandCard) {
            HasUnlockSandCard = true;
            std::make_shared<PopUnlockSandCardCommand>(this, card)->Execute(false);
        }
        return;
    }
    if (type != CardType::NORMAL) return;
    auto* normal = static_cast<NormalCard*>(card);
    Card* top = PeekStack();
    // An empty waste matches nothing.
    const bool match = alwaysMatch || (top != nullptr && card->Match(top));
    if (!match) {
        PlaySound("ClickError");
        card->Wiggle();
        // In the level 1 tutorial a wrong tap also circles the cards that would match. An empty
        // waste passes a null top, for which the search does nothing.
        if (GetCurrentLevelIndex() == 1) {
            CardHintManager* hints = _cardHintMangerRef.get();
            if (hints != nullptr && hints->IsTutorial)
                FindAllCardsCouldBeClicked(top, [hints](Card* c) { hints->CreatCricleHint(c->transform()); });
        }
        return;
    }
    card->OnMatch();
    const CardEffectType effect = normal->CurrentEffectType();
    // Reeds with onShooting set are played like a card without an effect; deep reeds never count
    // as plain.
    const bool plain =
        effect == CardEffectType::NONE || (effect == CardEffectType::REEDS && normal->onShooting);
    if (plain) {
        if (alwaysMatch) {
            std::make_shared<PopCardCommand>(this, normal)->Execute(true);
            SendCurrentHandCard(2);
        } else {
            if (normal->waterLocked) normal->SetFaceUp(true, false);
            auto list = DUtility::CommandList::Init(std::make_shared<PopCardCommand>(this, normal));
            list->ExecuteAll(false);
            PushCommandList(list, false);
            SendCurrentHandCard(1);
        }
        return;
    }
    switch (effect) {
        case CardEffectType::WATER:
            if (!WaterParticles.empty()) {
                if (engine::GameObject* splash =
                        engine::Templates::Instantiate(WaterParticles, transform())) {
                    splash->transform()->SetPosition(card->transform()->position());
                    splash->transform()->SetRotation(card->transform()->rotation());
                }
            }
            PlaySound("WaterSplash");
            [[fallthrough]];
        case CardEffectType::SAND:
            if (alwaysMatch) {
                std::make_shared<PopCardCommand>(this, normal)->Execute(true);
            } else {
                auto list = DUtility::CommandList::Init(std::make_shared<PopCardCommand>(this, normal));
                list->ExecuteAll(false);
                PushCommandList(list, false);
            }
            break;
        case CardEffectType::REEDS:
        case CardEffectType::DEEP_REEDS:
            // Reeds get a ShootingCardCommand instead of a pop, and this method adds no history
            // entry for it. A forced match passes null in place of the waste's top.
            std::make_shared<ShootingCardCommand>(alwaysMatch ? nullptr : top, normal, this)->Execute(false);
            break;
        default:
            break;
    }
}

// Turns a stock card over to the waste. overLoadControl bypasses _ableToFlip, but an empty stock
// or a card with onclicking set still stops the call. With canUndo false there is no history entry
// and no offer to take back a missed card; breakCombo counts on that path alone, as the other
// passes true.
void LevelManager::HandleClickInStock(Card* card, bool canUndo, bool overLoadControl, bool breakCombo) {
    if (card == nullptr) return;
    if (!(overLoadControl || _ableToFlip) || _stock.empty() || card->onclicking) return;
    // Set before the command runs, so a second tap on the same card is rejected.
    card->onclicking = true;
    if (!canUndo) {
        std::make_shared<FlipFromStockCommand>(this, card, breakCombo)->Execute(true);
        return;
    }
    auto list = DUtility::CommandList::Init(std::make_shared<FlipFromStockCommand>(this, card, true));
    list->ExecuteAll(false);
    PushCommandList(list, true);

    LevelUIManager* ui = LvlUIManager.get();
    if (ui == nullptr || ui->undoFreeTime > 0) return;
    Card* top = PeekStack();
    auto offer = [this, ui](bool itemHint) {
        ui->UpdateUndoCost(true);
        ui->ShowTutorialText(
            engine::Localization::Get("Oops!! You miss a playable card!Use the to get it back."),
            {0.0f, 200.0f, 0.0f});
        ui->ToggleBlockUserAction(false);
        ui->ToggleUndoItemHightlight(true);
        if (itemHint) {
            CardHintManager* hints = CardHintMangerRef();
            if (hints != nullptr) {
                if (ui->UndoButton) hints->ToggleItemHint(ui->UndoButton->transform(), true);
                if (hints->IsTutorial) ToggleCardHint(false, false);
            }
        }
    };
    // The waste's new top is the turned card only once it lands; the miss is judged on the card turned.
    (void)top;
    if (_freeUndo && FindAllCardsCouldBeClicked(card, nullptr)) {
        offer(true);
        return;
    }
    PlayerStatusData* status = PlayerStatusData::Instance;
    const bool normal =
        card->GetCardData() != nullptr && card->GetCardData()->GetCardType() == CardType::NORMAL;
    // The second reason to offer the undo: a normal card turned from level index 4 on, while
    // GetFirstFreeUndo is unset and _hasAnyWiggle is set. This offer leaves out the hint on the
    // undo button.
    if (normal && status != nullptr && !status->GetFirstFreeUndo && GetCurrentLevelIndex() >= 4 &&
        _hasAnyWiggle)
        offer(false);
}

// A tap on the waste's top serves as a hint by wiggling the cards that match it; cards deeper in
// the waste don't react.
void LevelManager::HandleClickInStack(Card* card) {
    if (card == nullptr || card != PeekStack()) return;
    card->PunchScale();
    FindAllCardsCouldBeClicked(card, [](Card* c) { c->Wiggle(); });
}

// Steps over entries whose card is gone but leaves them in place; PopStack is what drops them.
Card* LevelManager::PeekStack() const {
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it)
        if (Card* card = it->get()) return card;
    return nullptr;
}

// Each push moves CurrentStackPosition by one StackPadding and PopStack moves it back, so the
// calls have to balance for later cards to land at the right depth.
void LevelManager::PushStack(Card* card) {
    if (card == nullptr) return;
    card->CardPosition = CardPositionInLevel::STACK;
    CurrentStackPosition.z -= StackPadding;
    _stack.emplace_back(card);
}

Card* LevelManager::PopStack(bool generate) {
    CurrentStackPosition.z += StackPadding;
    Card* top = nullptr;
    while (!_stack.empty() && top == nullptr) {
        top = _stack.back().get();
        _stack.pop_back();
    }
    // With generate set, a pop that empties the waste turns a stock card at once, so that there is
    // a new top to match against.
    if (_stack.empty() && generate) GenerateStack();
    return top;
}

// This flip isn't the player's move: it works even when _ableToFlip is off, leaves no history
// entry and passes false for breakCombo.
void LevelManager::GenerateStack() {
    if (_stock.empty()) return;
    HandleClickInStock(_stock.back().get(), false, true, false);
}

// Takes the back of _stock, which is its top, makes the next card tappable and gives listeners the
// running number of cards taken. The result is null for an empty stock, and also when the entry's
// card is gone.
Card* LevelManager::RemoveFromStock() {
    if (_stock.empty()) {
        engine::Log::Error("Trying to remove card from an empty stock");
        return nullptr;
    }
    Card* card = _stock.back().get();
    _stock.pop_back();
    LevelUIManager* ui = LvlUIManager.get();
    if (_stock.empty()) {
        const bool levelOneTutorial = GetCurrentLevelIndex() == 1 && hasTutorial;
        if (!levelOneTutorial && !_freeUndo && ui != nullptr) {
            PlayerStatusData* status = PlayerStatusData::Instance;
            // The refill tutorial waits for a real dead end: AddCardTimes is still 0, the game is
            // neither won nor lost, and the last card matches nothing uncovered.
            if (status != nullptr && status->AddCardTimes == 0 && !GameWon && !GameLost &&
                !FindAllCardsCouldBeClicked(card, nullptr))
                ui->ShowAddCardsTutorial();
            ui->ToggleAddCard(true, !_added3AddCards);
            ui->ToggleEndGame(true);
        }
    }
    if (!_stock.empty())
        if (Card* next = _stock.back().get()) next->ToggleInteractable(true);
    if (ui) ui->ChangeLeftCardCount(GetStockCount());
    ++_flipCount;
    if (OnHandCardFlip.HasListeners()) OnHandCardFlip.Invoke(_flipCount);
    return card;
}

// The old top is switched off before the card goes on, so that just the new top reacts to taps.
// _flipCount isn't taken back.
void LevelManager::AddBackToStock(Card* card) {
    if (card == nullptr) return;
    card->CardPosition = CardPositionInLevel::STOCK;
    if (!_stock.empty())
        if (Card* top = _stock.back().get()) top->ToggleInteractable(false);
    card->ToggleInteractable(true);
    _stock.emplace_back(card);
    if (LevelUIManager* ui = LvlUIManager.get()) ui->ChangeLeftCardCount(GetStockCount());
}

void LevelManager::ToggleFlipWhenOption(bool toggle) {
    if (toggle) {
        _checkFlipWithOption = true;
        _originalCheckFlipWithOption = true;
        CheckFlip();
    } else {
        _checkFlipWithOption = false;
    }
}

// With the option on, the stock can be turned only while no uncovered card matches the waste's
// top. After it is switched off, _originalCheckFlipWithOption stays set, so the next call here
// unlocks the stock. If the option was never on, _ableToFlip is left alone.
void LevelManager::CheckFlip() {
    if (_checkFlipWithOption) {
        _ableToFlip = GetClickableCardCount() == 0;
    } else if (_originalCheckFlipWithOption) {
        _ableToFlip = true;
    }
}

// An empty waste gives 0, which makes CheckFlip allow turning the stock.
int LevelManager::GetClickableCardCount() const {
    Card* top = PeekStack();
    if (top == nullptr) return 0;
    int count = 0;
    for (int id : _interactableCards)
        if (Card* card = getPoolCard(id); card && card->Match(top)) ++count;
    return count;
}

// The first call for an id records 0 and each later one adds 1, so three calls leave 2. A count of
// 0 means uncovered.
void LevelManager::AddNewCardIndex(int id) {
    auto it = _cardsCoverDict.find(id);
    if (it == _cardsCoverDict.end()) {
        _cardsCoverDict[id] = 0;
    } else {
        ++it->second;
    }
}

void LevelManager::RemoveNewCardIndex(int id) {
    if (auto it = _cardsCoverDict.find(id); it != _cardsCoverDict.end()) --it->second;
}

// Appends without clearing the list or looking for duplicates, so these ids must not be in
// _interactableCards beforehand.
void LevelManager::UpdateInteractableList() {
    for (const auto& [id, count] : _cardsCoverDict) {
        if (count != 0) continue;
        _interactableCards.push_back(id);
        if (Card* card = getPoolCard(id)) card->ToggleInteractable(true);
    }
}

// An unknown id gives false, unlike a known one with count 0.
bool LevelManager::Cheack(int id) const {
    auto it = _cardsCoverDict.find(id);
    return it != _cardsCoverDict.end() && it->second == 0;
}

// Keeps the cover counts and _interactableCards in step when a card leaves the table (addCard
// false) or comes back (true). A card with count 2 drops to 1 when the first card above it goes
// and stays locked; the second brings it to 0 and it is uncovered. Coming back raises the counts
// and takes the covered cards off the list again.
void LevelManager::UpdateInteractableCards(Card* card, bool addCard) {
    if (card == nullptr) return;
    if (!addCard) {
        card->CardPosition = CardPositionInLevel::STACK;
        _cardsCoverDict[card->Index] = 0;
        _interactableCards.erase(
            std::remove(_interactableCards.begin(), _interactableCards.end(), card->Index),
            _interactableCards.end());
        for (int c : card->Covers) {
            RemoveNewCardIndex(c);
            if (!Cheack(c)) continue;
            if (std::find(_interactableCards.begin(), _interactableCards.end(), c) ==
                _interactableCards.end())
                _interactableCards.push_back(c);
            Card* under = getPoolCard(c);
            if (under == nullptr) continue;
            auto* normal = dynamic_cast<NormalCard*>(under);
            if (normal != nullptr && normal->sandLocked) {
                // The count stays raised until the routine's callback lowers it, so each increment
                // here depends on PlayBreakStone calling back.
                ++LightingPauseCount;
                engine::Ref<LevelManager> self(this);
                normal->StartRoutine(normal->PlayBreakStone([self] {
                    if (self) --self->LightingPauseCount;
                }));
            } else {
                under->TogglePoolInteractable();
                under->SetFaceUp(true, false);
            }
        }
        if (ItemUsage.StrongWindOn && HasReedCard()) CastAxeHit();
        CheckItemHint();
    } else {
        card->ToggleInteractable(true);
        card->CardPosition = CardPositionInLevel::POOL;
        _interactableCards.push_back(card->Index);
        for (int c : card->Covers) {
            AddNewCardIndex(c);
            auto it = _cardsCoverDict.find(c);
            if (it == _cardsCoverDict.end() || it->second <= 0) continue;
            _interactableCards.erase(std::remove(_interactableCards.begin(), _interactableCards.end(), c),
                                     _interactableCards.end());
            Card* under = getPoolCard(c);
            if (under == nullptr) continue;
            under->ToggleInteractable(false);
            under->RestoreFaceUp();
            if (CardHintOn())
                if (CardHintManager* hints = CardHintMangerRef()) hints->HideBlackHint(under->transform());
        }
    }
    // Runs last in both directions, because it counts matches from the list that was just changed.
    CheckFlip();
}

void LevelManager::ClearCommands() {
    for (auto it = _commandLists.rbegin(); it != _commandLists.rend(); ++it)
        if (*it) (*it)->CleanAll();
    _NoCanClickCardCount = 0;
    if (LevelUIManager* ui = LvlUIManager.get()) ui->ToggleUndoButton(false, false);
    _commandLists.clear();
}

bool LevelManager::FindAllCardsCouldBeClicked(Card* card, const std::function<void(Card*)>& someAction) {
    if (card == nullptr) return false;
    bool any = false;
    // A copy is walked because someAction may change _interactableCards. With an empty someAction
    // the method just answers whether anything matches.
    const std::vector<int> ids = _interactableCards;
    for (int id : ids) {
        Card* poolCard = getPoolCard(id);
        if (poolCard == nullptr || !poolCard->Match(card)) continue;
        any = true;
        if (someAction) someAction(poolCard);
    }
    return any;
}

void LevelManager::FindAllCardsCouldBeClicked(Card* card, const std::function<void(Card*)>& onMatch,
                                              const std::function<void(Card*)>& onNoMatch) {
    if (card == nullptr) return;
    const std::vector<int> ids = _interactableCards;
    for (int id : ids) {
        Card* poolCard = getPoolCard(id);
        if (poolCard == nullptr) continue;
        const auto& action = poolCard->Match(card) ? onMatch : onNoMatch;
        if (action) action(poolCard);
    }
}

void LevelManager::FindAllCardsInPool(const std::function<bool(Card*)>& selection,
                                      const std::function<void(Card*)>& action,
                                      const std::function<void()>& endAction) {
    // Copied so that action may change _pool during the walk. endAction runs once at the end, even
    // when nothing was selected.
    const std::vector<engine::Ref<Card>> pool = _pool;
    for (const auto& ref : pool) {
        Card* card = ref.get();
        if (card != nullptr && selection && selection(card) && action) action(card);
    }
    if (endAction) endAction();
}

engine::Routine LevelManager::FindAllCardsCouldBeClickedCo(engine::Ref<Card> card,
                                                           std::function<bool(Card*)> selection, float wait,
                                                           std::function<void()> endAction) {
    const std::vector<int> ids = _interactableCards;
    // An id of 0 stands for no card given, and then each uncovered card is offered to selection. A
    // Ref with another id whose card is gone matches nothing.
    const bool anyCard = card.id() == 0;
    for (int id : ids) {
        Card* poolCard = getPoolCard(id);
        Card* given = card.get();
        bool did = false;
        if (poolCard != nullptr && (anyCard || (given != nullptr && poolCard->Match(given))))
            did = selection && selection(poolCard);
        // The longer wait follows only a card for which selection returned true, while one frame
        // passes after each id. Two hits among five cards with a wait of 0.2 take 0.4 seconds plus
        // five frames.
        if (did) co_await engine::Wait::Seconds(wait);
        co_await engine::Wait::Frame();
    }
    if (endAction) endAction();
}

Card* LevelManager::GetAnInteractableCards() {
    if (_interactableCards.empty()) return nullptr;
    // Any of the uncovered cards, the last one included.
    const int at = engine::Random::Range(0, static_cast<int>(_interactableCards.size()));
    return getPoolCard(_interactableCards[static_cast<std::size_t>(at)]);
}

// Finds the longest chain of neighbouring ranks that starts at now, using each listed card once;
// count is the length so far. From 3 with 4, 5, 4 left and count 1, it goes up to 4 and 5, then
// back down to the second 4, and returns 4. Each branch works on its own copy, so going up doesn't
// use up cards for going down. The cap of 18 bounds the recursion, and ChangeCard stops searching
// when it sees it.
int LevelManager::GetComboCount(int now, std::vector<int> list, int count) {
    if (count > 17) return 18;
    int a = count;
    int b = count;
    if (auto it = std::find(list.begin(), list.end(), Next(now)); it != list.end()) {
        std::vector<int> rest = list;
        rest.erase(rest.begin() + (it - list.begin()));
        a = GetComboCount(Next(now), rest, count + 1);
    }
    if (auto it = std::find(list.begin(), list.end(), Previous(now)); it != list.end()) {
        std::vector<int> rest = list;
        rest.erase(rest.begin() + (it - list.begin()));
        b = GetComboCount(Previous(now), rest, count + 1);
    }
    return std::max(a, b);
}

// The dust takes the node's place and angle once and doesn't follow it afterwards; a null node or
// a failed Instantiate leaves no dust.
void LevelManager::GenerateDustParticles(engine::Transform* node) {
    if (node == nullptr) return;
    if (engine::GameObject* dust = engine::Templates::Instantiate(DustParticles, transform())) {
        dust->transform()->SetPosition(node->position());
        dust->transform()->SetRotation(node->rotation());
    }
}
