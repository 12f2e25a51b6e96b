#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The multiplier reel: a lever pull, then "x N" labels roll past and the last one rests on the
// multiplier of a doubled coin reward. The caller pays when the reel reports its end.
class JACKPOT : public engine::Component {
  public:
    float turntableAniTimes = 3.0f;
    float turntableAniSlowDownTimes = 1.0f;
    int turntableLoopTimes = 20;
    std::array<engine::Ref<engine::RectTransform>, 2> multiples;
    engine::Ref<engine::RectTransform> rockerBall;
    engine::Ref<engine::RectTransform> rockerBar;
    float rockerAnitime = 0.4f;
    int multiple = 2;

    // Runs the lever and the reel, then every stored action once.
    void Show(int multiple, std::function<void()> aniOver);
    bool running() const { return _running; }

    // Slowing down never stops the reel short of its last label: it keeps this share of full speed.
    static constexpr float kSpeedFloor = 0.05f;
    static constexpr float kTop = 131.0f;
    static constexpr float kRest = 4.0f;
    static constexpr float kTravel = 127.0f;

  private:
    engine::Routine Reel();
    void Label(int k);
    void Place(int k, float p);

    std::vector<std::function<void()>> aniOver;
    engine::RoutineHandle _reel;
    bool _running = false;
};
