#pragma once

#include <memory>
#include <vector>

#include "mScript/GamePlay/MainGamePlay/TargetCard.h"

// A snapshot of the master sequence for undo. `parameters` is the live array itself: the kind's
// draws are made once per level and never change afterwards.
struct needInfo {
    std::shared_ptr<std::vector<int>> parameters;
    int AllLength = 0;
    int CurrentLength = 0;
    int StartLength = 0;
    std::vector<TargetCard> TargetList;
    std::vector<int> ImageList;
    bool needChangeImageList = false;
};
