/*
 * Declares the step that picks the exit row; WonGame must be set before Execute and is ignored in
 * Atlantis levels.
 */
#pragma once

#include "engine/core/Ref.h"
#include "mScript/Blackboard/ActionTask.h"

class EndGamePanel;
class LevelManager;

// The panel's button rows, last.
class ShowButtonAction : public ActionTask {
  public:
    engine::Ref<EndGamePanel> EndGamepanel;
    engine::Ref<::LevelManager> LevelManager;
    bool WonGame = false;

  protected:
    void OnExecute() override;
};
