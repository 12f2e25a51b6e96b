#pragma once

#include "engine/core/Component.h"

// The game's reminders: going to the background schedules "Collect Coins!" for a day after the
// day's first start; starting and coming back cancel every pending reminder.
class myNotificationManager : public engine::Component {
  public:
    static myNotificationManager* Instance;
    static constexpr int TextNum = 5;
    static constexpr const char* kTitle = "Collect Coins!";
    static constexpr const char* kIcon = "bell";
    static constexpr const char* kIconColor = "#ffffff";

    bool haveCCsNotification = false;

    void CancelAll();
    static int GetFromNotificationID();
    void AddTomorrowNotification();
    // The free-coins reminder for when the pot is full again (nothing calls it yet).
    void AddCollectCoinsNotification();

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};
