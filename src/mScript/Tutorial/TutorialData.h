#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mScript/Tutorial/TutorialState.h"

// A level's tutorial script: what the display may show while it runs, and its states in order.
struct TutorialData {
    // The asset's name ("Level1Tutorial"), as the level's data names it.
    std::string name;
    bool ShowWild = true;
    bool ShowLightning = true;
    bool ShowTopRightItem = true;
    bool ShowUndoButton = true;
    std::vector<std::shared_ptr<TutorialState>> TutorialStates;
};
