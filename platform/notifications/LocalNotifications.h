#pragma once

#include <string>
#include <vector>

#include "engine/util/DateTime.h"

namespace platform {

// The phone's local notifications, stood in for: a scheduled reminder is written to
// "notifications.json" in the persistent folder and logged, and cancelling empties it. Nothing is
// shown on the desktop: a reminder due tomorrow would need a service running while the game is
// closed, which the game does not install. The launch's "Notification.Id" is set by the app.
class LocalNotifications {
  public:
    struct Reminder {
        int id = 0;
        double delaySeconds = 0.0;
        engine::DateTime fireTime;
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string smallIconColor;
    };

    static constexpr const char* kFile = "notifications.json";

    // Schedules after delaySeconds (0 or less: due now); returns its id.
    static int Schedule(double delaySeconds, const std::string& title, const std::string& text,
                        const std::string& smallIcon, const std::string& smallIconColor);
    static void CancelAll();
    static const std::vector<Reminder>& Pending();
    static std::string FilePath();

    // The "Notification.Id" extra of the launch (0 when the game was not opened from a reminder).
    static int LaunchNotificationId();
    static void SetLaunchNotificationId(int id);

    static void Reset();

  private:
    static void Write();
};

}  // namespace platform
