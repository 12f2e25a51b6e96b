#pragma once

#include "mScript/Tutorial/TutorialTransition.h"

// True once WaitTime seconds have been counted while it was polled.
class WaitTransition : public TutorialTransition {
  public:
    float WaitTime = 0.0f;

    void Init(LevelManager* levelManager) override;
    bool Check() override;
    void Read(const nlohmann::json& fields) override;

  private:
    float _startTime = 0.0f;
};
