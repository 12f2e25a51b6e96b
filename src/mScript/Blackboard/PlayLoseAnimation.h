#pragma once

#include "engine/core/Ref.h"
#include "mScript/Blackboard/ActionTask.h"

class LevelManager;

// Lost level: the table's cards fall.
class PlayLoseAnimation : public ActionTask {
  public:
    engine::Ref<::LevelManager> LevelManager;

  protected:
    void OnExecute() override;
};
