#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/TimeSpan.h"

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A wall-clock moment in 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian), the form
// saved values use. Local time: no time zone is stored.
class DateTime {
  public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    static const DateTime MinValue;
    static const DateTime MaxValue;

    constexpr DateTime() = default;
    // Ticks outside [MinTicks, MaxTicks] are clamped.
    explicit DateTime(std::int64_t ticks);
    // Fields out of range give MinValue (checked with IsValid first when they come from outside).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    std::int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    // Results beyond the representable range are clamped to MinValue / MaxValue.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
    // "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS".
    static std::optional<DateTime> TryParse(std::string_view text);
    static bool TryParse(std::string_view text, DateTime& out);
    // MinValue when the text is not a valid date and time.
    static DateTime Parse(std::string_view text);

    TimeSpan operator-(const DateTime& o) const { return TimeSpan(_ticks - o._ticks); }
    DateTime operator+(TimeSpan s) const { return AddTicks(s.Ticks()); }
    DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks()); }
    auto operator<=>(const DateTime&) const = default;

  private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;

    std::int64_t _ticks = 0;
};

}  // namespace engine
