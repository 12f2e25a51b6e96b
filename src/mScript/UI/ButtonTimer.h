#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

// A click cool-down: the button on this object is off for StopTimePeriod seconds after a click.
class ButtonTimer : public engine::Component {
  public:
    float StopTimePeriod = 1.0f;

    // The click handler added to the button.
    void TimeOutButton();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::Routine CoolDown();

    engine::Ref<engine::Button> _button;
    engine::WaitAwaiter timeOut{};
    // Set while the button is off because of us, so a routine cut short by a disable is made good.
    bool _coolingDown = false;
};
