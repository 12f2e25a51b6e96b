/*
 * Keeps the target, the result flag and the listener handle of a wait on flip counts.
 */
#pragma once

#include <cstdint>

#include "mScript/Tutorial/TutorialTransition.h"

// True once the stock has been drawn exactly TargetFlipTimes times.
class WaitFlipCardTransition : public TutorialTransition {
  public:
    int TargetFlipTimes = 0;

    void Init(LevelManager* levelManager) override;
    bool Check() override;
    void Reset() override;
    void Read(const nlohmann::json& fields) override;
    void CheckCardFlipped(int times) {
        // For target 3, a reported 2 does nothing, 3 sets the flag, and 4 leaves it set.
        if (times == TargetFlipTimes) _cardFlipped = true;
    }

  private:
    bool _cardFlipped = false;
    std::uint64_t _listener = 0;
};
