/*
 * Builds tick counts from whole parts or fractional units and prints them as text. The fractional
 * forms share FromUnits(), which rounds to the nearest tick: 1.5 seconds becomes 15,000,000.
 */
#include "engine/util/TimeSpan.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    const double t = std::round(value * static_cast<double>(ticksPerUnit));
    // Out-of-range lengths saturate instead of overflowing.
    if (!(t < 9.2e18)) return TimeSpan(INT64_MAX);
    // One above the lowest value, so that the result can still be negated.
    if (!(t > -9.2e18)) return TimeSpan(INT64_MIN + 1);
    return TimeSpan(static_cast<std::int64_t>(t));
}

}  // namespace

// Parts need not be normalised: 90 minutes reads back as 1 hour and 30 minutes.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
             seconds * TicksPerSecond) {}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return FromUnits(ms, TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    // The sign is taken once from the ticks and stripped from the parts, so -90 seconds prints as
    // "-00:01:30".
    const bool negative = _ticks < 0;
    const int d = std::abs(Days());
    const int h = std::abs(Hours());
    const int m = std::abs(Minutes());
    const int s = std::abs(Seconds());
    std::string out = negative ? "-" : "";
    if (d != 0) out += fmt::format("{}.", d);
    out += fmt::format("{:02}:{:02}:{:02}", h, m, s);
    return out;
}

}  // namespace engine
