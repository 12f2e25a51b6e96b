#pragma once

#include "engine/core/Component.h"

// The treasure-box state, saved whole as "LotteryInfo.data".
class LotteryBoxController : public engine::Component {
  public:
    // Tuning: a load keeps the boot values (see SaveManager).
    int MaxBoxMoveTimes = 0;
    int RangeSart = 0;
    int RangeEnd = 0;
    // Restored from the file.
    int CurrentLotteryIndex = 0;
    int CurrentBoxMoveTimes = 0;

    // The box moves on when its lottery is opened; the moves come with the lottery.
    void UpdateNewBox() {}
};
