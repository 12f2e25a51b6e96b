#pragma once

#include <stack>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BubbleCreator;
class ComboEffectManager;
class LevelManager;

// The bar of Atlantis levels: streaks pay pearls from the third take on, every take fills the bar
// toward the level's award (two steps while the streak is above 2), undo takes both back.
class AtlantisComboBar : public engine::Component {
  public:
    int comboCount = 0;
    std::stack<int> oldComboCount;
    int progressCount = 0;
    int targetCount = 0;
    engine::Ref<engine::Image> progressIm;
    engine::Ref<engine::Text> progressTx;
    engine::Ref<engine::Image> targeIm;
    engine::Ref<engine::SpriteRenderer> targeSp;
    std::vector<std::string> sprites;
    std::vector<std::string> spritesC;
    engine::Ref<engine::Animation> targeAnimation;
    engine::Ref<engine::GameObject> x2Go;
    engine::Ref<::BubbleCreator> bubbleCreator;
    engine::Ref<ComboEffectManager> CEManager;
    engine::Ref<LevelManager> levelManager;

    // 0: the level was not passed before (an article piece), 1: it was (pearls).
    int TargetAward = 0;

    void Init(LevelManager* levelManager, int target, int sprite);
    void IncreaseCombo(engine::Vector3 position);
    void DecreaseCombo();
    void StopCombo();
    void RevertCombo();
    bool ComboFinished() const { return false; }
    void ResetCombo() {}

    // The bar's fill, progress over target; a target of 0 shows the bar full.
    float Fill() const;
    // The fill shown now (it moves toward Fill() over half a second).
    float ShownFill() const { return _shownFill; }

  private:
    void UpdateBar();
    void ShowFill(float fill);
    void BarDone();
    void SlowBubbles(float f);
    void FastBubbles(float f);

    float _shownFill = 0.0f;
};
