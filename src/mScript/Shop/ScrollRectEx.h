#pragma once

#include "engine/ui/ScrollRect.h"

// A scroll view inside another one: a drag that starts mostly along an axis it does not scroll
// goes to its parent's drag handlers instead.
class ScrollRectEx : public engine::ScrollRect {
  public:
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  private:
    template <class H, class F>
    void ToParents(F&& call);
    bool _routeToParent = false;
};
