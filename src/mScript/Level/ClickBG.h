#pragma once

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

// On a decoration over the map: a press on it also reaches the map's background ("BG"), so a
// drag that starts on a tree still pans the map.
class ClickBG : public engine::Component, public engine::IPointerDownHandler {
  public:
    void OnPointerDown(engine::PointerEventData& data) override;
};
