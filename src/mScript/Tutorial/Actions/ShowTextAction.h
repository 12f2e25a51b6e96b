#pragma once

#include <string>

#include "engine/core/Math.h"
#include "mScript/Tutorial/TutorialAction.h"

// Shows a translated text in the tutorial banner; pos.z is the height of its text mask.
class ShowTextAction : public TutorialAction {
  public:
    std::string TextToShow = "";
    engine::Vector3 pos = {};

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
