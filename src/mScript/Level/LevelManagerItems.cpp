// Boosters in play, special cards on the table, the playable-card and booster hints, the totem.
#include <algorithm>
#include <map>
#include <set>

#include "Task/DailyTaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/DUtility/Events/ShowItemHintEvent.h"
#include "mScript/GamePlay/Commands/AddWildCardCommand.h"
#include "mScript/GamePlay/Commands/LightningCommand.h"
#include "mScript/GamePlay/Commands/ShootingTotemCommand.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SFX/Lensbrightness.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/Tutorial/CardHintManager.h"

using DUtility::Events::ShowItemHintEvent;

namespace {
void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

// Accepts null, so callers can pass the result of a dynamic_cast without testing it first.
bool IsReeds(const NormalCard* card) {
    if (card == nullptr) return false;
    const CardEffectType effect = card->CurrentEffectType();
    return effect == CardEffectType::REEDS || effect == CardEffectType::DEEP_REEDS;
}

// A null card or one without data counts as NORMAL. A caller looking for NORMAL cards therefore
// has to test for null itself, as PopAllOfColour does.
CardType TypeOf(Card* card) {
    return card && card->GetCardData() ? card->GetCardData()->GetCardType() : CardType::NORMAL;
}
}  // namespace

// Counts the use first and then starts the effect. The count in UsedItemDic feeds the difficulty
// settlement at the end of the level, so it is made for each type, even one that has no case
// below.
void LevelManager::HandleItemUse(ItemType type) {
    if (StatReporter* reporter = StatReporter::Instance)
        ++reporter->currentFinishStat.UsedItemDic[ItemTypeName(type)];
    LevelUIManager* ui = LvlUIManager.get();
    engine::Ref<LevelManager> self(this);
    // The effect runs once the booster's banner has closed.
    auto afterBanner = [self, type](std::function<void(LevelManager&)> effect) {
        // Runs after the banner and does nothing if the level is gone by then. The in-use mark is
        // cleared before the effect starts.
        return [self, type, effect] {
            LevelManager* table = self.get();
            if (table == nullptr) return;
            if (InventoryManager* inventory = table->_inventoryManager.get())
                inventory->ToggleItemInUse(type, false);
            effect(*table);
        };
    };
    // Without a level interface there is no banner to wait for, so the effect runs immediately
    // instead of being lost.
    auto banner = [ui](ItemType t, std::function<void()> after) {
        if (ui != nullptr) {
            ui->ShowItemUsage(t, std::move(after));
        } else if (after) {
            after();
        }
    };
    switch (type) {
        case ItemType::ThirtySecond:
            banner(type, afterBanner([](LevelManager& t) {
                       if (t.Timer) t.Timer->AddTime(30);
                   }));
            break;
        case ItemType::DoubleCombo:
            banner(type, afterBanner([](LevelManager& t) {
                       if (t.Counter) t.Counter->DoubleBaseCount();
                   }));
            break;
        case ItemType::RevealAll:
            banner(type, afterBanner([](LevelManager& t) { t.ToggleCardHint(true, false); }));
            break;
        case ItemType::WildCard:
            // The wild card and the lightning skip the banner helper, so their in-use mark has to
            // be cleared here. The lightning then gets its own display through UseSpecialCard.
            if (InventoryManager* inventory = _inventoryManager.get())
                inventory->ToggleItemInUse(type, false);
            AddWildCard();
            break;
        case ItemType::ChainLightning:
            if (InventoryManager* inventory = _inventoryManager.get())
                inventory->ToggleItemInUse(type, false);
            CastChainLightningSkill(false);
            break;
        case ItemType::Axe:
            // The flag is raised even when no reeds can be reached. The hit, and with it the
            // clearing of the in-use mark, happens only through CastAxeHit.
            ItemUsage.StrongWindOn = true;
            if (HasReedCard()) CastAxeHit();
            break;
        case ItemType::Sunshine:
            // Sunshine used in an Atlantis level does not count towards the daily task.
            if (!IsAtlantisLevel())
                DUtility::Events::DailyTaskEvent::Trigger(DailyTaskEventType::UseSunning, 1, 0);
            banner(type, afterBanner([](LevelManager& t) { t.StartRoutine(t.PlaySunEffectCo()); }));
            break;
        case ItemType::Hammer:
            UnlockAllSand();
            break;
        case ItemType::Photoscope:
            banner(type, afterBanner([](LevelManager& t) { t.StartPhotoscope(); }));
            break;
        default:
            break;
    }
}

