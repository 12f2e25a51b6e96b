/*
 * Turns pointer events into a tint and clicks. Presses and clicks are gated by IsInteractable,
 * while the tint follows only the button's own flag and its press state.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::SetInteractable(bool on) {
    _interactable = on;
    ApplyTint();
}

bool Button::IsInteractable() const {
    if (!_interactable) return false;
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* g = t->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        // Reached only after this group's own flag passed, so a group that ignores its parents can
        // still block the button.
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

Graphic* Button::targetGraphic() const {
    if (_target.id() != 0) return _target.get();
    return GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!_interactable) {
        g->SetTint(disabledTint);
    } else {
        g->SetTint(_pressed ? pressedTint : Color::white());
    }
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

// Does not ask IsInteractable, so a press is released even if the button was disabled meanwhile.
void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
