/*
 * Counts a level's seconds down in a routine and, when stopped, leads on to the table's win check.
 * Start sets the time and hooks the timer to the shop and the settings panel, whose open and close
 * events pause and resume it; the counting itself begins with StartTimer. A pause does not end the
 * routine, it only makes its ticks count for nothing. StopTimer ends the routine and picks one of
 * two waits, depending on whether the time had run out.
 */
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Shop/Shop.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

std::string InGameTimer::Format(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::string text = std::to_string(minutes) + ":";
    if (rest <= 9) text += "0";
    text += std::to_string(rest);
    return text;
}

void InGameTimer::Start() {
    _currentTime = StartTime;
    RealTime = 0;
    UpdateTimer();
    Subscribe(true);
}

void InGameTimer::OnDestroy() {
    Subscribe(false);
}

void InGameTimer::Subscribe(bool on) {
    // Makes repeated calls harmless: handlers are added once and removed once, even if
    // Subscribe(false) comes twice.
    if (on == _subscribed) return;
    _subscribed = on;
    if (Shop* shop = Shop::Instance) {
        if (on) {
            shop->OnShopOpen.Add(this, &InGameTimer::PauseTimer);
            shop->OnShopClose.Add(this, &InGameTimer::ContinueTimer);
        } else {
            shop->OnShopOpen.Remove(this, &InGameTimer::PauseTimer);
            shop->OnShopClose.Remove(this, &InGameTimer::ContinueTimer);
        }
    }
    // The settings panel is not made in every run.
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance) {
        if (on) {
            settings->OnDarkScreenOpen.Add(this, &InGameTimer::PauseTimer);
            settings->OnDarkScreenClose.Add(this, &InGameTimer::ContinueTimer);
        } else {
            settings->OnDarkScreenOpen.Remove(this, &InGameTimer::PauseTimer);
            settings->OnDarkScreenClose.Remove(this, &InGameTimer::ContinueTimer);
        }
    }
}

void InGameTimer::StartTimer() {
    _countingShown = true;
    _counting = true;
    _timerEnded = false;
    // The flags above are set even on an inactive object, but no countdown routine is started for
    // it.
    if (!gameObject()->activeInHierarchy()) return;
    _countdown = StartRoutine(StartCounting());
}

void InGameTimer::PauseTimer() {
    _counting = false;
    _countingShown = false;
}

void InGameTimer::ContinueTimer() {
    _counting = true;
    _countingShown = true;
}

void InGameTimer::ResetTimer() {
    _currentTime = StartTime;
    UpdateTimer();
}

void InGameTimer::UpdateTimer() {
    sb = Format(_currentTime);
    if (TimeUI) TimeUI->SetText(sb);
}

void InGameTimer::AddTime(int addingTime) {
    // Read before the addition: at 0 the routine has ended, so added time needs a new one. With
    // time left, the running routine just goes on from the larger value. The text changes at the
    // next tick.
    const bool ranOut = _currentTime == 0;
    _currentTime += addingTime;
    if (ranOut) StartTimer();
}

engine::Routine InGameTimer::StartCounting() {
    // With no time to count, the timer ends at once instead of after a first second.
    if (_currentTime <= 0) {
        _counting = false;
        _timerEnded = true;
        co_return;
    }
    while (true) {
        co_await engine::Wait::Seconds(1.0f);
        // A paused second changes neither counter, but the loop keeps its rhythm, so the first
        // tick after a resume may come in under a second.
        if (_counting && !pasueForLighting) {
            ++RealTime;
            --_currentTime;
            UpdateTimer();
        }
        // Tested even while paused, so a time set to 0 from outside also ends the countdown.
        if (_currentTime <= 0) {
            _counting = false;
            _timerEnded = true;
            co_return;
        }
    }
}

void InGameTimer::StopTimer(bool needWait, LevelManager* levelManager) {
    _counting = false;
    if (_countdown.isRunning()) StopRoutine(_countdown);
    // Stopped with time left, the clip plays and the check follows after a fixed wait. After a
    // timeout there is no clip, and the check waits for the combo counter instead.
    if (!_timerEnded) {
        AnimaTest();
        if (needWait) StartRoutine(callback(engine::Ref<LevelManager>(levelManager)));
    } else if (needWait) {
        StartRoutine(callback2(engine::Ref<LevelManager>(levelManager)));
    }
}

void InGameTimer::AnimaTest() {
    if (engine::Animation* a = animation.get()) {
        a->gameObject()->SetActive(true);
        a->Play();
    }
}

engine::Routine InGameTimer::callback(engine::Ref<LevelManager> levelManager) {
    co_await engine::Wait::Seconds(2.3f);
    if (LevelManager* table = levelManager.get()) table->CheckWinningCondition2();
}

engine::Routine InGameTimer::callback2(engine::Ref<LevelManager> levelManager) {
    while (true) {
        LevelManager* table = levelManager.get();
        if (table == nullptr) co_return;
        ComboCounter* counter = table->Counter.get();
        // Checked before the first wait, so an idle or absent counter lets the win check run
        // without losing a frame. The table is fetched again each frame because it may go away
        // meanwhile.
        if (counter == nullptr || !counter->Playing) {
            table->CheckWinningCondition2();
            co_return;
        }
        co_await engine::Wait::Frame();
    }
}

VI_TEMPLATE_COMPONENT(InGameTimer, f.Ref("TimeUI", &InGameTimer::TimeUI);
                      f.Field("StartTime", &InGameTimer::StartTime);
                      f.Ref("StarParticle", &InGameTimer::StarParticle);
                      f.Ref("FullStar", &InGameTimer::FullStar);
                      f.Ref("animation", &InGameTimer::animation););
