#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/Progression/LevelProgressionData.h"

// One level button on the island: its lock, its number and up to three stars.
class AreaButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> GreyImageOne;
    engine::Ref<engine::Image> GreyImageTwo;
    engine::Ref<engine::Image> GreyImageThree;
    engine::Ref<engine::Image> StarOne;
    engine::Ref<engine::Image> StarTwo;
    engine::Ref<engine::Image> StarThree;
    engine::Ref<engine::GameObject> StarLightOne;
    engine::Ref<engine::GameObject> StarLightTwo;
    engine::Ref<engine::GameObject> StarLightThree;
    engine::Ref<engine::Text> LevelNumber;
    // The padlock a locked button shows in place of its number.
    engine::Ref<engine::GameObject> LockImage;

    void SetLevelText(int number);
    void UpdateUI(const LevelProgressionData& data);
    void TurnOnClearImage();
    void TurnOnStar(int starIndex);
    // The new stars, bits 1, 2 and 4; returns at once while the animation plays.
    engine::Routine ShowStarAni(int xxx);

  private:
    engine::Image* Star(int i) const;
    engine::Image* Grey(int i) const;
    engine::GameObject* Light(int i) const;
};
