/*
 * Flies one card at another and knocks off a layer of its reeds on impact. The constructor marks
 * the target with onShooting and builds a paused flight; Execute clears the undo stack, sets the
 * table's hasCardMoving and starts the flight; Hit bounces the bullet away, strips the target's
 * layer, steps the combo and clears onShooting. The end of the bounce puts the bullet at the
 * deck's position and releases hasCardMoving. hitVector3, worked out before the flight, gives the
 * bounce its direction.
 */
#include "mScript/GamePlay/Commands/ShootingCardCommand.h"

#include <cmath>

#include "engine/tween/Tween.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/Deck.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/Commands/CardLayers.h"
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
    // A second shot while the first flies takes the deep layer at once; the first takes the rest.
    if (target->onShooting && target->CurrentEffectType() == CardEffectType::DEEP_REEDS)
        target->ToggleSurfaceEffect(CardEffectType::DEEP_REEDS, false);
    // Set after the test above, so that the test sees a mark left by an earlier shot and not this
    // one's.
    target->onShooting = true;
    Card* bullet = _bulletCard.get();
    if (bullet == nullptr || level == nullptr) return;
    CardLayers::Raise(bullet, 6);
    engine::Transform* t = bullet->transform();
    const engine::Vector3 local = t->localPosition();
    t->SetLocalPosition({local.x, local.y, -50.0f});
    const engine::Vector3 to = target->transform()->position();
    const engine::Vector3 from = t->position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The flight's unit direction in the table plane, or zero when the two cards share a spot,
    // which avoids dividing by zero. From (0, 0) to (30, 40) the length is 50 and the result (0.6,
    // 0.8), so Hit pushes the bullet on by 24 and 32.
    hitVector3 = length < 0.00001f ? engine::Vector3() : engine::Vector3(dx / length, dy / length, 0.0f);
    _sequence = engine::Sequence::Create();
    _sequence.Append(engine::Tween::Move(t, {to.x, to.y, -50.0f}, level->ShootingTime));
    _sequence.Join(engine::Tween::Rotate(t, {90.0f, 180.0f, _spinTimes * 360.0f}, level->ShootingTime,
                                         engine::RotateMode::Beyond360));
    _sequence.SetAutoKill(true);
    _sequence.Pause();
}

void ShootingCardCommand::Execute(bool cleanAfterExecute) {
    (void)cleanAfterExecute;
    LevelManager* table = _levelManager.get();
    if (table == nullptr) return;
    Card* bullet = _bulletCard.get();
    if (bullet == nullptr) {
        if (_sequence.IsActive()) _sequence.Kill();
        // No bullet means no flight to wait for, so the target is hit at once.
        Hit();
        return;
    }
    table->ClearCommands();
    table->hasCardMoving = true;
    PlaySound("CardFly");
    table->PopStack(true);
    std::shared_ptr<ShootingCardCommand> self = shared_from_this();
    // The callback's shared pointer keeps the command alive in flight, even after ClearCommands
    // has run.
    _sequence.OnComplete(bullet, [self] { self->Hit(); });
    _sequence.Play();
    if (table->CardHintOn()) table->ToggleCardHint(false, false);
}

void ShootingCardCommand::Hit() {
    LevelManager* table = _levelManager.get();
    NormalCard* target = _target.get();
    if (table == nullptr) return;
    if (Card* bullet = _bulletCard.get()) {
        engine::Transform* t = bullet->transform();
        const engine::Vector3 local = t->localPosition();
        t->SetLocalPosition({local.x, local.y, -33.0f});
        const engine::Vector3 p = t->position();
        const engine::Vector3 away{p.x + 40.0f * hitVector3.x, p.y + 40.0f * hitVector3.y, p.z};
        // The Refs are tested at the end of the bounce, because the card or the level may be gone
        // by then.
        engine::Ref<Card> ref(bullet);
        engine::Ref<LevelManager> owner(table);
        bullet->CardPosition = CardPositionInLevel::NOWHERE;
        engine::Tween::Move(t, away, table->BounceOffTime * 2.0f).OnComplete(bullet, [ref, owner] {
            if (!ref || !owner) return;
            if (owner->Deck) ref->transform()->SetPosition(owner->Deck->transform()->position());
            owner->hasCardMoving = false;
        });
        engine::Tween::Rotate(t, {0.0f, 180.0f, 3600.0f}, table->BounceOffTime,
                              engine::RotateMode::Beyond360);
    }
    PlaySound("Grass");
    if (target == nullptr) return;
    table->PoolCardClicked(target);
    const engine::Vector3 at = target->transform()->position();
    // One case runs per hit, so deep reeds lose their top layer here and need another shot for the
    // plain reeds below.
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
