#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// Runs each data-migration step once per installation, in order; "nowKey" remembers the last one.
class Version : public engine::Component {
  public:
    // The steps; an entry may hold no calls.
    std::vector<engine::Event<>> versionDatas;

    // Index of the last step run; the smallest int when none has run.
    static int now();
    static void SetNow(int value);

    // Runs the steps added since the last launch.
    void RunMigrations();

    void Test1();
    void Test2();

  protected:
    void Awake() override;
};
