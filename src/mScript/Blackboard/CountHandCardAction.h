#pragma once

#include "engine/core/Ref.h"
#include "mScript/Blackboard/ActionTask.h"

class LevelManager;

// Won level: pays the stock cards left, then starts the win animation and the celebration.
class CountHandCardAction : public ActionTask {
  public:
    engine::Ref<LevelManager> levelManager;

  protected:
    void OnExecute() override;
};
