#pragma once

#include "engine/core/Ref.h"
#include "mScript/DUtility/ICommand.h"

class Card;
class LevelManager;
class TotemButton;

// Shoots the waste's top card into a totem slot.
class ShootingTotemCommand : public DUtility::ICommand {
  public:
    ShootingTotemCommand(Card* bulletCard, TotemButton* totem, int index, LevelManager* level);

    void Execute(bool cleanAfterExecute) override;
    void Undo() override {}
    void Clean() override {}

    engine::Ref<Card> _bulletCard;
    engine::Ref<TotemButton> _totem;
    int _index = 0;
    engine::Ref<LevelManager> _levelManager;
};
