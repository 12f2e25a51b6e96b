#pragma once

#include <string>
#include <vector>

#include "mScript/DownloadManage/ResType.h"

// One downloadable bundle: its name (also its file name), kind and the areas it serves.
struct Res {
    std::string name;
    ResType type = ResType::GameBg;
    std::vector<int> forAreas;
};
