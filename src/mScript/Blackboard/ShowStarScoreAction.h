#pragma once

#include "engine/core/Ref.h"
#include "mScript/Blackboard/ActionTask.h"

class EndGamePanel;
class LevelManager;

// Stars and coin lines in one step (shells and pearls in Atlantis levels).
class ShowStarScoreAction : public ActionTask {
  public:
    engine::Ref<::EndGamePanel> EndGamePanel;
    engine::Ref<LevelManager> levelManager;

  protected:
    void OnExecute() override;
};
