#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "mScript/DUtility/ICommand.h"

class LevelManager;
class NormalCard;

// Takes a matching table card to the waste: the combo step, the daily-task events, one cover off
// every card beneath, and the win check when it lands. Undo flies it back and covers them again.
class PopCardCommand : public DUtility::ICommand, public std::enable_shared_from_this<PopCardCommand> {
  public:
    PopCardCommand(LevelManager* level, NormalCard* cardToStore);
    ~PopCardCommand() override;

    void Execute(bool cleanAfterExecute) override;
    void Undo() override;
    void Clean() override;

    engine::Ref<NormalCard> card;
    engine::Ref<LevelManager> levelManager;
    engine::Sequence sequence;
    engine::Sequence undoSequence;
    bool _undoable = false;
    bool _cardHintWasOn = false;
    engine::Vector3 tempPosition;
    engine::Vector3 tempRotate;

  private:
    static engine::Routine UndoCo(std::shared_ptr<PopCardCommand> self);
    void Landed();
};
