#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LevelManager;

// The bar of Atlantis levels. Its play comes with the rest of the table; for now it keeps the award
// kind the end steps read.
class AtlantisComboBar : public engine::Component {
  public:
    // 0: the level was not passed before (an article piece), 1: it was (pearls).
    int TargetAward = 0;

    void Init(LevelManager* levelManager, int cardCount, bool passed) {
        (void)levelManager;
        (void)cardCount;
        TargetAward = passed ? 1 : 0;
    }
    void IncreaseCombo(engine::Vector3 position) { (void)position; }
    void DecreaseCombo() {}
    void StopCombo() {}
    void RevertCombo() {}
};
