/*
 * Turns calendar dates into 100-ns ticks and back with integer arithmetic, and builds the rest on
 * those two conversions. Every tick count passes through a clamp on its way into a DateTime, so
 * the field getters can divide and take remainders without meeting a negative number. Parsing
 * checks the fields before it constructs a value, because the constructor reports bad fields only
 * by yielding the minimum.
 */
#include "engine/util/DateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Days from 0001-01-01 to y-m-d (proleptic Gregorian), by the usual era arithmetic.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end of the counting year.
    y -= m <= 2;
    const std::int64_t era = y / 400;  // y >= 0 here
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March: April is month 1 and gives (153 + 2) / 5 = 31, the length of March. For
    // 0001-01-01 the month is 10, so this is 306 and the final result is 0.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 0000-03-01 is era 0 day 0; 0001-01-01 is 306 days later.
    return era * 146097 + doe - 306;
}

std::int64_t ClampTicks(std::int64_t t) {
    if (t < DateTime::MinTicks) return DateTime::MinTicks;
    if (t > DateTime::MaxTicks) return DateTime::MaxTicks;
    return t;
}

// An overflowed sum has no usable value, so the sign of b decides which end of the range it ran
// past.
std::int64_t AddClamped(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? DateTime::MaxTicks : DateTime::MinTicks;
    return ClampTicks(r);
}

}  // namespace

const DateTime DateTime::MinValue{DateTime::MinTicks};
const DateTime DateTime::MaxValue{DateTime::MaxTicks};

DateTime::DateTime(std::int64_t ticks) : _ticks(ClampTicks(ticks)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // An early return leaves _ticks at its default 0, which equals MinValue.
    if (!IsValid(year, month, day, hour, minute, second)) return;
    _ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // With 0 days in an unknown month, no day number can fit it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

// The inverse of DaysFromCivil. Tick 0 gives z = 306, year 0 of the era, month index 10 and day 1,
// which the last steps turn into 0001-01-01.
DateTime::Civil DateTime::ToCivil() const {
    const std::int64_t z = _ticks / TimeSpan::TicksPerDay + 306;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters only on the final day
    // of an era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the shift in DaysFromCivil: January and February belong to the next calendar year.
    const int y = static_cast<int>(yoe + era * 400) + (m <= 2);
    return Civil{y, m, d};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}
int DateTime::Hour() const {
    return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60);
}
int DateTime::Second() const {
    return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000);
}

// The cast spells out engine:: because inside the class the plain name finds this method. Day 6
// gives 7 % 7 = 0, Sunday.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const Civil c = ToCivil();
    // Counts from 1, so 1 March is day 60 in a common year and 61 in a leap year.
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(_ticks % TimeSpan::TicksPerDay);
}

// The other Add methods and the operators with a TimeSpan end here, so they share its clamping.
DateTime DateTime::AddTicks(std::int64_t ticks) const {
    return DateTime(AddClamped(_ticks, ticks));
}
DateTime DateTime::AddDays(double days) const {
    return AddTicks(TimeSpan::FromDays(days).Ticks());
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(TimeSpan::FromHours(hours).Ticks());
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(TimeSpan::FromMinutes(minutes).Ticks());
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(TimeSpan::FromSeconds(seconds).Ticks());
}

// Fractions of a second are dropped, so parsing the result gives back the moment cut to whole
// seconds.
std::string DateTime::ToString() const {
    const Civil c = ToCivil();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, Hour(), Minute(),
                       Second());
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    // Exactly "YYYY-MM-DD?HH:MM:SS" with '?' a space or 'T'.
    if (text.size() != 19) return std::nullopt;
    // The digit check comes first because from_chars would accept a minus sign. Four digits at
    // most cannot overflow an int.
    auto num = [&](std::size_t pos, std::size_t len, int& out) {
        for (std::size_t i = pos; i < pos + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
        }
        std::from_chars(text.data() + pos, text.data() + pos + len, out);
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!num(0, 4, y) || text[4] != '-' || !num(5, 2, mo) || text[7] != '-' || !num(8, 2, d))
        return std::nullopt;
    if (text[10] != ' ' && text[10] != 'T') return std::nullopt;
    if (!num(11, 2, h) || text[13] != ':' || !num(14, 2, mi) || text[16] != ':' || !num(17, 2, s))
        return std::nullopt;
    // Catches well-formed but impossible dates such as 2023-02-29, which the constructor would
    // turn into MinValue.
    if (!IsValid(y, mo, d, h, mi, s)) return std::nullopt;
    return DateTime(y, mo, d, h, mi, s);
}

// On failure out keeps its old value.
bool DateTime::TryParse(std::string_view text, DateTime& out) {
    const auto r = TryParse(text);
    if (!r) return false;
    out = *r;
    return true;
}

// The text "0001-01-01 00:00:00" also gives MinValue; use TryParse where that must be told apart
// from bad input.
DateTime DateTime::Parse(std::string_view text) {
    return TryParse(text).value_or(MinValue);
}

}  // namespace engine
