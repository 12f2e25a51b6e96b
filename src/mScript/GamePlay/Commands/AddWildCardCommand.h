#pragma once

#include "engine/core/Ref.h"
#include "mScript/DUtility/ICommand.h"

class LevelManager;

// The wild-card booster: a wild card onto the waste. Cannot be undone; clears the undo stack.
class AddWildCardCommand : public DUtility::ICommand {
  public:
    explicit AddWildCardCommand(LevelManager* manager) : _manager(manager) {}

    void Execute(bool cleanAfterExecute) override;
    void Undo() override {}
    void Clean() override {}

    engine::Ref<LevelManager> _manager;
};
