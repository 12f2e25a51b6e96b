#pragma once

#include "engine/core/Ref.h"
#include "mScript/DUtility/ICommand.h"

class Card;
class LevelManager;

// The unlock-sand card, tapped once uncovered, leaves the table and marks the Hammer in use.
class PopUnlockSandCardCommand : public DUtility::ICommand {
  public:
    PopUnlockSandCardCommand(LevelManager* level, Card* cardToStore);

    void Execute(bool cleanAfterExecute) override;
    void Undo() override {}
    void Clean() override {}

    engine::Ref<Card> _card;
    engine::Ref<LevelManager> _levelManger;
    float _commandTime = 0.5f;
    float _zoom = 1.5f;
};
