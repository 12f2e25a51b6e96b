/*
 * Declares a level countdown that other widgets can read, pause, extend and stop. StartTime is the
 * full span in seconds and _currentTime what is left of it, while the two counting flags are kept
 * apart so that the inner gate can be switched without the widgets noticing.
 */
#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LevelManager;

// The level's countdown (M:SS, one-second ticks). _counting gates the countdown itself; Counting is
// what other level widgets read to run their own clocks.
class InGameTimer : public engine::Component {
  public:
    engine::Ref<engine::Text> TimeUI;
    int StartTime = 0;
    engine::Ref<engine::ParticleSystem> StarParticle;
    engine::Ref<engine::Image> FullStar;
    bool _counting = false;
    bool _timerEnded = false;
    engine::Ref<engine::Animation> animation;
    // Ticks really counted, untouched by AddTime and ResetTimer. From 120, after 30 ticks and 10
    // added seconds, RealTime is 30 but GetUsedTime gives 20.
    int RealTime = 0;
    bool pasueForLighting = false;

    int CurrentTime() const { return _currentTime; }
    // Leaves the text as it was; UpdateTimer or the next counted tick shows the new value.
    void SetCurrentTime(int value) { _currentTime = value; }
    bool Counting() const { return _countingShown; }

    void StartTimer();
    void PauseTimer();
    void ContinueTimer();
    // Changes the gate alone, so Counting keeps its answer, unlike with PauseTimer and
    // ContinueTimer.
    void ToggleCounting(bool onOff) { _counting = onOff; }
    void ResetTimer();
    void UpdateTimer();
    void AddTime(int addingTime);
    int GetUsedTime() const { return StartTime - _currentTime; }
    bool IsTimerEnded() const { return _timerEnded; }
    void StopTimer(bool needWait, LevelManager* levelManager);
    void AnimaTest();
    // The display text of a number of seconds: "2:05".
    static std::string Format(int seconds);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine StartCounting();
    engine::Routine callback(engine::Ref<LevelManager> levelManager);
    engine::Routine callback2(engine::Ref<LevelManager> levelManager);
    void Subscribe(bool on);

    int _currentTime = 0;
    bool _countingShown = false;
    std::string sb;
    engine::RoutineHandle _countdown;
    bool _subscribed = false;
};
