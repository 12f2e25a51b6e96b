#include "engine/panel/UIButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

void UIButton::ScaleTo(float factor) {
    Tween::Kill(TweenId(this));
    // Press feedback runs on unscaled time: buttons answer while the game is paused.
    Tween::Scale(transform(), _restScale * factor, pressTime).SetId(TweenId(this)).SetUpdate(true);
}

void UIButton::OnPointerDown(PointerEventData& e) {
    Button::OnPointerDown(e);
    if (!IsInteractable()) return;
    if (!_restKnown) {
        _restScale = transform()->localScale();
        _restKnown = true;
    }
    ScaleTo(pressedScale);
}

void UIButton::OnPointerUp(PointerEventData& e) {
    Button::OnPointerUp(e);
    if (_restKnown) ScaleTo(1.0f);
}

}  // namespace engine
