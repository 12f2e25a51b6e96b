#pragma once

#include "engine/core/Ref.h"
#include "mScript/Blackboard/ActionTask.h"

class EndGamePanel;

// The confetti blast over the panel; done when its clip ends.
class PlayBlastAnimation : public ActionTask {
  public:
    engine::Ref<::EndGamePanel> EndGamePanel;

  protected:
    void OnExecute() override;
};
