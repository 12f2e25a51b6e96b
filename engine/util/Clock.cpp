/*
 * Supplies the time from one of three sources: the system clock, a frozen time, or a given time
 * that runs on from the moment it was set. The mode and its base time sit in one shared state
 * behind a mutex, which the setters change and Now and UtcNow read. The base is local time, and
 * UTC is derived from it.
 */
#include "engine/util/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {

enum class Mode { System, Fixed, Started };

struct ClockState {
    std::mutex mutex;
    Mode mode = Mode::System;
    DateTime base;
    std::chrono::steady_clock::time_point startedAt;
};

ClockState& State() {
    static ClockState s;
    return s;
}

// Unix epoch (1970-01-01) in our ticks.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

DateTime SystemUtc() {
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 nanoseconds, hence the division.
    return DateTime(kUnixEpochTicks + ns / 100);
}

TimeSpan SystemOffset() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

// The caller must already hold the mutex. It is not recursive, so UtcNow uses this helper instead
// of calling Now.
DateTime NowLocked(ClockState& s) {
    switch (s.mode) {
        case Mode::Fixed:
            return s.base;
        case Mode::Started: {
            // The steady clock ignores changes to the system time, so a started clock does not
            // jump.
            const auto elapsed = std::chrono::steady_clock::now() - s.startedAt;
            return s.base.AddTicks(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() /
                                   100);
        }
        case Mode::System:
        default:
            return SystemUtc() + SystemOffset();
    }
}

}  // namespace

DateTime Clock::Now() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return NowLocked(s);
}

DateTime Clock::UtcNow() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.mode == Mode::System) return SystemUtc();
    // With a fixed time of 12:00 and an offset of two hours this gives 10:00.
    return NowLocked(s) - SystemOffset();
}

TimeSpan Clock::LocalUtcOffset() {
    return SystemOffset();
}

void Clock::SetFixed(DateTime now) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.mode = Mode::Fixed;
    s.base = now;
}

void Clock::Advance(TimeSpan span) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // Has no effect in system mode. A started clock keeps running from the shifted base.
    if (s.mode != Mode::System) s.base = s.base + span;
}

void Clock::Advance(double seconds) {
    Advance(TimeSpan::FromSeconds(seconds));
}

void Clock::StartAt(DateTime now) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.mode = Mode::Started;
    s.base = now;
    s.startedAt = std::chrono::steady_clock::now();
}

void Clock::UseSystem() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.mode = Mode::System;
}

bool Clock::IsSystem() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.mode == Mode::System;
}

}  // namespace engine
