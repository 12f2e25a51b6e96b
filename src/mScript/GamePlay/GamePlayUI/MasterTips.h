#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class UIPanel;
}  // namespace engine

// The goals panel of a master level: shown at its start and, in the challenge variant, at its end
// with each goal marked met or failed.
class MasterTips : public engine::Component {
  public:
    engine::Ref<engine::GameObject> startText;
    engine::Ref<engine::GameObject> endText;
    engine::Ref<engine::Image> removeCardImg;
    engine::Ref<engine::Image> challengeImg;
    std::string complete;
    std::string fail;
    engine::Ref<engine::Image> removeCardLine;
    engine::Ref<engine::Image> challengeLine;
    engine::Ref<engine::Text> removeCardText;
    engine::Ref<engine::Text> challengeText;
    engine::Ref<engine::UIPanel> uiElement;
    std::function<void()> onClose;

    void ShowStart(std::function<void()> close);
    // rc: every card was removed; c: the challenge was met.
    void ShowEnd(bool rc, bool c);
    // The panel's tap: hides it and runs the stored callback once.
    void OnClick();
    bool IsShow() const;

  private:
    void Mark(const engine::Ref<engine::Image>& img, const engine::Ref<engine::Image>& line,
              const engine::Ref<engine::Text>& label, bool met);
};
