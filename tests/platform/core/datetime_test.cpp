/*
 * Checks the calendar arithmetic, the station's date and time text in both directions, the test
 * clock and the character-based text helpers. Each row of the first table is run through addDays
 * and back through daysBetween, so one table tests both. The fixed clock is global state: the
 * clock test pins it, moves it by hand and then sets it running free again.
 */
#include "platform/core/datetime.h"

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/text.h"

using namespace pelk::core;

TEST(Dates, AddAndDifferAcrossMonthAndYearEnds) {
    // The rows cover month and year rollover, a step back over February, a thirty-day span across
    // a year end, and the leap rules: 2028 and 2000 have a February 29; 2027 and 1900 do not.
    struct {
        Date from;
        int days;
        Date to;
    } cases[] = {{{2026, 1, 31}, 1, {2026, 2, 1}},  {{2026, 12, 31}, 1, {2027, 1, 1}},
                 {{2028, 2, 28}, 1, {2028, 2, 29}}, {{2027, 2, 28}, 1, {2027, 3, 1}},
                 {{2026, 3, 1}, -1, {2026, 2, 28}}, {{2026, 12, 10}, 30, {2027, 1, 9}},
                 {{2000, 2, 28}, 1, {2000, 2, 29}}, {{1900, 2, 28}, 1, {1900, 3, 1}}};
    for (const auto& c : cases) {
        EXPECT_EQ(addDays(c.from, c.days), c.to) << shortDate(c.from) << " + " << c.days;
        // daysBetween is signed: the row stepping back from March 1 expects -1.
        EXPECT_EQ(daysBetween(c.from, c.to), c.days) << shortDate(c.from);
    }
}

TEST(Dates, StationFormatsAndBack) {
    // Month and day carry no leading zeros in the short date.
    EXPECT_EQ(shortDate({2026, 12, 10}), "12/10/2026");
    EXPECT_EQ(shortDate({2026, 1, 5}), "1/5/2026");
    // A twelve-hour clock: hour 14 is 2 PM, hour 0 is 12 AM and hour 12 is 12 PM; minutes and
    // seconds keep two digits.
    EXPECT_EQ(longTime({14, 5, 9}), "2:05:09 PM");
    EXPECT_EQ(longTime({0, 0, 0}), "12:00:00 AM");
    EXPECT_EQ(longTime({12, 30, 0}), "12:30:00 PM");
    // The medium form pads the hour to two digits and drops the seconds.
    EXPECT_EQ(mediumTime({9, 7, 0}), "09:07 AM");
    EXPECT_EQ(parseDate("12/10/2026"), (Date{2026, 12, 10}));
    EXPECT_EQ(parseDate("2026-12-10"), (Date{2026, 12, 10}));
    // A two-digit year of 26 reads as 2026 and 99 as 1999.
    EXPECT_EQ(parseDate("1/5/26"), (Date{2026, 1, 5}));
    EXPECT_EQ(parseDate("1/5/99"), (Date{1999, 1, 5}));
    EXPECT_EQ(parseTime("2:05:09 PM"), (Time{14, 5, 9}));
    EXPECT_EQ(parseTime("12:00 AM"), (Time{0, 0, 0}));
    EXPECT_EQ(parseTime("14:05"), (Time{14, 5, 0}));
    // Refused: a day past the month's end, month 13, no year, letters and a five-digit year.
    for (const char* bad : {"", "2/30/2026", "13/1/2026", "12/10", "abc", "1/1/20266"})
        EXPECT_FALSE(parseDate(bad)) << bad;
    for (const char* bad : {"", "25:00", "13:00 PM", "2:60", "two"}) EXPECT_FALSE(parseTime(bad)) << bad;
}

TEST(Dates, MinutesAcrossMidnight) {
    DateTime in{{2026, 12, 31}, {22, 15, 40}}, out{{2027, 1, 1}, {6, 5, 10}};
    // Expected 470 even though the seconds make 7 h 49 min 30 s; swapping the arguments flips the
    // sign.
    EXPECT_EQ(minutesBetween(in, out), 470);
    EXPECT_EQ(minutesBetween(out, in), -470);
    // Thursday maps to 5, which fits a numbering where Sunday is 1.
    EXPECT_EQ(weekday({2026, 12, 10}), 5);  // a Thursday
}

TEST(Clock, FixedClockMovesOnlyWhenTold) {
    clock::fix({{2026, 12, 10}, {9, 0, 0}});
    EXPECT_EQ(shortDate(clock::today()), "12/10/2026");
    // 1500 ms shows as 9:00:01 in timeOfDay, but secondsSinceMidnight keeps the half second:
    // 32401.5.
    clock::advanceMs(1500);
    EXPECT_EQ(clock::timeOfDay(), (Time{9, 0, 1}));
    EXPECT_DOUBLE_EQ(clock::secondsSinceMidnight(), 9 * 3600 + 1.5);
    // Fifteen more hours from 9:00:01.5 passes midnight, so the date moves to the 11th.
    clock::advanceMs(15LL * 3600 * 1000);
    EXPECT_EQ(clock::today(), (Date{2026, 12, 11}));
    clock::runFree();
    EXPECT_FALSE(clock::isFixed());
}

TEST(Text, CountsCharactersNotBytes) {
    std::string chinese = "炒饭Rice";
    // Six characters: two three-byte ones and four ASCII letters, ten bytes in all.
    EXPECT_EQ(text::len(chinese), 6u);
    EXPECT_EQ(text::left(chinese, 2), "炒饭");
    EXPECT_EQ(text::right(chinese, 4), "Rice");
    // Positions start at 1: mid from position 2 for 2 characters gives the second and third.
    EXPECT_EQ(text::mid(chinese, 2, 2), "饭R");
    EXPECT_EQ(text::mid("abc", 5), "");
    EXPECT_EQ(text::upper("abc炒"), "ABC炒");
    // instr returns a 1-based character position, and 0 when the text is not found.
    EXPECT_EQ(text::instr("a炒b", "b"), 3u);
    EXPECT_EQ(text::instr("abc", "z"), 0u);
}

// A code point at each edge of the one-, two-, three- and four-byte forms.
TEST(Text, WritesACodePointInUtf8) {
    struct Case {
        char32_t c;
        const char* bytes;
    };
    for (const Case& k : {Case{U'A', "A"}, Case{0x7F, "\x7F"}, Case{0x80, "\xC2\x80"}, Case{0x7FF, "\xDF\xBF"},
                          Case{0x800, "\xE0\xA0\x80"}, Case{U'炒', "炒"}, Case{0xFFFF, "\xEF\xBF\xBF"},
                          Case{0x10000, "\xF0\x90\x80\x80"}, Case{0x1F600, "\xF0\x9F\x98\x80"}})
        EXPECT_EQ(text::utf8(k.c), k.bytes) << static_cast<unsigned>(k.c);
}
