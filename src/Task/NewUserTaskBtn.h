#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/util/TimeSpan.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The new-user task button of the map's button bar: the period's time left and falling coins. Each
// time it shows, the level and star totals count for the new-user tasks.
class NewUserTaskBtn : public engine::Component {
  public:
    // The coin images of its animation.
    std::vector<engine::Ref<engine::RectTransform>> coins;
    engine::Sequence sequence;
    engine::Ref<engine::Text> timerText;
    engine::TimeSpan days_3 = engine::TimeSpan::FromDays(3);

    void WriteTimer(int);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void PlayCoins();
    bool _subscribed = false;
};
