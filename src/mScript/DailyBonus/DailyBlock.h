#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/PlayerData/SingleItem.h"

class DailySignIn;

// One day of the sign-in calendar with its rewards.
class DailyBlock : public engine::Component {
  public:
    engine::Ref<engine::Image> CheckedImage;
    engine::Ref<engine::Transform> ItemImage;
    engine::Ref<engine::GameObject> CheckMark;
    std::vector<SingleItem> Item;
    float Cost = 0.0f;
    int Random6000 = 0;
    int Index = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<DailySignIn> dsi;
    engine::Ref<engine::Text> DayText;
    engine::Ref<engine::Text> TomorrowText;
    std::array<float, 2> HighLightSize = {200.0f, 260.0f};

    // The day's rewards as paid at collection: 2000 coins first with a Cost, the page's extra item
    // last with Random6000. Built from a copy, so the block's own list never grows.
    std::vector<SingleItem> AddItem();
    void ToggleHighlight(engine::RectTransform* highlight);
    void ToggleChecked(bool on);
    void ToCheckeFalse();
    // The caption the block was made with ("Day 3"), put back when it stops being today.
    const std::string& dayCaption() const { return _dayCaption; }

  protected:
    void Awake() override;

  private:
    std::string _dayCaption;
};
