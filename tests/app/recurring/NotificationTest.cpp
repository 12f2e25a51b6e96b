/*
 * Checks the reminders the game schedules: one for the next day when it goes to the background,
 * and one for the full free-coins pot. The notification manager works out a delay from the test
 * clock and the saved status and hands it to LocalNotifications, which keeps a pending list and
 * writes a JSON file. Tests move the clock by hand, so the delays come out exact.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "platform/notifications/LocalNotifications.h"
#include "tests/app/recurring/RecurringFixture.h"

namespace {

class NotificationTest : public RecurringTest {
  protected:
    // The first start of the day at 09:00.
    NotificationTest() : RecurringTest({.now = engine::DateTime(2024, 6, 3, 9, 0, 0)}) {}

    // A missing or unparsable file gives a JSON null, which the is_object check in the test turns
    // into a failure.
    json File() const {
        std::string text;
        json j;
        if (!engine::Files::ReadAllText(platform::LocalNotifications::FilePath(), text) ||
            !engine::Json::TryParse(text, j))
            return nullptr;
        return j;
    }
};

TEST_F(NotificationTest, TheBackgroundSchedulesTomorrowsReminderAndTheReturnCancelsIt) {
    EXPECT_EQ(Status().FirstLoginGameTime, engine::DateTime(2024, 6, 3, 9, 0, 0));
    engine::Clock::Advance(30.0 * 60.0);
    engine::Engine::SendApplicationPause(true);
    json f = File();
    ASSERT_TRUE(f.is_object());
    ASSERT_EQ(f["notifications"].size(), 1u);
    const json& r = f["notifications"][0];
    EXPECT_EQ(r["title"], "Collect Coins!");
    EXPECT_EQ(r["smallIcon"], "bell");
    EXPECT_EQ(r["fireTime"], engine::DateTime(2024, 6, 4, 9, 0, 0).ToString());
    // From 09:30 to 09:00 the next day is 23.5 h: the reminder follows the first login, not the
    // moment of leaving.
    EXPECT_DOUBLE_EQ(r["delaySeconds"].get<double>(), 23.5 * 3600.0);
    EXPECT_EQ(Status().NotificationTime, engine::DateTime(2024, 6, 4, 9, 0, 0));
    EXPECT_TRUE(log().Contains("增加次日通知，通知时间为："));
    // Still well before the fire time, so the empty list comes from the return and not from the
    // reminder going off.
    engine::Clock::Advance(30.0 * 60.0);
    engine::Engine::SendApplicationPause(false);
    EXPECT_TRUE(File()["notifications"].empty());
    EXPECT_TRUE(platform::LocalNotifications::Pending().empty());
}

TEST_F(NotificationTest, TheFreeCoinsReminderWaitsForTheFullPotOrComesIn100sAndOnlyOnce) {
    myNotificationManager& m = *myNotificationManager::Instance;
    LastGiftAgo(0);
    m.AddCollectCoinsNotification();
    ASSERT_EQ(platform::LocalNotifications::Pending().size(), 1u);
    EXPECT_DOUBLE_EQ(platform::LocalNotifications::Pending()[0].delaySeconds, 600.0);
    m.AddCollectCoinsNotification();
    EXPECT_EQ(platform::LocalNotifications::Pending().size(), 1u) << "one until the next cancel";
    m.CancelAll();
    // Cancelling gives back the one allowed reminder; scheduling below uses it up and takes the
    // count to 0.
    EXPECT_EQ(Recorder().NotificationTimes, 1);
    // An hour is past the 600 s, so no wait is left to use and the fixed 100 s apply.
    LastGiftAgo(3600);
    m.AddCollectCoinsNotification();
    ASSERT_EQ(platform::LocalNotifications::Pending().size(), 1u);
    EXPECT_DOUBLE_EQ(platform::LocalNotifications::Pending()[0].delaySeconds, 100.0);
    EXPECT_EQ(Recorder().NotificationTimes, 0);
}

TEST_F(NotificationTest, AReminderAlreadyPastIsRecordedAsDueNow) {
    const int id = platform::LocalNotifications::Schedule(-50.0, "Collect Coins!", "t", "bell", "#ffffff");
    ASSERT_EQ(platform::LocalNotifications::Pending().back().id, id);
    // A delay of -50 s would lie before now, so the fire time is held at the current clock.
    EXPECT_EQ(platform::LocalNotifications::Pending().back().fireTime, engine::Clock::Now());
}

}  // namespace
