#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"

// The hint that more items of a horizontal list wait to the right.
class ScrollRectIndicator : public engine::Component {
  public:
    engine::Ref<engine::ScrollRect> Rect;
    engine::Ref<engine::Animation> ToggleObjectAnim;
    engine::Ref<engine::Transform> Contents;

    // Bound to the scroll view's value-changed event (the normalised position).
    void OnScroll(engine::Vector2 scrollDistance);
    bool toggleOn() const { return _toggleOn; }

    static constexpr const char* kClip = "Breathing";

  protected:
    void Start() override;

  private:
    engine::Routine StartCo();
    int ItemCount() const;
    void ShowHint();
    void HideHint();

    bool _toggleOn = false;
};
