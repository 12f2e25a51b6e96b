#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A number label that climbs by a random step each frame up to 70,000: a check of number display.
class ScriptForTest : public engine::Component {
  public:
    engine::Ref<engine::Text> t;
    int i = 700;

    // The number as shown: a comma before the last three digits when it has more than three.
    static std::string Show(int value);

  protected:
    void Start() override;
    void Update() override;
};
