#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/DUtility/ICommand.h"

class LevelManager;

// Chain lightning: strikes random uncovered cards one after the other and takes each as if it
// matched. Cannot be undone; clears the undo stack.
class LightningCommand : public DUtility::ICommand, public std::enable_shared_from_this<LightningCommand> {
  public:
    LightningCommand(LevelManager* level, float waitTime) : _levelManager(level), _waitTime(waitTime) {}

    void Execute(bool cleanAfterExecute) override;
    void Undo() override {}
    void Clean() override {}

    engine::Ref<LevelManager> _levelManager;
    float _waitTime = 0.5f;
    // Strikes that took a card, and strikes on the unlock-sand card (which do not count).
    int strikes = 0;
    int sandStrikes = 0;

  private:
    static engine::Routine StrikeCo(std::shared_ptr<LightningCommand> self);
    void Finish();
};
