#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/GestureState.h"
#include "engine/input/Input.h"

namespace engine {

// A gesture recogniser attached to a view: it only starts on presses that land on the view (or
// something under it). Handlers are told of every state change and every executing update.
class GestureRecognizer {
  public:
    virtual ~GestureRecognizer() = default;

    GestureState state() const { return _state; }
    // Total movement since the press, in screen pixels.
    Vector2 distance() const { return _distance; }
    float distanceX() const { return _distance.x; }
    float distanceY() const { return _distance.y; }
    // Pixels per second.
    Vector2 velocity() const { return _velocity; }
    float velocityX() const { return _velocity.x; }
    float velocityY() const { return _velocity.y; }
    // Where the gesture happens, in screen pixels.
    Vector2 focus() const { return _focus; }
    float focusX() const { return _focus.x; }
    float focusY() const { return _focus.y; }

    // Null: anywhere on the screen.
    void SetView(GameObject* view) { _view = view; }
    GameObject* view() const { return _view.get(); }
    // Pixels of travel before the gesture begins.
    float threshold = 10.0f;
    int maximumTouches = 1;
    bool allowSimultaneous = true;

    Event<GestureRecognizer*> stateUpdated;

    virtual void Feed(const PointerChange& change) = 0;
    // Once per frame, after the frame's pointer changes.
    virtual void Tick() {}
    virtual void ResetGesture();

  protected:
    bool OnView(Vector2 screenPoint) const;
    void SetState(GestureState s);
    void Fire() { stateUpdated.Invoke(this); }

    GestureState _state = GestureState::Possible;
    Vector2 _distance, _velocity, _focus;

  private:
    Ref<GameObject> _view;
};

}  // namespace engine
