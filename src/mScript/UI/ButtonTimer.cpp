#include "mScript/UI/ButtonTimer.h"

#include "engine/template/TemplateFields.h"

namespace {

VI_TEMPLATE_COMPONENT(ButtonTimer, f.Field("StopTimePeriod", &ButtonTimer::StopTimePeriod));

}  // namespace

void ButtonTimer::Awake() {
    _button = GetComponent<engine::Button>();
    timeOut = engine::Wait::Seconds(StopTimePeriod);
    if (engine::Button* b = _button.get()) b->onClick.Add(this, &ButtonTimer::TimeOutButton);
}

void ButtonTimer::OnEnable() {
    // Disabling the object ended the cool-down routine before it could switch the button back on.
    if (_coolingDown) {
        _coolingDown = false;
        if (engine::Button* b = _button.get()) b->SetEnabled(true);
    }
}

void ButtonTimer::OnDestroy() {
    if (engine::Button* b = _button.get()) b->onClick.Remove(this, &ButtonTimer::TimeOutButton);
}

void ButtonTimer::TimeOutButton() {
    // A click from code while the button is off is still a click within the cool-down.
    if (!isActiveAndEnabled() || _coolingDown) return;
    // A template may set the period after creation.
    if (timeOut.wait.target != static_cast<double>(StopTimePeriod))
        timeOut = engine::Wait::Seconds(StopTimePeriod);
    StartRoutine(CoolDown());
}

engine::Routine ButtonTimer::CoolDown() {
    engine::Button* b = _button.get();
    if (!b) co_return;
    b->SetEnabled(false);
    _coolingDown = true;
    co_await timeOut;
    _coolingDown = false;
    if (engine::Button* again = _button.get()) again->SetEnabled(true);
}
