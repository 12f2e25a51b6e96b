#pragma once

#include "mScript/Level/Config.h"

// A parsed layout.
struct LevelData {
    Config config;
};
