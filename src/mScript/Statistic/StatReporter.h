#pragma once

#include "engine/core/Component.h"

// The reporting facade; analytics calls have no effect.
class StatReporter : public engine::Component {
  public:
    static StatReporter* Instance;

    // The level-win milestone report of a first win that raised the finished-level index.
    void AdjustWin(int level);

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
