/*
 * Holds what recognisers share: resetting, the test of a point against the view, and state
 * changes, which are stored before handlers run.
 */
#include "engine/input/GestureRecognizer.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void GestureRecognizer::ResetGesture() {
    _state = GestureState::Possible;
    _distance = Vector2::zero();
    _velocity = Vector2::zero();
}

bool GestureRecognizer::OnView(Vector2 p) const {
    // Id 0 means no view was set; a view that was set but is gone gives null below and fails.
    if (_view.id() == 0) return true;
    GameObject* view = _view.get();
    if (!view || !view->activeInHierarchy()) return false;
    GameObject* hit = EventSystem::Raycast(p);
    if (hit) return hit == view || hit->transform()->IsChildOf(view->transform());
    // With nothing hit, a UI view is still matched by its rectangle.
    auto* rt = dynamic_cast<RectTransform*>(view->transform());
    return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, p, nullptr);
}

void GestureRecognizer::SetState(GestureState s) {
    _state = s;
    Fire();
}

}  // namespace engine
