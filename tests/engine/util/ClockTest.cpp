/*
 * Checks the three modes of the clock: fixed, running from a chosen start, and following the
 * system. The mode is shared by the whole process, so each test sets the one it needs and the
 * fixture puts the system clock back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/util/Clock.h"

namespace {

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

class ClockTest : public ::testing::Test {
  protected:
    // Runs after a failed test too, so a fixed time cannot leak into the next one.
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, FixedClockMovesOnlyWhenAdvanced) {
    const DateTime start(2024, 5, 6, 23, 59, 0);
    Clock::SetFixed(start);
    EXPECT_EQ(Clock::Now(), start);
    // Real time passes here, and the fixed clock must not notice.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(Clock::Now(), start);
    Clock::Advance(60.0);
    EXPECT_EQ(Clock::Now().ToString(), "2024-05-07 00:00:00");
    Clock::Advance(TimeSpan::FromDays(-1));
    EXPECT_EQ(Clock::Now().ToString(), "2024-05-06 00:00:00");
    EXPECT_EQ(Clock::Now() - Clock::UtcNow(), Clock::LocalUtcOffset());
}

TEST_F(ClockTest, StartedClockRunsOnFromItsStart) {
    const DateTime start(2030, 1, 1, 12, 0, 0);
    Clock::StartAt(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const DateTime later = Clock::Now();
    EXPECT_GE((later - start).TotalMilliseconds(), 20.0);
    // The lower bound is the sleep itself; the upper one is wide so that a slow machine doesn't
    // fail the test.
    EXPECT_LT((later - start).TotalSeconds(), 60.0);
    Clock::Advance(TimeSpan::FromHours(2));
    EXPECT_GE(Clock::Now(), start.AddHours(2));
}

TEST_F(ClockTest, SystemClockIsNearRealTimeAndIgnoresAdvance) {
    const auto sys = std::chrono::system_clock::now();
    const double unixSeconds = std::chrono::duration<double>(sys.time_since_epoch()).count();
    const DateTime utc = Clock::UtcNow();
    EXPECT_NEAR((utc - DateTime(1970, 1, 1)).TotalSeconds(), unixSeconds, 5.0);
    const DateTime before = Clock::Now();
    Clock::Advance(TimeSpan::FromDays(3));
    // Had the three days been applied, the difference would be about 259200 seconds.
    EXPECT_LT((Clock::Now() - before).TotalSeconds(), 60.0);
    EXPECT_TRUE(Clock::IsSystem());
}

}  // namespace