// Plays the opening effect and then switches the see-through view on. isShowPhotoscope stays set
// afterwards, which lets ShowPhotoscope refresh the view whenever the table changes.
void LevelManager::StartPhotoscope() {
    engine::SpriteRenderer* peek = photoscopeRenderer.get();
    if (peek == nullptr) {
        isShowPhotoscope = true;
        Photoscope();
        return;
    }
    // A previous run leaves the sprite hidden, faded to 0.1 and five times its size, so all three
    // are reset before it plays again.
    peek->gameObject()->SetActive(true);
    peek->SetColor(engine::Color::white());
    peek->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Ref<LevelManager> self(this);
    engine::Ref<engine::SpriteRenderer> ref(peek);
    engine::Sequence s = engine::Sequence::Create();
    // Holds for 0.4 seconds, then fades and grows together for 0.5, because Join runs alongside
    // the step appended before it. The view starts after 0.9 seconds.
    s.AppendInterval(0.4f);
    s.Append(engine::UITween::Fade(peek, 0.1f, 0.5f));
    s.Join(engine::Tween::Scale(peek->transform(), 5.0f, 0.5f));
    s.SetTarget(this).OnComplete(this, [self, ref] {
        if (ref) ref->gameObject()->SetActive(false);
        if (!self) return;
        self->isShowPhotoscope = true;
        self->Photoscope();
    });
}

// Looks at playable cards only: reeds on a card that is still covered do not count.
bool LevelManager::HasReedCard() const {
    for (int id : _interactableCards)
        if (IsReeds(dynamic_cast<const NormalCard*>(getPoolCard(id)))) return true;
    return false;
}

// Runs in stages: banner, strike, axe throw, chop. If there is no interface, strike and chop
// follow each other directly. Input is locked from the strike until the chop has removed the
// reeds.
void LevelManager::CastAxeHit() {
    ClearCommands();
    engine::Ref<LevelManager> self(this);
    auto strike = [self] {
        LevelManager* table = self.get();
        if (table == nullptr) return;
        if (InventoryManager* inventory = table->_inventoryManager.get())
            inventory->ToggleItemInUse(ItemType::Axe, false);
        table->_canBeControlled = false;
        ++table->axeHits;
        auto chop = [self] {
            LevelManager* t = self.get();
            if (t == nullptr) return;
            // Walks a copy of the ids, so the loop stays valid if removing an effect changes the
            // list of playable cards.
            for (int id : std::vector<int>(t->_interactableCards)) {
                auto* normal = dynamic_cast<NormalCard*>(t->getPoolCard(id));
                if (IsReeds(normal)) normal->RemoveAllEffect();
            }
            t->_canBeControlled = true;
        };
        if (LevelUIManager* ui = table->LvlUIManager.get()) {
            ui->StartRoutine(ui->ThrowAxe(chop));
        } else {
            chop();
        }
    };
    if (LevelUIManager* ui = LvlUIManager.get()) {
        ui->ShowItemUsage(ItemType::Axe, strike);
    } else {
        strike();
    }
}

// Dissolves the water cards, waits a second for the effect and then frees the cards they locked.
// Input is off for the whole run.
engine::Routine LevelManager::PlaySunEffectCo() {
    _canBeControlled = false;
    co_await engine::Wait::Frame();
    if (Lensbrightness* flare = brightnessAdjust.get()) flare->Shine();
    std::vector<NormalCard*> cards;
    for (const auto& ref : _pool)
        if (auto* normal = dynamic_cast<NormalCard*>(ref.get())) cards.push_back(normal);
    std::sort(cards.begin(), cards.end(),
              [](const NormalCard* a, const NormalCard* b) { return a->Index < b->Index; });
    // The ids of all locked cards are collected before any water card is handled, since each water
    // card's Covers is checked against the full set.
    std::set<int> locked;
    for (NormalCard* card : cards)
        if (card->waterLocked) locked.insert(card->Index);
    int n = 0;
    for (NormalCard* card : cards) {
        if (card->CurrentEffectType() != CardEffectType::WATER) continue;
        card->PlayWaterDissovleEffect();
        // The links to locked cards are dropped here, and the matching cover counts are lowered in
        // UnlockAllWaterLocked. Both sides have to change, because Photoscope compares the Covers
        // lists with _cardsCoverDict.
        std::erase_if(card->Covers, [&locked](int id) { return locked.count(id) > 0; });
        // n counts the dissolved cards that still lie in the pool, and each of them is later taken
        // off as one cover.
        if (card->CardPosition == CardPositionInLevel::POOL) ++n;
    }
    // The raw pointers in cards are used up to this wait and not after it. UnlockAllWaterLocked
    // goes through _pool again.
    co_await engine::Wait::Seconds(1.0f);
    UnlockAllWaterLocked(n);
    _canBeControlled = true;
}

