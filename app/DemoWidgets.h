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
// behind a click cool-down, a list hint, a pan-and-zoom box, the Escape quit window and a frame
// counter. They are the template "Demo - Widgets".
class DemoWidgets : public engine::Component {
  public:
    static void Create();

    // Set by the template.
    engine::Ref<engine::Text> paid;
    engine::Ref<NewCoinBlast> blast;

    void OnCoins();

  protected:
    void Awake() override;
    void Start() override;

  private:
    int _coins = 0;
};
