#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// One slot of the five-slot video bonus: its coins once won.
class VideoBonusItem : public engine::Component {
  public:
    engine::Ref<engine::Text> getCount;
    engine::Ref<engine::GameObject> getShow;
    engine::Ref<engine::GameObject> unGetShow;

    void Show(const std::string& str);
    void UnShow();
};
