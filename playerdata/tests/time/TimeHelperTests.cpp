// Tests of the time texts: durations, the request time and the date parse with its pattern table and cultures.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/ProcessInstance.h"
#include "playerdata/PlayerServiceSeams.h"
#include "playerdata/TimeHelper.h"

namespace vurn {
namespace {

// The tests compare texts with instants built by At, and tables of cases carry a reason that is
// printed when a case fails. Parsing is checked from the outside through ParseToDateTime and then
// in its parts, the culture fallbacks and the pattern table, so a failure shows which stage
// changed. A result of zero ticks stands for a text that could not be read.
DateTime At(int year, int month, int day, int hour, int minute, int second, int millis = 0,
            DateTimeKind kind = DateTimeKind::Unspecified) {
    const DateTime whole = DateTime::FromParts(year, month, day, hour, minute, second, kind);
    // FromParts takes whole seconds only, so milliseconds are added as ticks of 100 ns: 10 ms
    // become 100000 ticks.
    return DateTime(whole.ticks + millis * 10000LL, kind);
}

TEST(TimeHelperTest, DurationsAndPadding) {
    EXPECT_EQ(TimeHelper::FormatTime(3725), "01 : 02 : 05");
    // Hours do not wrap into days: 90000 seconds are 25 full hours.
    EXPECT_EQ(TimeHelper::FormatTime(90000), "25 : 00 : 00");
    EXPECT_EQ(TimeHelper::FormatTime(0), "00 : 00 : 00");
    EXPECT_EQ(TimeHelper::AddZero(10), "10");
    // Padding applies to single digits from 0 up; a negative number keeps its plain form.
    EXPECT_EQ(TimeHelper::AddZero(-3), "-3");
    EXPECT_EQ(TimeHelper::AddZero(7), "07");
    EXPECT_TRUE(TimeHelper::IsEarlierThan(At(2024, 1, 1, 0, 0, 0), At(2024, 1, 1, 0, 0, 1)));
    // Equal times are not earlier, so the comparison is strict.
    EXPECT_FALSE(TimeHelper::IsEarlierThan(At(2024, 1, 1, 0, 0, 1), At(2024, 1, 1, 0, 0, 1)));
}

TEST(TimeHelperTest, TheRequestTimeComesFromTheTamperResistantClockInUtc) {
    struct FixedClock : ITamperResistantClock {
        // The value is already marked as UTC, so the expected text does not depend on the time
        // zone of the machine. The 10 milliseconds check the padding to three digits.
        DateTime TamperResistantLocalNow() override { return At(2024, 3, 5, 7, 8, 9, 10, DateTimeKind::Utc); }
    };
    auto clock = std::make_shared<FixedClock>();
    engine::ProcessInstance<ITamperResistantClock>::Install(clock);
    EXPECT_EQ(TimeHelper::GetCurrentUTCTimeString(), "2024-03-05T07:08:09.010Z");
    // The installed clock is shared by the whole process and has to go before other tests run.
    // EXPECT lets the test continue after a mismatch, so this line is reached either way.
    engine::ProcessInstance<ITamperResistantClock>::Clear();
}

TEST(TimeHelperTest, ParseToDateTime) {
    struct Case {
        const char* text;
        DateTime expected;
        const char* why;
    };
    // When the lenient parse and the pattern table both read a text, the earlier result wins. For
    // 01/02/2024 the lenient parse reads 2 January and the table 1 February, so 2 January is
    // returned; for 02/01/2024 the roles swap and the answer is the same day. The kind matters
    // too: texts with a zone come back as UTC, the others as Unspecified.
    const Case cases[] = {
        {"", DateTime(), "empty"},
        {"not a date", DateTime(), "unreadable"},
        {"31.02.2024 10:11:12", DateTime(), "no such day"},
        {"15.03.2024 10:11:12", At(2024, 3, 15, 10, 11, 12), "only the pattern table reads it"},
        {"2024-05-01T08:30:05.123Z", At(2024, 5, 1, 8, 30, 5, 123, DateTimeKind::Utc), "only the lenient parse"},
        {"2024-05-01T10:30:05+02:00", At(2024, 5, 1, 8, 30, 5, 0, DateTimeKind::Utc), "an offset is converted"},
        {"2024-05-01", At(2024, 5, 1, 0, 0, 0), "a date alone"},
        {"2024-05-01 08:30:05", At(2024, 5, 1, 8, 30, 5), "both read the same instant"},
        {"01/02/2024 10:00:00", At(2024, 1, 2, 10, 0, 0), "both read it, the lenient one earlier"},
        {"02/01/2024 10:00:00", At(2024, 1, 2, 10, 0, 0), "both read it, the table's earlier"},
        {"2024-05-01|08.30.05", At(2024, 5, 1, 8, 30, 5), "a \"|\" text's dotted time"},
        {"15 \xE0\xB8\xA1\xE0\xB8\xB5.\xE0\xB8\x84. 2567 10:11:12", At(2024, 3, 15, 10, 11, 12),
         "a Buddhist date only th-TH reads, 543 years earlier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const DateTime parsed = TimeHelper::ParseToDateTime(c.text);
        EXPECT_EQ(parsed.ticks, c.expected.ticks) << c.text;
        if (c.expected.ticks != 0) {
            // The kind is checked only for texts that were read; for a failed one the zero ticks
            // are the whole answer.
            EXPECT_EQ(parsed.kind, c.expected.kind) << c.text;
        }
    }
}

TEST(TimeHelperTest, TheCultureFallbacksReadTheirOwnCalendars) {
    // 5 Ramadan 1445 AH, 10:11:12 in the morning, with Arabic-Indic digits.
    const char* hijri = "\xD9\xA5 \xD8\xB1\xD9\x85\xD8\xB6\xD8\xA7\xD9\x86 \xD9\xA1\xD9\xA4\xD9\xA4\xD9\xA5 "
                        "\xD9\x87\xD9\x80\xD8\x8C \xD9\xA1\xD9\xA0:\xD9\xA1\xD9\xA1:\xD9\xA1\xD9\xA2 \xD8\xB5";
    DateTime parsed;
    // ASSERT stops the test here, since the next check would otherwise read a value that was not
    // parsed.
    ASSERT_TRUE(TimeHelper::TryParseInCulture("ar-SA", hijri, parsed));
    EXPECT_EQ(parsed.ticks, At(2024, 3, 15, 10, 11, 12).ticks);
    // The same text through the public parse shows that it gets as far as the Arabic culture by
    // itself.
    EXPECT_EQ(TimeHelper::ParseToDateTime(hijri).ticks, At(2024, 3, 15, 10, 11, 12).ticks);

    const char* thai = "15 \xE0\xB8\xA1\xE0\xB8\xB5.\xE0\xB8\x84. 2567 10:11:12";
    // A culture reads only its own calendar and month names; it does not pass the text on to
    // another one.
    EXPECT_FALSE(TimeHelper::TryParseInCulture("ar-SA", thai, parsed));
    EXPECT_FALSE(TimeHelper::TryParseInCulture("th-TH", "not a date", parsed));
    EXPECT_FALSE(TimeHelper::TryParseInCulture("fr-FR", thai, parsed));
}

TEST(TimeHelperTest, ThePatternTableAlone) {
    struct Case {
        const char* text;
        DateTime expected;  // zero ticks: no pattern matches
        const char* why;
    };
    // The table is tried in order and the first match wins, so day-first patterns hide month-first
    // ones. 03/04/2020 is therefore 3 April, while 12/31/2024 fails as day first, having no month
    // 31, and goes on to pattern 8. Two-digit years cover 1930 to 2029: 24 gives 2024 and 30 gives
    // 1930.
    const Case cases[] = {
        {"03/04/2020 10:11:12", At(2020, 4, 3, 10, 11, 12), "day first (pattern 2)"},
        {"5.3.2024 \xD0\xB3. 10:11:12", At(2024, 3, 5, 10, 11, 12), "the literal \"\xD0\xB3.\" (pattern 1)"},
        {"05.03.24 \xC3\xBD. 10:11:12", At(2024, 3, 5, 10, 11, 12), "the literal \"\xC3\xBD.\" (pattern 32)"},
        {"2024/3/5 PM 01:02:03", At(2024, 3, 5, 13, 2, 3), "designator before the time (pattern 3)"},
        {"12/31/2024 12:02:03 AM", At(2024, 12, 31, 0, 2, 3), "month first once day first fails (pattern 8)"},
        {"5-Mar 24 10:11:12", At(2024, 3, 5, 10, 11, 12), "month name (pattern 31)"},
        {"05.03.30 10:11:12", At(1930, 3, 5, 10, 11, 12), "two-digit years end at 2029"},
        {"05-03-24 10.11.12", At(2024, 3, 5, 10, 11, 12), "dotted time (pattern 33)"},
        {"2024-05-01T08:30:05Z", DateTime(), "ISO texts are the lenient parse's"},
        {"5.3.2024 10:11", DateTime(), "every pattern needs seconds"},
        {"03/04/2020 10:11:12 ", DateTime(), "the whole text must match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DateTime parsed;
        const bool matched = TimeHelper::TryParseWithPatterns(c.text, parsed);
        // Zero expected ticks double as the mark for no match, so the table needs no separate
        // flag.
        EXPECT_EQ(matched, c.expected.ticks != 0) << c.text;
        if (matched) {
            EXPECT_EQ(parsed.ticks, c.expected.ticks) << c.text;
        }
    }
    const auto patterns = TimeHelper::datetimePatterns();
    EXPECT_EQ(patterns.size(), 57u);
    // A set drops duplicates, so an equal size proves that the patterns differ. A repeated pattern
    // could never match, because its first copy would have been tried before it.
    EXPECT_EQ(std::set<std::string_view>(patterns.begin(), patterns.end()).size(), 57u);
}

} // namespace
} // namespace vurn
