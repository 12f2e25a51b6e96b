#pragma once

#include "engine/core/Ref.h"
#include "mScript/Blackboard/ActionTask.h"

class EndGamePanel;
class LevelManager;

// Won level: the completion and speed bonuses onto the panel, then the well-done text.
class GoodGameAction : public ActionTask {
  public:
    engine::Ref<::EndGamePanel> EndGamePanel;
    engine::Ref<::LevelManager> LevelManager;

    // min(floor(0.75 c + 2.5^(s/5) (0.008 c)), 2c) for level cost c and s stock cards left.
    static float CompletionBonus(int levelCost, int stockLeft);
    // min(trunc(t 0.0025 c), 0.25 c) for t seconds left.
    static float SpeedBonus(int levelCost, int secondsLeft);

  protected:
    void OnExecute() override;
};
