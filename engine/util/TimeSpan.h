/*
 * Represents a signed duration whose only state is a 64-bit tick count. The Total functions give
 * the whole length as a fraction of one unit, while the part functions give what is left inside
 * the next larger unit. Arithmetic and comparison work on the ticks directly, and callers must
 * keep sums and differences within 64 bits.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// A length of time in 100-ns ticks.
class TimeSpan {
  public:
    // The constants are 64-bit, so multiplying an int count of days or hours by them is done in 64
    // bits.
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer is not silently taken as a number of ticks.
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    // Three values start at hours; days come in only with the four-value form.
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    TimeSpan(int days, int hours, int minutes, int seconds);

    static TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double ms);

    constexpr std::int64_t Ticks() const { return _ticks; }
    // 36 hours gives 1.5 here, while Days() gives 1 and Hours() gives 12.
    double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    // Parts truncate toward zero and carry the sign, as a countdown shows them.
    int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // 26 hours gives 2, with Days() giving 1; -26 hours gives -2 and -1.
    int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }

    // "[-][d.]hh:mm:ss"
    std::string ToString() const;

    TimeSpan operator-() const { return TimeSpan(-_ticks); }
    TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
    TimeSpan& operator+=(TimeSpan o) {
        _ticks += o._ticks;
        return *this;
    }
    TimeSpan& operator-=(TimeSpan o) {
        _ticks -= o._ticks;
        return *this;
    }
    // Compares the ticks and also supplies ==, so 60 seconds equals 1 minute however each was
    // built.
    auto operator<=>(const TimeSpan&) const = default;

  private:
    std::int64_t _ticks = 0;
};

}  // namespace engine
