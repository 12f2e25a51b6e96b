#include "mScript/GamePlay/Commands/ShootingTotemCommand.h"

#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/Deck.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/Level/LevelManager.h"

ShootingTotemCommand::ShootingTotemCommand(Card* bulletCard, TotemButton* totem, int index,
                                           LevelManager* level)
    : _bulletCard(bulletCard), _totem(totem), _index(index), _levelManager(level) {}

// The shot lands at once; its flight comes with the rest of the totem.
void ShootingTotemCommand::Execute(bool cleanAfterExecute) {
    (void)cleanAfterExecute;
    LevelManager* table = _levelManager.get();
    if (table == nullptr) return;
    table->ClearCommands();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("CardFly");
    table->PopStack(true);
    if (table->CardHintOn()) table->ToggleCardHint(false, false);
    if (Card* bullet = _bulletCard.get()) {
        if (table->Deck) bullet->transform()->SetPosition(table->Deck->transform()->position());
        bullet->CardPosition = CardPositionInLevel::NOWHERE;
    }
    if (TotemButton* totem = _totem.get()) {
        totem->ShowComplete(_index);
        if (totem->completeOne.HasListeners()) totem->completeOne.Invoke();
    }
}
