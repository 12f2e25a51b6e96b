#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A hint placed on a card or a button, with its animation ("immediately" skips the lead-in).
class CardHint : public engine::Component {
  public:
    bool InUse = false;
    engine::Ref<engine::Animation> anim;
    // The template a copy of this hint is made from.
    std::string Prototype;

    void ToggleInUse(bool newUse);
    void SetImmediately(bool on) { _immediately = on; }
    bool Immediately() const { return _immediately; }
    // Back to the animation's start state.
    void ResetAnimation();

  protected:
    void OnEnable() override;

  private:
    bool _immediately = false;
};