// Takes i covers off each water-locked card. With i at 2, a card with 3 covers keeps 1 and stays
// closed, while one with 2 reaches 0, turns face up and becomes playable.
void LevelManager::UnlockAllWaterLocked(int i) {
    const std::string theme =
        _resouremanagerRef ? _resouremanagerRef->GetCurrentSelectedTheme() : std::string();
    for (const auto& ref : std::vector<engine::Ref<Card>>(_pool)) {
        auto* card = dynamic_cast<NormalCard*>(ref.get());
        if (card == nullptr || !card->waterLocked) continue;
        card->waterLocked = false;
        card->SetCardLook(theme);
        // A card with no entry gets one with 0 covers, falls below zero and is then handled as
        // uncovered. The count is set back to 0 so that it does not stay negative.
        int& covers = _cardsCoverDict[card->Index];
        covers -= i;
        if (covers <= 0) {
            covers = 0;
            card->ToggleInteractable(true);
            card->SetFaceUp(true, false);
            // The id is added only if it is not listed yet, because a duplicate would keep the
            // list from becoming empty after the card is cleared.
            if (std::find(_interactableCards.begin(), _interactableCards.end(), card->Index) ==
                _interactableCards.end())
                _interactableCards.push_back(card->Index);
        }
    }
    // The set of playable cards may have changed, so the see-through view and the hints are
    // rebuilt.
    ShowPhotoscope();
    if (CardHintOn()) ShowCardHint();
}

// Clicks every sand-unlocking card in the pool on the player's behalf, once the hammer banner has
// closed.
void LevelManager::UnlockAllSand() {
    engine::Ref<LevelManager> self(this);
    auto hammer = [self] {
        LevelManager* table = self.get();
        if (table == nullptr) return;
        if (InventoryManager* inventory = table->_inventoryManager.get())
            inventory->ToggleItemInUse(ItemType::Hammer, false);
        // Each click may change the pool, so the loop walks a copy and tests each card's position
        // when its turn comes.
        for (const auto& ref : std::vector<engine::Ref<Card>>(table->_pool)) {
            Card* card = ref.get();
            if (card == nullptr || card->CardPosition != CardPositionInLevel::POOL) continue;
            if (TypeOf(card) != CardType::UNLOCKSAND) continue;
            // Covered cards are included, so they are turned up before the click is handled.
            if (!card->FaceUp) card->SetFaceUp(true, false);
            table->HandleClickInPool(card, true);
        }
    };
    if (LevelUIManager* ui = LvlUIManager.get()) {
        ui->ShowItemUsage(ItemType::Hammer, hammer);
    } else {
        hammer();
    }
}

// Runs twice for a booster: the call with false shows the lightning card, UseSpecialCardHelper
// then calls again with true, and that pass plays the sound and executes the command. Both passes
// set the lightning flag and pause the timer, which does no harm when repeated.
void LevelManager::CastChainLightningSkill(bool fromStock) {
    inLighting = true;
    if (Timer) Timer->pasueForLighting = true;
    if (!fromStock) {
        UseSpecialCard(CardType::LIGHTNING, nullptr);
        return;
    }
    PlaySound("UseLightning");
    std::make_shared<LightningCommand>(this, 0.5f)->Execute(false);
}

void LevelManager::AddWildCard() {
    if (PlayerStatusData* status = PlayerStatusData::Instance) ++status->UseWildCount;
    PlaySound("UseWild");
    std::make_shared<AddWildCardCommand>(this)->Execute(false);
}

