#pragma once

#include "engine/core/Ref.h"
#include "mScript/Blackboard/ActionTask.h"

class LevelManager;

// The stars on the panel.
class ShowStarAction : public ActionTask {
  public:
    engine::Ref<LevelManager> levelManager;

    // The third star: the master sequence in a master level, else the streak bar's goal.
    static bool ComboGoal(const LevelManager* table);

  protected:
    void OnExecute() override;
};
