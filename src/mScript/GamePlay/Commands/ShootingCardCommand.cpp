#include "mScript/GamePlay/Commands/ShootingCardCommand.h"

#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/Deck.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/Level/LevelManager.h"

namespace {
void PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}
}  // namespace

ShootingCardCommand::ShootingCardCommand(Card* bulletCard, NormalCard* targetCard, LevelManager* level)
    : _bulletCard(bulletCard), _target(targetCard), _levelManager(level) {
    NormalCard* target = _target.get();
    if (target == nullptr) return;
    // A second shot while the first flies takes the deep layer at once.
    if (target->onShooting && target->CurrentEffectType() == CardEffectType::DEEP_REEDS) {
        target->ToggleSurfaceEffect(CardEffectType::DEEP_REEDS, false);
    }
    target->onShooting = true;
    if (Card* bullet = _bulletCard.get()) {
        const engine::Vector3 d = target->transform()->position() - bullet->transform()->position();
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        hitVector3 =
            length < 0.00001f ? engine::Vector3() : engine::Vector3(d.x / length, d.y / length, 0.0f);
    }
}

// The shot lands at once; its flight comes with the rest of the special cards.
void ShootingCardCommand::Execute(bool cleanAfterExecute) {
    (void)cleanAfterExecute;
    LevelManager* table = _levelManager.get();
    if (table == nullptr) return;
    if (_bulletCard) {
        table->ClearCommands();
        table->hasCardMoving = true;
        PlaySound("CardFly");
        table->PopStack(true);
        if (table->CardHintOn()) table->ToggleCardHint(false, false);
    }
    Hit();
}

void ShootingCardCommand::Hit() {
    LevelManager* table = _levelManager.get();
    NormalCard* target = _target.get();
    if (table == nullptr) return;
    if (Card* bullet = _bulletCard.get()) {
        if (table->Deck) bullet->transform()->SetPosition(table->Deck->transform()->position());
        bullet->CardPosition = CardPositionInLevel::NOWHERE;
        table->hasCardMoving = false;
    }
    PlaySound("Grass");
    if (target == nullptr) return;
    table->PoolCardClicked(target);
    const engine::Vector3 at = target->transform()->position();
    switch (target->CurrentEffectType()) {
        case CardEffectType::DEEP_REEDS:
            if (table->Counter) table->Counter->IncreaseCombo(at, false);
            target->ToggleSurfaceEffect(CardEffectType::DEEP_REEDS, false);
            break;
        case CardEffectType::REEDS:
            target->ToggleSurfaceEffect(CardEffectType::REEDS, false);
            if (table->Counter) table->Counter->IncreaseCombo(at, false);
            break;
        default:
            break;
    }
    target->onShooting = false;
    if (table->CardHintOn()) table->ShowCardHint();
    table->CheckItemHint();
}
