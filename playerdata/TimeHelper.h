#pragma once
// Time texts for the server client and the tour: the request time, date parsing,
// duration texts and the start-up culture fix.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "playerdata/DateTime.h"

namespace vurn {

// All static; main thread only. The current time comes from the
// tamper-resistant clock (ITamperResistantClock) where a caller of this system
// reads it, from the device clock in the helpers nothing here calls.
class TimeHelper {
public:
    // Fixes the process's number and date conventions to the invariant ones
    // with the Gregorian calendar, so later texts read and write alike on
    // every device.
    static void MakesureCultureInfo();

    // Now from the tamper-resistant clock, in UTC: "yyyy-MM-ddTHH:mm:ss.fffZ".
    static std::string GetCurrentUTCTimeString();
    static std::string FormatUtcTimeString(const DateTime& time);

    // Never fails: an unreadable text gives the minimum date (zero ticks). See
    // the steps in the .cpp: the "|" rule, the lenient parse, the pattern
    // table, the Islamic and Buddhist calendar fallbacks.
    static DateTime ParseToDateTime(std::string_view text);

    // The lenient parse: ISO 8601 ("2024-05-01", "2024-05-01T08:30:05.123Z",
    // a blank or "|" in place of "T", an offset "+02:00") and the invariant
    // general forms "M/d/yyyy[ h:mm[:ss][ AM|PM]]" and "yyyy/M/d[ H:mm[:ss]]".
    // A text with "Z" or an offset gives that UTC instant; one without keeps
    // its wall time. False when the text is none of these.
    static bool TryParseLenient(std::string_view text, DateTime& result);
    // The exact parse against datetimePatterns in table order, the first match
    // wins; texts carry no zone, so the wall time is kept.
    static bool TryParseWithPatterns(std::string_view text, DateTime& result);
    // A lenient parse in the culture "ar-SA" (its Islamic calendar) or "th-TH"
    // (its Buddhist calendar), read as UTC.
    static bool TryParseInCulture(const char* culture, std::string_view text, DateTime& result);
    // The distinct patterns of the table, in table order.
    static std::span<const std::string_view> datetimePatterns();

    // "hh : mm : ss"; hours are not wrapped at 24.
    static std::string FormatTime(std::int64_t seconds);
    // 0..9 padded with one "0"; any other value as it is.
    static std::string AddZero(int value);
    static bool IsEarlierThan(const DateTime& time, const DateTime& value) { return time < value; }

    static std::int64_t Get1970ToNowSeconds();
    static std::int64_t Get1970ToNowMilliseconds();
    static DateTime GetNow();
    static TimeSpan timeDistance();
    static int GetTime_Hour();
    static std::int64_t GetTime_Sec();
    static int GetTime_Day();
};

} // namespace vurn
