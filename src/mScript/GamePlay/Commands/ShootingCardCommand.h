#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "mScript/DUtility/ICommand.h"

class Card;
class LevelManager;
class NormalCard;

// A matching tap on a reed card shoots the waste's top card at it: one layer of reeds goes and the
// combo steps on. The target stays on the table.
class ShootingCardCommand : public DUtility::ICommand {
  public:
    ShootingCardCommand(Card* bulletCard, NormalCard* targetCard, LevelManager* level);

    void Execute(bool cleanAfterExecute) override;
    void Undo() override {}
    void Clean() override {}

    engine::Ref<Card> _bulletCard;
    engine::Ref<NormalCard> _target;
    engine::Ref<LevelManager> _levelManager;
    int _spinTimes = 10;
    engine::Vector3 hitVector3;

  private:
    void Hit();
};
