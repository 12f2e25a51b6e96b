#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
class UIPanel;
}  // namespace engine

class NewCoinBlast;

// The game's shared widgets in the --demo window: a wiggling badge, a glowing button, a coin burst
// behind a click cool-down, a list hint, a pan-and-zoom box, the Escape quit window and a frame counter.
class DemoWidgets : public engine::Component {
  public:
    static void Create();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnCoins();
    engine::RectTransform* Box(const char* name, float x, float width);

    engine::Ref<engine::Transform> _root;
    engine::Ref<engine::UIPanel> _strip;
    engine::Ref<engine::Text> _paid;
    engine::Ref<NewCoinBlast> _blast;
    int _coins = 0;
};
