// Boosters, special cards, the hints and the end panel's buttons, in the forms this part of the
// table needs to keep play going; their full behaviour comes with the rest of the table.
#include <algorithm>

#include "Task/DailyTaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/DUtility/Events/ShowItemHintEvent.h"
#include "mScript/GamePlay/Commands/AddWildCardCommand.h"
#include "mScript/GamePlay/Commands/LightningCommand.h"
#include "mScript/GamePlay/Commands/ShootingTotemCommand.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/Tutorial/CardHintManager.h"

using DUtility::Events::ShowItemHintEvent;

void LevelManager::HandleItemUse(ItemType type) {
    if (StatReporter* reporter = StatReporter::Instance)
        ++reporter->currentFinishStat.UsedItemDic[ItemTypeName(type)];
    if (InventoryManager* inventory = _inventoryManager.get()) inventory->ToggleItemInUse(type, false);
    switch (type) {
        case ItemType::ThirtySecond:
            if (Timer) Timer->AddTime(30);
            break;
        case ItemType::DoubleCombo:
            if (Counter) Counter->DoubleBaseCount();
            break;
        case ItemType::RevealAll:
            ToggleCardHint(true, false);
            break;
        case ItemType::WildCard:
            AddWildCard();
            break;
        case ItemType::ChainLightning:
            CastChainLightningSkill(false);
            break;
        case ItemType::Axe:
            ItemUsage.StrongWindOn = true;
            if (HasReedCard()) CastAxeHit();
            break;
        case ItemType::Hammer: {
            const std::vector<engine::Ref<Card>> pool = _pool;
            for (const auto& ref : pool) {
                Card* card = ref.get();
                if (card == nullptr || card->CardPosition != CardPositionInLevel::POOL) continue;
                if (card->GetCardData() == nullptr ||
                    card->GetCardData()->GetCardType() != CardType::UNLOCKSAND)
                    continue;
                if (!card->FaceUp) card->SetFaceUp(true, false);
                HandleClickInPool(card, true);
            }
            break;
        }
        default:
            break;
    }
}

bool LevelManager::HasReedCard() const {
    for (int id : _interactableCards) {
        const auto* normal = dynamic_cast<const NormalCard*>(getPoolCard(id));
        if (normal == nullptr) continue;
        const CardEffectType effect = normal->CurrentEffectType();
        if (effect == CardEffectType::REEDS || effect == CardEffectType::DEEP_REEDS) return true;
    }
    return false;
}

void LevelManager::CastAxeHit() {
    ClearCommands();
    for (int id : std::vector<int>(_interactableCards)) {
        auto* normal = dynamic_cast<NormalCard*>(getPoolCard(id));
        if (normal == nullptr) continue;
        const CardEffectType effect = normal->CurrentEffectType();
        if (effect == CardEffectType::REEDS || effect == CardEffectType::DEEP_REEDS)
            normal->RemoveAllEffect();
    }
}

void LevelManager::CastChainLightningSkill(bool fromStock) {
    (void)fromStock;
    inLighting = true;
    if (Timer) Timer->pasueForLighting = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("UseLightning");
    std::make_shared<LightningCommand>(this, 0.5f)->Execute(false);
}

void LevelManager::AddWildCard() {
    if (PlayerStatusData* status = PlayerStatusData::Instance) ++status->UseWildCount;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("UseWild");
    std::make_shared<AddWildCardCommand>(this)->Execute(false);
}

void LevelManager::UseSpecialCard(CardType type, std::function<void()> beforeEffect) {
    (void)type;
    // Every special effect ends the undo history: the turn that brought the card cannot come back.
    ClearCommands();
    if (beforeEffect) beforeEffect();
    _canBeControlled = true;
}

void LevelManager::CheckItemHint() {
    if (_interactableCards.empty()) return;
    bool reeds = false;
    bool water = false;
    for (int id : _interactableCards) {
        const auto* normal = dynamic_cast<const NormalCard*>(getPoolCard(id));
        if (normal == nullptr) continue;
        const CardEffectType effect = normal->CurrentEffectType();
        if (effect == CardEffectType::REEDS || effect == CardEffectType::DEEP_REEDS) reeds = true;
        if ((normal->waterLocked && !normal->FaceUp) || effect == CardEffectType::WATER) water = true;
    }
    ShowItemHintEvent::Trigger(ItemType::Axe, reeds);
    ShowItemHintEvent::Trigger(ItemType::Sunshine, water);
    ShowItemHintEvent::Trigger(ItemType::Hammer, _hasStone && !ClearedStone);
}

void LevelManager::ShowPhotoscope() {
    // The peek is never active yet: it comes with the boosters.
}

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
        hints->TurnOffAllHint(false);
        if (permannent) _cardHintOn = false;
    }
}

void LevelManager::ShowCardHint() {
    CardHintManager* hints = CardHintMangerRef();
    if (hints == nullptr) return;
    ++hints->Sema;
    if (hints->Sema < 0 && hints->IsTutorial) return;
    if (hints->Sema > 0) hints->Sema = 0;
    Card* top = PeekStack();
    if (hints->IsTutorial) {
        bool any = false;
        FindAllCardsCouldBeClicked(top, [&](Card* c) {
            any = true;
            hints->CreateGreenCardHint(c->transform());
        });
        if (!any && !_stock.empty())
            if (Card* next = _stock.back().get()) hints->CreateArrowHint(next->transform());
        return;
    }
    FindAllCardsCouldBeClicked(
        top, [hints](Card* c) { hints->HideBlackHint(c->transform()); },
        [hints](Card* c) { hints->CreateBlackHint(c->transform()); });
}

void LevelManager::HandleTotem(int index) {
    Card* top = PeekStack();
    if (top == nullptr || !CanBeControlled()) return;
    std::make_shared<ShootingTotemCommand>(top, totemButton.get(), index, this)->Execute(false);
}

engine::Routine LevelManager::ShowGuideAsk(std::function<void()> callback) {
    // The guide question comes with the rest of the end panel.
    if (callback) callback();
    co_return;
}

void LevelManager::CheckGameUpdate(std::function<void()> end) {
    if (end) end();
}

// ---- the end panel's buttons: each goes once ----

void LevelManager::Next() {
    if (_ended) return;
    _ended = true;
    if (EndGamePanel) EndGamePanel->HidePanel();
    if (SceneTransitor* transitor = _sceneTransitorCache.get())
        transitor->LoadNext(PlayerEndGameSelection::Next);
}

void LevelManager::Replay() {
    if (_ended) return;
    _ended = true;
    if (EndGamePanel) EndGamePanel->HidePanel();
    if (LevelUIManager* ui = LvlUIManager.get()) ui->ShowLevelSelectUI();
}

void LevelManager::Quit() {
    if (_ended) return;
    _ended = true;
    if (EndGamePanel) EndGamePanel->HidePanel();
    if (SceneTransitor* transitor = _sceneTransitorCache.get())
        transitor->LoadNext(PlayerEndGameSelection::Normal);
}
