/*
 * Checks calendar dates and time spans that are both counted in ticks of 100 ns. The tests convert
 * between fields and ticks, do arithmetic over month, year and leap day borders, take differences
 * apart, and parse and print text. Bad input does not throw: out-of-range fields and unreadable
 * text give MinValue, and sums beyond the calendar stop at its ends.
 */
#include <gtest/gtest.h>

#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

TEST(DateTimeTest, FieldsAgreeWithKnownTicks) {
    struct Case {
        int y, mo, d, h, mi, s;
        std::int64_t ticks;
        engine::DayOfWeek dow;
        int dayOfYear;
    };
    // Tick values as the saved form has them (0001-01-01 based, 100 ns).
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, engine::DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, engine::DayOfWeek::Thursday, 1},
        {2000, 2, 29, 12, 30, 15, 630874242150000000, engine::DayOfWeek::Tuesday, 60},
        {2024, 12, 31, 23, 59, 59, 638712863990000000, engine::DayOfWeek::Tuesday, 366},
        {2023, 3, 1, 0, 0, 0, 638132256000000000, engine::DayOfWeek::Wednesday, 60},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000, engine::DayOfWeek::Friday, 365},
    };
    // Each row is checked in both directions, from fields to ticks and from ticks back to fields,
    // so an error that cancels itself out in a round trip still shows.
    for (const Case& c : cases) {
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.DayOfWeek(), c.dow) << c.y << "-" << c.mo << "-" << c.d;
        // Day 60 is 29 February in a leap year (31 + 29) and 1 March in any other (31 + 28 + 1).
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST(DateTimeTest, ArithmeticCrossesMonthYearAndLeapDay) {
    const DateTime t(2023, 12, 31, 23, 0, 0);
    EXPECT_EQ(t.AddHours(1).ToString(), "2024-01-01 00:00:00");
    // 31 days reach 31 January and 29 more reach 29 February, as 2024 is a leap year.
    EXPECT_EQ(t.AddDays(60).ToString(), "2024-02-29 23:00:00");
    EXPECT_EQ(t.AddDays(-365).ToString(), "2022-12-31 23:00:00");
    EXPECT_EQ(t.AddMinutes(90).ToString(), "2024-01-01 00:30:00");
    EXPECT_EQ(t.AddSeconds(-1).ToString(), "2023-12-31 22:59:59");
    // Fractions of a day count: 12 hours after 23:00 is 11:00 on the next day.
    EXPECT_EQ(t.AddDays(0.5).ToString(), "2024-01-01 11:00:00");
    EXPECT_EQ(t.AddTicks(TimeSpan::TicksPerSecond).Second(), 1);
    EXPECT_EQ(t.Date().ToString(), "2023-12-31 00:00:00");
    EXPECT_EQ(t.TimeOfDay().TotalHours(), 23.0);

    // Beyond the calendar the value saturates instead of wrapping.
    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
    // The plain sum would overflow a signed 64-bit integer, so the limit has to be noticed without
    // relying on the wrapped result.
    EXPECT_EQ(DateTime::MaxValue.AddTicks(INT64_MAX), DateTime::MaxValue);
}

TEST(DateTimeTest, DifferenceGivesTotalsAndParts) {
    const DateTime a(2024, 3, 1, 6, 0, 0);
    const DateTime b(2024, 2, 27, 4, 29, 30);
    const TimeSpan d = a - b;
    // From 27 February to 1 March is three days because 2024 has a 29 February; 04:29:30 to
    // 06:00:00 adds 1:30:30.
    EXPECT_EQ(d.Days(), 3);
    EXPECT_EQ(d.Hours(), 1);
    EXPECT_EQ(d.Minutes(), 30);
    EXPECT_EQ(d.Seconds(), 30);
    // The totals cover the whole span, unlike the parts: 5430 is 3600 + 1800 + 30 seconds.
    EXPECT_DOUBLE_EQ(d.TotalSeconds(), 3 * 86400 + 5430);
    EXPECT_DOUBLE_EQ(d.TotalMinutes(), d.TotalSeconds() / 60);
    EXPECT_DOUBLE_EQ(d.TotalHours(), d.TotalSeconds() / 3600);
    EXPECT_DOUBLE_EQ(d.TotalDays(), d.TotalSeconds() / 86400);
    EXPECT_EQ(d.ToString(), "3.01:30:30");

    const TimeSpan n = b - a;
    // In a negative span every part carries the sign, while the text shows it once, in front.
    EXPECT_EQ(n.Days(), -3);
    EXPECT_EQ(n.Hours(), -1);
    EXPECT_EQ(n.ToString(), "-3.01:30:30");
    EXPECT_LT(b, a);
    EXPECT_EQ(b + d, a);
    // Four arguments begin with the days, three with the hours. The text leaves out the day part
    // when it is zero, and 25 hours carry over into one day and one hour.
    EXPECT_EQ(TimeSpan(0, 0, 5, 7).ToString(), "00:05:07");
    EXPECT_EQ(TimeSpan(25, 0, 1).ToString(), "1.01:00:01");  // hours, minutes, seconds
    // Calendar-day difference: the two dates' midnights, not the hours between.
    EXPECT_EQ((DateTime(2024, 1, 2, 0, 5, 0).Date() - DateTime(2024, 1, 1, 23, 55, 0).Date()).Days(), 1);
}

TEST(DateTimeTest, ParseAcceptsBothSeparatorsAndRejectsBadText) {
    const DateTime expected(2025, 7, 4, 9, 8, 7);
    EXPECT_EQ(DateTime::Parse("2025-07-04 09:08:07"), expected);
    EXPECT_EQ(DateTime::Parse("2025-07-04T09:08:07"), expected);
    EXPECT_EQ(DateTime::Parse(expected.ToString()), expected);

    // Besides missing parts and values out of range, these hold characters that a lenient number
    // reader would take: the sign in "+025", the letter in "0a" and the trailing "Z".
    const char* bad[] = {
        "",
        "2025-07-04",
        "2025-07-04 09:08",
        "2025/07/04 09:08:07",
        "2025-13-01 00:00:00",
        "2023-02-29 00:00:00",  // not a leap year
        "2025-07-04 24:00:00",
        "2025-07-04 09:60:00",
        "0000-01-01 00:00:00",
        "2025-07-04 09:08:07Z",
        "2025-0a-04 09:08:07",
        "+025-07-04 09:08:07",
    };
    for (const char* text : bad) {
        // A value of 5 ticks is none of the results a parser would set on failure, so a changed
        // output shows at once.
        DateTime out(5);
        EXPECT_FALSE(DateTime::TryParse(text, out)) << text;
        EXPECT_EQ(out.Ticks(), 5) << "left unchanged: " << text;
        // Parse answers failure with MinValue, which is also a real date; a caller who must tell
        // the two apart needs TryParse.
        EXPECT_EQ(DateTime::Parse(text), DateTime::MinValue) << text;
    }
    EXPECT_TRUE(DateTime::TryParse("2024-02-29 23:59:59").has_value());
}

TEST(DateTimeTest, InvalidFieldsGiveMinValue) {
    // Fields are not carried over: 29 February 2023 does not become 1 March.
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue);
    EXPECT_EQ(DateTime(2023, 1, 1, 25), DateTime::MinValue);
    EXPECT_EQ(DateTime(-5), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime::MinValue.ToString(), "0001-01-01 00:00:00");
}

}  // namespace
