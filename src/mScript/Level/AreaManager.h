#pragma once

#include "engine/core/Component.h"

// The island screen controller; only its presence is used so far.
class AreaManager : public engine::Component {
  public:
    // Null outside island scenes.
    static AreaManager* Instance;
    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
