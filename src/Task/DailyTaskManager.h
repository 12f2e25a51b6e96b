#pragma once

#include <functional>
#include <string>

#include "Task/DataNeedToSave.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/DUtility/Events/DeventListener.h"

// The daily and new-user tasks. For now: their save record, the new day, the bus listener and the
// post-level interstitial, which lives here so it goes on while the level scene is left.
class DailyTaskManager : public engine::Component,
                         public DUtility::Events::DeventListener<DUtility::Events::DailyTaskEvent> {
  public:
    static DailyTaskManager* Instance;

    ::DataNeedToSave DataNeedToSave;

    static constexpr const char* kQuanPinADTemplate = "UI - QuanPingAD";
    // The overlay before a post-level interstitial: made on first need, then reused.
    engine::Ref<engine::UIPanel> QuanPinAD;
    // A continuation is pending after an interstitial was requested.
    bool runAd = false;

    // Starts ShowQuanPinAD and returns at once.
    void ShowFullScreenAd(std::string where, std::function<void()> callback, std::function<void()> succeed);
    // Covers the screen for 1 s, shows an interstitial, and runs callback exactly once: one frame
    // after the ad is closed, or 2 s after the show when no close comes (also when nothing is
    // shown). succeed runs only when an interstitial is about to be shown.
    engine::Routine ShowQuanPinAD(std::string where, std::function<void()> callback,
                                  std::function<void()> succeed);
    // Hides the overlay at once when it exists.
    void CloseQuanPinAD();

    // The daily tasks' new day: the pick tokens of the drawable kinds go back to 100.
    void RefreshAllToken();
    void OnDEvent(DUtility::Events::DailyTaskEvent eventType) override;

    static void ResetStatics();

  protected:
    void Awake() override;

  private:
    engine::Routine RunAfterFrame(std::function<void()> callback);
    engine::Routine RunAfterTwoSeconds(std::function<void()> callback);
    void RunPendingAd(const std::function<void()>& callback);

  protected:
    void Start() override;
    void OnDestroy() override;
};
