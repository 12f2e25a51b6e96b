#pragma once

#include "engine/core/Component.h"

// The item bag; its window comes with the economy.
class Backpack : public engine::Component {
  public:
    static Backpack* Instance;

    void OpenBackpack();
    // Opens the bag; without one it only logs.
    static void Open();

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
