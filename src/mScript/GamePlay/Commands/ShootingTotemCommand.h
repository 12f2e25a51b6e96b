#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "mScript/DUtility/ICommand.h"

class Card;
class LevelManager;
class TotemButton;

// Shoots the waste's top card into a totem slot. Cannot be undone; clears the undo stack.
class ShootingTotemCommand : public DUtility::ICommand,
                             public std::enable_shared_from_this<ShootingTotemCommand> {
  public:
    ShootingTotemCommand(Card* bulletCard, TotemButton* totem, int index, LevelManager* level);

    void Execute(bool cleanAfterExecute) override;
    void Undo() override {}
    void Clean() override {}

    engine::Ref<Card> _bulletCard;
    engine::Ref<TotemButton> _totem;
    int _index = 0;
    engine::Ref<LevelManager> _levelManager;
    engine::Sequence _sequence;

  private:
    void Hit();
};