// Shows the card and then runs its effect, or runs it directly without an interface. Input is
// locked for all types but WILD. It is not released here, so the effect has to do that.
void LevelManager::UseSpecialCard(CardType type, std::function<void()> beforeEffect) {
    if (type != CardType::WILD) _canBeControlled = false;
    engine::Ref<LevelManager> self(this);
    auto after = [self, type, beforeEffect] {
        if (self) self->UseSpecialCardHelper(type, beforeEffect);
    };
    if (LevelUIManager* ui = LvlUIManager.get()) {
        ui->ShowCardUsage(type, after);
    } else {
        after();
    }
}

void LevelManager::UseSpecialCardHelper(CardType type, std::function<void()> beforeEffect) {
    // Runs before the type is looked at, so it also happens for types such as WILD that have no
    // effect of their own here.
    if (beforeEffect) beforeEffect();
    switch (type) {
        case CardType::LIGHTNING:
            CastChainLightningSkill(true);
            break;
        case CardType::POPBLACK:
            PopAllBlackCards();
            break;
        case CardType::POPRED:
            PopAllRedCards();
            break;
        // Adds three cards to the stock and gives control back from the callback passed to
        // AddCardsToStock. The lock is set again here because this method does not rely on
        // UseSpecialCard having set it.
        case CardType::FLOWER: {
            _canBeControlled = false;
            ClearCommands();
            engine::Ref<LevelManager> self(this);
            AddCardsToStock(
                3,
                [self] {
                    if (self) self->_canBeControlled = true;
                },
                false);
            break;
        }
        default:
            break;
    }
}

void LevelManager::PopAllRedCards() {
    PopAllOfColour(true);
}

void LevelManager::PopAllBlackCards() {
    PopAllOfColour(false);
}

// Offers the clickable cards one by one to the first callback, with no card to match against.
// Input returns through the last callback.
void LevelManager::PopAllOfColour(bool red) {
    ClearCommands();
    _canBeControlled = false;
    engine::Ref<LevelManager> self(this);
    StartRoutine(FindAllCardsCouldBeClickedCo(
        engine::Ref<Card>(),
        [self, red](Card* card) {
            auto* normal = dynamic_cast<NormalCard*>(card);
            // Special cards are left alone whatever their suit. The callback answers false for a
            // skipped card and true for one it has clicked.
            if (!self || normal == nullptr || TypeOf(normal) != CardType::NORMAL) return false;
            if (IsRedSuit(normal->CardData.Suit) != red) return false;
            self->HandleClickInPool(normal, true);
            return true;
        },
        SpecialCardPopWaitTime,
        [self] {
            if (self) self->_canBeControlled = true;
        }));
}

// Sends all three hints on each run, with true or false, so a hint that no longer applies is
// withdrawn. With no playable card it returns early and sends nothing.
void LevelManager::CheckItemHint() {
    if (_interactableCards.empty()) return;
    bool reeds = false;
    bool water = false;
    for (int id : _interactableCards) {
        const auto* normal = dynamic_cast<const NormalCard*>(getPoolCard(id));
        if (normal == nullptr) continue;
        if (IsReeds(normal)) reeds = true;
        // Water counts in two forms: a water card itself, or a locked card that is still face
        // down.
        if ((normal->waterLocked && !normal->FaceUp) || normal->CurrentEffectType() == CardEffectType::WATER)
            water = true;
    }
    ShowItemHintEvent::Trigger(ItemType::Axe, reeds);
    ShowItemHintEvent::Trigger(ItemType::Sunshine, water);
    // The hammer hint depends on the level's stone flags, not on what can be reached right now.
    ShowItemHintEvent::Trigger(ItemType::Hammer, _hasStone && !ClearedStone);
}

void LevelManager::ShowPhotoscope() {
    if (isShowPhotoscope) Photoscope();
}

