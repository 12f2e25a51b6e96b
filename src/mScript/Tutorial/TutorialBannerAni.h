#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class UIPanel;
}  // namespace engine

// The animated text banner of the tutorials: an icon that pops in, the text in a mask that opens
// sideways like a scroll, a strip behind it that follows the mask, and optional arrows.
class TutorialBannerAni : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> uiElement;
    engine::Ref<engine::RectTransform> PosTransform;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::RectTransform> mask;
    engine::Ref<engine::RectTransform> takeBg;
    float aniTime = 0.5f;
    engine::Vector2 maskSize{830.0f, 244.0f};
    engine::Vector2 takeBgInitSize{60.0f, 244.0f};
    engine::Ref<engine::GameObject> arrows;

    // pos.x, pos.y place the banner; pos.z is the mask's height on it.
    void Show(const std::string& message, engine::Vector3 pos);
    void Hide();
    void ShowArrows(bool b);
    bool IsShown() const;

  protected:
    void Awake() override;

  private:
    void PlayFullAnimation();
    void PlayTextAnimation();
};
