#pragma once

#include "mScript/DUtility/Singleton.h"
#include "mScript/Level/PlayerEndGameSelection.h"
#include "mScript/Level/SceneType.h"

struct LevelInfo;

// The scene switcher. For now only its run-time flags; the switch itself comes with the scenes.
class SceneTransitor : public Singleton<SceneTransitor> {
  public:
    // The level the table deals next; level assets are shared and never copied.
    const LevelInfo* CurrentLevelInfo = nullptr;
    bool IsInit = true;
    bool FromBoat = false;
    bool SBFromBoat = false;
    bool RealSBFromBoat = false;
    bool isAtlantisLevel = false;
    bool checkUpdate = true;
    int gameCount = 0;
};
