#pragma once

#include "engine/core/Component.h"

// The treasure-box state, saved whole as "LotteryInfo.data": the box stands over the level button
// whose level number is CurrentLotteryIndex and moves on each time its lottery opens.
class LotteryBoxController : public engine::Component {
  public:
    static LotteryBoxController* Instance;

    // Tuning: a load keeps the boot values (see SaveManager).
    int MaxBoxMoveTimes = 2;
    int RangeSart = 5;
    int RangeEnd = 7;
    // Restored from the file.
    int CurrentLotteryIndex = 0;
    int CurrentBoxMoveTimes = 0;

    // Moves the box on by RangeSart to RangeEnd levels, both included.
    void UpdateNewBox();

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
