#pragma once

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/EventHandlers.h"

namespace engine {

// Hands the pointer events of its object to whatever the scene binds to them.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
  public:
    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onPointerClick;

    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }

  protected:
    const std::type_info* quietClass() const override { return &typeid(EventTrigger); }
};

}  // namespace engine
