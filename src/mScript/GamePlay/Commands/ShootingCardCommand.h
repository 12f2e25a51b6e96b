#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "mScript/DUtility/ICommand.h"

class Card;
class LevelManager;
class NormalCard;

// A matching tap on a reed card shoots the waste's top card at it: one layer of reeds goes and the
// combo steps on. The target stays on the table. Cannot be undone; clears the undo stack.
class ShootingCardCommand : public DUtility::ICommand,
                            public std::enable_shared_from_this<ShootingCardCommand> {
  public:
    ShootingCardCommand(Card* bulletCard, NormalCard* targetCard, LevelManager* level);

    void Execute(bool cleanAfterExecute) override;
    void Undo() override {}
    void Clean() override {}

    engine::Ref<Card> _bulletCard;
    engine::Ref<NormalCard> _target;
    engine::Ref<LevelManager> _levelManager;
    engine::Sequence _sequence;
    int _spinTimes = 10;
    engine::Vector3 hitVector3;

  private:
    void Hit();
};
