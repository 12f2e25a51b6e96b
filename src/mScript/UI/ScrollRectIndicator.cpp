/*
 * Shows an animated hint while a list has more than one child and is not scrolled to its right
 * end. A first check runs half a second after Start; after that the scroll events decide, and
 * _toggleOn keeps them from restarting the clip while the hint is up.
 */
#include "mScript/UI/ScrollRectIndicator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"

namespace {

VI_TEMPLATE_COMPONENT(ScrollRectIndicator, f.Field("Rect", &ScrollRectIndicator::Rect);
                      f.Field("ToggleObjectAnim", &ScrollRectIndicator::ToggleObjectAnim);
                      f.Field("Contents", &ScrollRectIndicator::Contents);
                      f.Method("OnScroll", &ScrollRectIndicator::OnScroll));

}  // namespace

void ScrollRectIndicator::Start() {
    StartRoutine(StartCo());
}

engine::Routine ScrollRectIndicator::StartCo() {
    // Children added within this half second are still counted; later ones bring the hint up at
    // the next scroll event.
    co_await engine::Wait::Seconds(0.5f);
    if (ItemCount() > 1) ShowHint();
}

int ScrollRectIndicator::ItemCount() const {
    engine::Transform* c = Contents.get();
    return c ? c->childCount() : 0;
}

void ScrollRectIndicator::OnScroll(engine::Vector2 scrollDistance) {
    if (ItemCount() < 2) return;
    // The position is 1 at the right end: 0.995 hides the hint, 0.98 shows it.
    if (std::fabs(scrollDistance.x - 1.0f) < 0.01f) {
        HideHint();
    } else if (!_toggleOn) {
        ShowHint();
    }
}

void ScrollRectIndicator::ShowHint() {
    if (engine::Animation* a = ToggleObjectAnim.get()) {
        a->gameObject()->SetActive(true);
        a->Play(kClip);
    }
    _toggleOn = true;
}

void ScrollRectIndicator::HideHint() {
    _toggleOn = false;
    if (engine::Animation* a = ToggleObjectAnim.get()) a->gameObject()->SetActive(false);
}