// Makes playable cards transparent and shows the backs of the cards directly beneath them. It
// compares with the two lists from the last run and changes only the differences, so it can be
// called after each move.
void LevelManager::Photoscope() {
    std::map<int, int> onTop;
    for (int id : _interactableCards) {
        Card* card = getPoolCard(id);
        if (card == nullptr) continue;
        if (std::find(transparencyCards.begin(), transparencyCards.end(), id) == transparencyCards.end()) {
            transparencyCards.push_back(id);
            card->Transparency(true);
        }
        // Counts, for each card below, how many playable cards lie on it.
        for (int under : card->Covers)
            ++onTop[under];
    }
    // Cards that are no longer playable get their normal look back. The loop runs over a copy
    // because entries are erased from the list on the way.
    for (int id : std::vector<int>(transparencyCards)) {
        if (std::find(_interactableCards.begin(), _interactableCards.end(), id) != _interactableCards.end())
            continue;
        if (Card* card = getPoolCard(id)) card->Transparency(false);
        std::erase(transparencyCards, id);
    }
    std::set<int> revealed;
    for (const auto& [id, count] : onTop) {
        auto it = _cardsCoverDict.find(id);
        // A card is revealed only if all its covers are playable. With 2 covers and both playable
        // the counts match. If one of them is itself covered, 1 differs from 2 and the card stays
        // hidden.
        if (it == _cardsCoverDict.end() || it->second != count) continue;
        Card* card = getPoolCard(id);
        if (card == nullptr || card->CardPosition != CardPositionInLevel::POOL) continue;
        if (auto* normal = dynamic_cast<NormalCard*>(card); normal && normal->waterLocked) continue;
        revealed.insert(id);
        if (std::find(backCards.begin(), backCards.end(), id) == backCards.end()) {
            backCards.push_back(id);
            card->Back(true);
        }
    }
    // Backs shown earlier are taken away from cards that did not qualify this time, including
    // those that have become playable.
    for (int id : std::vector<int>(backCards)) {
        if (revealed.count(id) > 0) continue;
        if (Card* card = getPoolCard(id)) card->Back(false);
        std::erase(backCards, id);
    }
}

// Without a hint manager the wish is only remembered in _cardHintOn. With one, a permanent switch
// also sets tutorial mode, and switching on does nothing if hints are already on.
void LevelManager::ToggleCardHint(bool on, bool permannent) {
    CardHintManager* hints = CardHintMangerRef();
    if (hints == nullptr) {
        if (on) _cardHintOn = true;
        if (!on && permannent) _cardHintOn = false;
        return;
    }
    if (permannent) hints->IsTutorial = on;
    if (on) {
        if (!_cardHintOn) {
            hints->Sema = 0;
            _cardHintOn = true;
            hints->_on = true;
            ShowCardHint();
        }
    } else {
        // A temporary switch-off hides the hints but keeps _cardHintOn. Only a permanent one
        // clears it.
        hints->TurnOffAllHint(false);
        if (permannent) _cardHintOn = false;
    }
}

// Sema can hold hints back in tutorial mode: each call raises it by one and nothing is shown while
// it is below 0. From -2, the first call gives -1 and returns, the second reaches 0 and shows the
// hints. Outside tutorial mode a negative value is ignored.
void LevelManager::ShowCardHint() {
    CardHintManager* hints = CardHintMangerRef();
    if (hints == nullptr) return;
    ++hints->Sema;
    if (hints->Sema < 0 && hints->IsTutorial) return;
    // Capped at 0 so that calls made while nothing is held back do not build up credit against a
    // later negative value.
    if (hints->Sema > 0) hints->Sema = 0;
    Card* top = PeekStack();
    if (hints->IsTutorial) {
        // Tutorial mode marks each clickable card in green. If there is none, an arrow points at
        // the back of _stock, the next card to draw.
        bool any = false;
        FindAllCardsCouldBeClicked(top, [&](Card* c) {
            any = true;
            hints->CreateGreenCardHint(c->transform());
        });
        if (!any && !_stock.empty())
            if (Card* next = _stock.back().get()) hints->CreateArrowHint(next->transform());
        return;
    }
    // Outside tutorial mode the marking is reversed: clickable cards lose their black hint and the
    // others get one.
    FindAllCardsCouldBeClicked(
        top, [hints](Card* c) { hints->HideBlackHint(c->transform()); },
        [hints](Card* c) { hints->CreateBlackHint(c->transform()); });
}

// Takes the top card once and hands it to the command together with the totem button and the index
// as given.
void LevelManager::HandleTotem(int index) {
    // With nothing on the waste there is nothing to shoot.
    Card* top = PeekStack();
    if (top == nullptr) return;
    std::make_shared<ShootingTotemCommand>(top, totemButton.get(), index, this)->Execute(false);
}
