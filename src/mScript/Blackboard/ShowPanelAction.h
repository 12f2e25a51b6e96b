#pragma once

#include "engine/core/Ref.h"
#include "mScript/Blackboard/ActionTask.h"

class LevelManager;

// Puts up the end panel (after the skill-guide question, when the level asks it).
class ShowPanelAction : public ActionTask {
  public:
    engine::Ref<LevelManager> LevelManger;

  protected:
    void OnExecute() override;
};
