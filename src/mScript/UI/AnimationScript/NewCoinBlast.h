#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// The coin burst that flies coins from a reward window to the coin counter.
class NewCoinBlast : public engine::Component {
  public:
    std::vector<engine::Ref<engine::RectTransform>> coins;
    engine::Sequence sequence;
    engine::Ref<engine::Transform> endPosition;
    engine::Ref<engine::Canvas> c;
    int maxY = 300;
    int minY = -180;
    int maxX = 300;
    int aY = 40;
    float up = 0.5f;
    float down = 0.5f;
    float ss = 0.3f;
    float wait = 0.05f;
    engine::Ease ease0 = engine::Ease::OutSine;
    engine::Ease ease1 = engine::Ease::OutSine;

    // One burst; sb runs once, when the first coin reaches the counter (callers pay there).
    void Play(std::function<void()> sb);

    static constexpr const char* kPulseId = "myCoinBlast";

  protected:
    void Start() override;
    // A burst still in flight pays now, so the save that follows holds its coins.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void Init();
    void Arrive(engine::Ref<engine::RectTransform> coin, const std::shared_ptr<std::function<void()>>& sb);
    void PulseCounter();

    void PayPending();

    bool _initialised = false;
    // The callbacks of bursts whose first coin has not arrived yet.
    std::vector<std::shared_ptr<std::function<void()>>> _pending;
};
