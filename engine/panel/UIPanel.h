#pragma once

#include "engine/anim/AnimatedComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class CanvasGroup;
class RectTransform;

// A panel that shows and hides with its own animation: a slide from a side or a custom start
// position, a fade and a scale, each optional. Rules the game relies on:
// - Show gives the panel input back; from the start of a hide it takes none.
// - At the end of a hide it is no longer drawn but stays active, so its routines and callbacks go on.
// - A Show during a hide (or a Hide during a show) turns the animation round from where it is and
//   raises the events of the new direction; the old direction's end event never comes.
// - An instant Show or Hide still raises both of its events, at once.
// - With autoHideAfter set, a shown panel hides itself that many seconds later.
// Start events are raised inside Show/Hide; end events in the Animation phase.
class UIPanel : public AnimatedComponent {
  public:
    enum class State { Hidden, Showing, Shown, Hiding };
    enum class Slide { None, Left, Right, Top, Bottom, Custom };

    Slide slide = Slide::None;
    // The anchored position a Custom slide starts from (and a hide goes back to).
    Vector2 customStartPosition;
    bool fade = true;
    bool scale = false;
    float startScale = 0.6f;
    float showDuration = 0.3f;
    float hideDuration = 0.25f;
    Ease showEase = Ease::OutBack;
    Ease hideEase = Ease::InQuad;
    // Menus must work while the game is paused.
    bool useUnscaledTime = true;
    // Seconds a shown panel stays before it hides itself; 0 for never.
    float autoHideAfter = 0.0f;
    // The panel starts hidden (no events) instead of shown.
    bool startHidden = false;

    void Show(bool instant = false);
    void Hide(bool instant = false);
    void Toggle(bool instant = false) { IsVisible() ? Hide(instant) : Show(instant); }
    void SetCustomStartPosition(Vector2 anchored) {
        customStartPosition = anchored;
        slide = Slide::Custom;
    }

    State state() const { return _state; }
    // Showing or shown.
    bool IsVisible() const { return _state == State::Showing || _state == State::Shown; }
    // 0 hidden .. 1 shown, before easing.
    float progress() const { return _progress; }

    Event<> onShowStart;
    Event<> onShown;
    Event<> onHideStart;
    Event<> onHidden;

    void Animate(float deltaTime) override;

  protected:
    void Awake() override;

  private:
    CanvasGroup* Group();
    void CaptureRest();
    void Pose();
    Vector2 SlideOffsetPosition() const;

    State _state = State::Shown;
    float _progress = 1.0f;
    float _shownFor = 0.0f;
    bool _restKnown = false;
    bool _showCurve = true;
    Vector2 _restPosition;
    Vector3 _restScale{1.0f, 1.0f, 1.0f};

  protected:
    const std::type_info* quietClass() const override { return &typeid(UIPanel); }
};

}  // namespace engine
