#pragma once

#include "mScript/Tutorial/TutorialTransition.h"

// True once a spotlight zoom-in (or, with InOrOut false, zoom-out) has finished in this level.
class HighlightZoomingFinish : public TutorialTransition {
  public:
    bool InOrOut = true;

    bool Check() override;
    void Read(const nlohmann::json& fields) override;
};
