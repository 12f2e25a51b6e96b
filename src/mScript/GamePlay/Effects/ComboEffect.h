#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The pop-up over a card taken in a streak: its sound rises with the streak and it shows the coins.
class ComboEffect : public engine::Component {
  public:
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::Text> bottomtText;
    engine::Ref<engine::Text> TopText;

    void PlayEffect(int comboCount, int moneyEarned);
    bool IsAvailiable() const;

  private:
    std::string _sb;
};
