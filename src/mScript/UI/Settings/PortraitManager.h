#pragma once

#include "engine/core/Component.h"

// The portrait screen's totals cache.
class PortraitManager : public engine::Component {
  public:
    static PortraitManager* instance;

    // The cached totals of plays and wins are stale.
    bool needNewData = true;

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
