#pragma once

#include "engine/core/Ref.h"
#include "mScript/Blackboard/ActionTask.h"

class EndGamePanel;
class LevelManager;

// The stars on the panel.
class ShowStarAction : public ActionTask {
  public:
    engine::Ref<LevelManager> levelManager;

    // The third star: the master sequence in a master level, else the streak bar's goal.
    static bool ComboGoal(const LevelManager* table);
    // The level-finish report: stars, time left and coins earned, then sent (which resets it).
    static void Report(LevelManager* table, const EndGamePanel* panel);

  protected:
    void OnExecute() override;
};
