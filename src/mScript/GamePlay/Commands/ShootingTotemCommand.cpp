/*
 * Flies a card into one slot of a totem row and marks that slot complete. The constructor prepares
 * a paused flight, Execute clears the undo stack and starts it, and Hit runs on arrival.
 * Completion is told in two steps: ShowComplete at the moment of impact, then completeOne for the
 * listeners once the bullet has shrunk away.
 */
#include "mScript/GamePlay/Commands/ShootingTotemCommand.h"

#include "engine/tween/Tween.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/Deck.h"
#include "mScript/GamePlay/Commands/CardLayers.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/Level/LevelManager.h"

ShootingTotemCommand::ShootingTotemCommand(Card* bulletCard, TotemButton* totem, int index,
                                           LevelManager* level)
    : _bulletCard(bulletCard), _totem(totem), _index(index), _levelManager(level) {
    Card* bullet = _bulletCard.get();
    if (bullet == nullptr || level == nullptr) return;
    CardLayers::Raise(bullet, 6);
    engine::Transform* t = bullet->transform();
    const engine::Vector3 local = t->localPosition();
    t->SetLocalPosition({local.x, local.y, -50.0f});
    const engine::Vector3 here = t->position();
    // Without a totem the card keeps its own x and y and spins on the spot.
    const engine::Vector2 slot = totem ? totem->TotemPos(index) : engine::Vector2(here.x, here.y);
    _sequence = engine::Sequence::Create();
    _sequence.Append(engine::Tween::Move(t, {slot.x, slot.y, -50.0f}, level->ShootingTime));
    _sequence.Join(engine::Tween::Rotate(t, {90.0f, 180.0f, 3600.0f}, level->ShootingTime,
                                         engine::RotateMode::Beyond360));
    _sequence.SetAutoKill(true);
    _sequence.Pause();
}

void ShootingTotemCommand::Execute(bool cleanAfterExecute) {
    (void)cleanAfterExecute;
    LevelManager* table = _levelManager.get();
    if (table == nullptr) return;
    table->ClearCommands();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("CardFly");
    table->PopStack(true);
    if (Card* bullet = _bulletCard.get()) {
        // Held by the callback, so the command lives until the flight lands.
        std::shared_ptr<ShootingTotemCommand> self = shared_from_this();
        _sequence.OnComplete(bullet, [self] { self->Hit(); });
        _sequence.Play();
    } else {
        // No bullet, no flight: the slot is completed straight away.
        Hit();
    }
    if (table->CardHintOn()) table->ToggleCardHint(false, false);
}

void ShootingTotemCommand::Hit() {
    LevelManager* table = _levelManager.get();
    if (Card* bullet = _bulletCard.get()) {
        engine::Transform* t = bullet->transform();
        // Undoes the flight's spin, so the card shrinks unrotated from half size to nothing in 0.3
        // seconds.
        t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        t->SetLocalScale({0.5f, 0.5f, 0.5f});
        bullet->CardPosition = CardPositionInLevel::NOWHERE;
        engine::Ref<Card> ref(bullet);
        engine::Ref<LevelManager> owner(table);
        engine::Ref<TotemButton> totem = _totem;
        // The shrunken card is parked at the deck's position before the listeners are told. The
        // Refs are tested because their objects may be gone by then.
        engine::Tween::Scale(t, 0.0f, 0.3f).OnComplete(bullet, [ref, owner, totem] {
            if (ref && owner && owner->Deck)
                ref->transform()->SetPosition(owner->Deck->transform()->position());
            if (TotemButton* row = totem.get())
                if (row->completeOne.HasListeners()) row->completeOne.Invoke();
        });
    }
    if (TotemButton* totem = _totem.get()) totem->ShowComplete(_index);
}
