#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// The table's free-undo tutorial mode.
class ToggleFreeUndoAction : public TutorialAction {
  public:
    bool OnOff = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
