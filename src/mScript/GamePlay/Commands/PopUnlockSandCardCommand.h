#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "mScript/DUtility/ICommand.h"

class Card;
class LevelManager;

// The unlock-sand card, tapped once uncovered, grows and leaves the table; the Hammer shows as used.
// Cannot be undone; clears the undo stack.
class PopUnlockSandCardCommand : public DUtility::ICommand,
                                 public std::enable_shared_from_this<PopUnlockSandCardCommand> {
  public:
    PopUnlockSandCardCommand(LevelManager* level, Card* cardToStore);

    void Execute(bool cleanAfterExecute) override;
    void Undo() override {}
    void Clean() override {}

    engine::Ref<Card> _card;
    engine::Ref<LevelManager> _levelManger;
    engine::Tween _tweener;
    float _commandTime = 0.5f;
    float _zoom = 1.5f;

  private:
    void Vanish();
};
