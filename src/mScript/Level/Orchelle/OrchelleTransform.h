#pragma once

#include "mScript/Level/LevelData.h"
#include "mScript/Level/Orchelle/PushConfigTest.h"

// Turns a level document of the external editor into a layout.
class OrchelleTransform {
  public:
    static LevelData Level2LevelData(const Orchelle::PushConfigTest& pushConfigTest);
};
