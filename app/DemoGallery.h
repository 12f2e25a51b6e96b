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
// text, a scroll view, a particle burst and a sound. The scene is the template "Demo - Gallery";
// the cards are made here.
class DemoGallery : public engine::Component {
  public:
    // Builds the gallery in the active scene.
    static void Create();

    // Set by the template.
    engine::Ref<engine::ParticleSystem> burst;
    engine::Ref<engine::AudioSource> audio;
    engine::Ref<engine::UIPanel> panel;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::Image> timer;

    void OnButton();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine DealLoop();
    void Deal();

    std::vector<engine::Ref<DemoCard>> _cards;
    int _deals = 0;
    float _fpsTime = 0;
    int _fpsFrames = 0;
    float _fps = 0;
};
