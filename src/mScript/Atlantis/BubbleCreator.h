#pragma once

#include <stack>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// Bubbles rising in the Atlantis bar: how fast they come shows how fast the bar fills.
class BubbleCreator : public engine::Component {
  public:
    // The template a new bubble is made from when the pool is empty.
    std::string bubble = "AtlantisBubble";
    // Where bubbles start: x minimum, y minimum, width, height.
    engine::Vector4 range{0.0f, 0.0f, 0.0f, 40.0f};
    engine::Vector2 sizeRange{0.4f, 1.0f};
    engine::Vector2 yRange{30.0f, 60.0f};
    engine::Vector2 rateRange{0.9f, 1.1f};
    engine::Vector2 timeRange{1.0f, 1.6f};
    int count = 1;
    float timer = 0.0f;
    float interval = 0.0f;
    std::stack<engine::Ref<engine::Image>> bubblePool;

    // Bubble objects made so far; they are reused, so this stays at the most alive at once.
    int made = 0;

    void Emit();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Image* Take();
};
