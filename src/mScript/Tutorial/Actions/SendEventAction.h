#pragma once

#include <string>

#include "mScript/Tutorial/TutorialAction.h"

// Changes nothing; kept so scripts may mark a moment.
class SendEventAction : public TutorialAction {
  public:
    std::string EventName = "";

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
