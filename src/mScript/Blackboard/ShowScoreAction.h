#pragma once

#include "engine/core/Ref.h"
#include "mScript/Blackboard/ActionTask.h"

class EndGamePanel;
class LevelManager;

// The coin lines of the panel count up and pay.
class ShowScoreAction : public ActionTask {
  public:
    engine::Ref<::EndGamePanel> EndGamePanel;
    engine::Ref<::LevelManager> LevelManager;

    // The streak coins of the level: the master reward when its sequence was completed (else 0),
    // the streak bar's coins in other levels.
    static float StreakMoney(const ::LevelManager* table);

  protected:
    void OnExecute() override;
};
