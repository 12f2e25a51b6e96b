#pragma once

#include <string>

// A level's tutorial script: what the display may show while it runs, and (with the tutorial
// engine) its states.
struct TutorialData {
    std::string name;
    bool ShowWild = true;
    bool ShowLightning = true;
    bool ShowTopRightItem = true;
    bool ShowUndoButton = true;
};
