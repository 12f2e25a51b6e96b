#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One island of the world overview: its stars, its lock and the player's portrait on the
// current island.
class AreaSelectButton : public engine::Component {
  public:
    engine::Ref<engine::Text> CurrentStarCount;
    engine::Ref<engine::Text> MaxStarCount;
    engine::Ref<engine::Image> Lock;
    engine::Ref<engine::Image> DarkBG;
    engine::Ref<engine::UIPanel> UserPortrait;
    engine::Ref<engine::Image> Portrait;
    engine::Ref<engine::Image> Hat;
    engine::Ref<engine::Button> Select;
    engine::Ref<engine::GameObject> PopUpButton;
    // The area this button loads (-1: the master levels).
    int index = 0;

    void SetStars(int current, int max);
    void Unlock(float fadeTime);
    void TogglerUserIcon(bool onOff, bool fast);
    // Select's click: the overview loads this button's area.
    void SelectClick();
};
