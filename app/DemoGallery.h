#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class RectTransform;
class ScrollRect;
class Text;
class Image;
class UIPanel;
}  // namespace engine

class DemoCard;

// The engine's visual check (--demo): cards dealt and flipping, a sliding panel with a button and
// text, a scroll view, a particle burst and a sound.
class DemoGallery : public engine::Component {
  public:
    // Builds the gallery in the active scene.
    static void Create();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void BuildWorld();
    void BuildUi();
    engine::Routine DealLoop();
    void Deal();
    void OnButton();

    std::vector<engine::Ref<DemoCard>> _cards;
    engine::Ref<engine::ParticleSystem> _burst;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<engine::UIPanel> _panel;
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::Text> _counter;
    engine::Ref<engine::Image> _timer;
    int _deals = 0;
    float _fpsTime = 0;
    int _fpsFrames = 0;
    float _fps = 0;
};
