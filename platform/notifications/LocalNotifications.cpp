/*
 * Keeps scheduled reminders in a list in memory and mirrors the whole list to a JSON file.
 * Schedule and CancelAll first change the list and then call Write, which leaves the file alone
 * when its text would not change. The list and the id counter are plain statics with no lock, so
 * calls must not overlap between threads.
 */
#include "platform/notifications/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/core/StaticReset.h"
#include "engine/util/Clock.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace platform {

namespace {

std::vector<LocalNotifications::Reminder> s_pending;
int s_nextId = 1;
// The launch extra outlives the engine's resets: it belongs to the process.
int s_launchId = 0;

const engine::StaticReset::Registrar s_reset{[] { LocalNotifications::Reset(); }};

}  // namespace

// Clears memory only: the file keeps its last content until the next Schedule or CancelAll, and
// the launch id is kept.
void LocalNotifications::Reset() {
    s_pending.clear();
    s_nextId = 1;
}

std::string LocalNotifications::FilePath() {
    return engine::Files::Combine(engine::Paths::persistentDataPath(), kFile);
}

int LocalNotifications::Schedule(double delaySeconds, const std::string& title, const std::string& text,
                                 const std::string& smallIcon, const std::string& smallIconColor) {
    Reminder r;
    // Ids run 1, 2, 3 and go on counting after CancelAll; they start at 1, so 0 stays free to mean
    // no reminder.
    r.id = s_nextId++;
    r.delaySeconds = delaySeconds;
    const engine::DateTime now = engine::Clock::Now();
    // A reminder already past its time is due now rather than in the past.
    r.fireTime = delaySeconds > 0.0 ? now.AddSeconds(delaySeconds) : now;
    r.title = title;
    r.text = text;
    r.smallIcon = smallIcon;
    r.smallIconColor = smallIconColor;
    s_pending.push_back(r);
    engine::Log::Info("Notification " + std::to_string(r.id) + " \"" + title + "\" at " +
                      r.fireTime.ToString());
    Write();
    return r.id;
}

void LocalNotifications::CancelAll() {
    const bool had = !s_pending.empty();
    s_pending.clear();
    if (had) engine::Log::Info("Notifications cancelled");
    // Runs even when the list was empty, because the file may still hold reminders from an earlier
    // run.
    Write();
}

const std::vector<LocalNotifications::Reminder>& LocalNotifications::Pending() {
    // This is the live list, so a later Schedule or CancelAll can invalidate references and
    // iterators into it.
    return s_pending;
}

void LocalNotifications::Write() {
    // Starts as an array so that an empty list is written as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const Reminder& r : s_pending)
        list.push_back({{"id", r.id},
                        {"delaySeconds", r.delaySeconds},
                        {"fireTime", r.fireTime.ToString()},
                        {"title", r.title},
                        {"text", r.text},
                        {"smallIcon", r.smallIcon},
                        {"smallIconColor", r.smallIconColor}});
    const std::string text = nlohmann::json{{"notifications", list}}.dump(1);
    // Every launch cancels all; a file that already says so is left alone rather than rewritten
    // and synced to disk again.
    std::string current;
    if (engine::Files::ReadAllText(FilePath(), current) && current == text) return;
    if (!engine::Files::WriteAllText(FilePath(), text)) engine::Log::Warning("Cannot write " + FilePath());
}

int LocalNotifications::LaunchNotificationId() {
    return s_launchId;
}

void LocalNotifications::SetLaunchNotificationId(int id) {
    s_launchId = id;
}

}  // namespace platform
