/*
 * Settles at the start of a drag whether this view or its ancestors handle it, and keeps the
 * answer in _routeToParent so that the later drag and end events follow the same route.
 */
#include "mScript/Shop/ScrollRectEx.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"

// Does not stop at the nearest match: active handlers of type H on all ancestors up to the root
// get the event.
template <class H, class F>
void ScrollRectEx::ToParents(F&& call) {
    for (engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) call(*h);
        }
    }
}

void ScrollRectEx::OnBeginDrag(engine::PointerEventData& e) {
    const bool mostlyX = std::fabs(e.delta.x) > std::fabs(e.delta.y);
    // With only vertical scrolling on, a first delta of (8, 3) goes to the parents and (3, 8)
    // stays here; a tie counts as vertical.
    _routeToParent = (!horizontal && mostlyX) || (!vertical && !mostlyX);
    if (_routeToParent) {
        ToParents<engine::IBeginDragHandler>([&](engine::IBeginDragHandler& h) { h.OnBeginDrag(e); });
        return;
    }
    ScrollRect::OnBeginDrag(e);
}

void ScrollRectEx::OnDrag(engine::PointerEventData& e) {
    if (_routeToParent) {
        ToParents<engine::IDragHandler>([&](engine::IDragHandler& h) { h.OnDrag(e); });
        return;
    }
    ScrollRect::OnDrag(e);
}

void ScrollRectEx::OnEndDrag(engine::PointerEventData& e) {
    if (_routeToParent) {
        ToParents<engine::IEndDragHandler>([&](engine::IEndDragHandler& h) { h.OnEndDrag(e); });
        _routeToParent = false;
        return;
    }
    ScrollRect::OnEndDrag(e);
}

VI_TEMPLATE_COMPONENT(ScrollRectEx, f.Base<engine::ScrollRect>(););
