#pragma once

#include "engine/core/Ref.h"
#include "mScript/DUtility/ICommand.h"

class LevelManager;

// Chain lightning: takes random uncovered cards one after the other as if they matched.
class LightningCommand : public DUtility::ICommand {
  public:
    LightningCommand(LevelManager* level, float waitTime) : _levelManager(level), _waitTime(waitTime) {}

    void Execute(bool cleanAfterExecute) override;
    void Undo() override {}
    void Clean() override {}

    engine::Ref<LevelManager> _levelManager;
    float _waitTime = 0.5f;
    int HitTimes = 5;
};
