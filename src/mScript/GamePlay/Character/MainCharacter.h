#pragma once

#include <functional>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/render/SpriteRenderer.h"

class SceneTransitor;

// The player's figure on the island map: it stands on the current level's button and jumps from
// button to button. One object, kept by the resource manager and shown on island scenes.
class MainCharacter : public engine::Component, public engine::IPointerDownHandler {
  public:
    engine::Ref<SceneTransitor> _sceneTransitorRef;
    float JumpHeight = 10.0f;
    float JumpTime = 1.0f;
    engine::Event<> OnClick;
    engine::Ref<engine::SpriteRenderer> Portrait;
    engine::Ref<engine::SpriteRenderer> Hat;
    engine::Ref<engine::Animation> ani;

    // One hop to 6 units above `position`, then the idle animation again and `callback`.
    void DoJump(engine::Vector3 position, std::function<void()> callback);
    // Every sprite of the figure to opacity `value` over `time` seconds.
    void Fade(float value, float time);
    void OnPointerDown();
    void OnPointerDown(engine::PointerEventData& e) override;

    // How far above a level button the figure lands.
    static constexpr float kStandHeight = 6.0f;

  protected:
    void Start() override;
};
