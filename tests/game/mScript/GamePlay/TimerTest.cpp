/*
 * Runs level countdowns in simulated time and compares the time left, the seconds really played
 * and the state flags after known spans. A timer gets its start time and one frame for its Start
 * before StartTimer sets it going. Added time moves the time left but not the real time, which is
 * why the two are checked apart.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "tests/support/Harness.h"

namespace {

class TimerTest : public engine::test::EngineTest {
  protected:
    // A quarter of a second is exact in binary, so four steps make one second without rounding
    // drift.
    TimerTest() : EngineTest({.fixedStep = 0.25}) {}

    InGameTimer* Make(int seconds) {
        InGameTimer* timer = engine::GameObject::Create("Timer")->AddComponent<InGameTimer>();
        timer->StartTime = seconds;
        Step();  // its Start takes the level's time
        return timer;
    }
};

TEST(TimerTextTest, MinutesAndTwoDigitSeconds) {
    const std::pair<int, const char*> cases[] = {{125, "2:05"}, {600, "10:00"}, {9, "0:09"}, {0, "0:00"},
                                                 {65, "1:05"},  {10, "0:10"},   {59, "0:59"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(InGameTimer::Format(seconds), text) << seconds;
}

TEST_F(TimerTest, RunningOutEndsTheCountdownButNotTheClockFlag) {
    InGameTimer* timer = Make(3);
    timer->StartTimer();
    // The extra quarter second makes sure that the tick reaching zero has run.
    Advance(3.25);
    EXPECT_EQ(timer->CurrentTime(), 0);
    EXPECT_TRUE(timer->_timerEnded);
    EXPECT_FALSE(timer->_counting);
    EXPECT_TRUE(timer->Counting());
    EXPECT_EQ(timer->RealTime, 3);
}

TEST_F(TimerTest, AddedTimeShowsAtTheNextTickAndRestartsAnEndedCountdown) {
    InGameTimer* timer = Make(14);
    timer->StartTimer();
    Advance(2.0);
    ASSERT_EQ(timer->CurrentTime(), 12);
    timer->AddTime(30);
    EXPECT_EQ(timer->CurrentTime(), 42);
    Advance(1.0);
    EXPECT_EQ(timer->CurrentTime(), 41);

    InGameTimer* ended = Make(1);
    ended->StartTimer();
    Advance(1.25);
    ASSERT_TRUE(ended->_timerEnded);
    ended->AddTime(30);
    EXPECT_FALSE(ended->_timerEnded);
    EXPECT_TRUE(ended->_counting);
    Advance(2.0);
    // The ended timer stood at 0, so 30 added and two seconds run leave 28.
    EXPECT_EQ(ended->CurrentTime(), 28);
}

TEST_F(TimerTest, PausedSecondsCountForNothing) {
    InGameTimer* timer = Make(120);
    timer->StartTimer();
    Advance(10.0);
    timer->AddTime(30);
    timer->PauseTimer();
    Advance(5.0);
    EXPECT_EQ(timer->RealTime, 10);
    // 120 - 10 + 30 = 140, with the five paused seconds left out.
    EXPECT_EQ(timer->CurrentTime(), 140);
    timer->ContinueTimer();
    Advance(10.0);
    // Used time is the start time minus the time left, 120 - 130 = -10, so added time can make it
    // negative.
    EXPECT_EQ(timer->GetUsedTime(), -10);
    // The lightning's own pause holds the countdown too; pauses do not nest.
    timer->pasueForLighting = true;
    Advance(2.0);
    EXPECT_EQ(timer->CurrentTime(), 130);
    timer->pasueForLighting = false;
    timer->PauseTimer();
    timer->PauseTimer();
    // One continue undoes both pauses, so the next second takes 130 to 129.
    timer->ContinueTimer();
    Advance(1.0);
    EXPECT_EQ(timer->CurrentTime(), 129);
}

}  // namespace
