// TimeHelper: the request time, the steps of the date parse, the lenient parse, durations and epoch helpers.
#include "playerdata/TimeHelper.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <locale>

#include "engine/ProcessInstance.h"
#include "playerdata/PlayerServiceSeams.h"

namespace vurn {

namespace {

// A cursor over the text of the lenient parse.
struct Reader {
    std::string_view text;
    // Stays at or below text.size(), which keeps the subtraction in TakeWord from wrapping.
    std::size_t at = 0;

    bool Done() const { return at >= text.size(); }
    // The '\0' at the end lets callers compare the next character without a bounds check of their
    // own.
    char Peek() const { return Done() ? '\0' : text[at]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at;
        return true;
    }
    // Between min and max digits.
    bool Number(int minDigits, int maxDigits, int& out) {
        // On too few digits the ones read stay consumed and out is still written, so callers give
        // up on false. With at most four digits, value cannot overflow.
        int digits = 0;
        int value = 0;
        while (digits < maxDigits && !Done() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        out = value;
        return digits >= minDigits;
    }
    void SkipBlanks() {
        while (Peek() == ' ') ++at;
    }
    // Only the text is upper-cased, so word must be given in capitals. A mismatch leaves the
    // position where it was.
    bool TakeWord(std::string_view word) {
        if (text.size() - at < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
        at += word.size();
        return true;
    }
};

// Fields a text leaves out stay zero, so a date alone means midnight.
struct Parts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
};

// The length of the first number picks the form: "2024-05-01" starts with four digits and is year
// first, "5/1/2024" starts with one and is month first. Ranges are left to DateTime::FromParts.
bool ReadDate(Reader& r, Parts& p) {
    const std::size_t start = r.at;
    int first = 0;
    if (!r.Number(1, 4, first)) return false;
    if (r.at - start == 4) {  // year first: yyyy-M-d or yyyy/M/d
        p.year = first;
        const char separator = r.Peek();
        if (separator != '-' && separator != '/') return false;
        ++r.at;
        // The second separator must repeat the first, so "2024-05/01" is refused.
        if (!r.Number(1, 2, p.month) || !r.Take(separator) || !r.Number(1, 2, p.day)) return false;
        return true;
    }
    if (r.at - start > 2) return false;
    p.month = first;  // the invariant M/d/yyyy
    return r.Take('/') && r.Number(1, 2, p.day) && r.Take('/') && r.Number(4, 4, p.year);
}

bool ReadTime(Reader& r, Parts& p) {
    if (!r.Number(1, 2, p.hour) || !r.Take(':') || !r.Number(2, 2, p.minute)) return false;
    if (r.Take(':')) {
        if (!r.Number(2, 2, p.second)) return false;
        if (r.Take('.')) {
            std::int64_t scale = DateTime::TicksPerSecond;
            int digits = 0;
            while (!r.Done() && r.Peek() >= '0' && r.Peek() <= '9') {
                // Each digit is worth a tenth of the one before: ".123" gives 1,000,000 + 200,000
                // + 30,000 ticks. From the eighth digit on scale is 0, so further digits are
                // consumed without effect.
                scale /= 10;
                p.fractionTicks += (r.Peek() - '0') * scale;
                ++r.at;
                ++digits;
            }
            if (digits == 0) return false;
        }
    }
    const std::size_t beforeDesignator = r.at;
    r.SkipBlanks();
    const bool pm = r.TakeWord("PM");
    if (pm || r.TakeWord("AM")) {
        if (p.hour < 1 || p.hour > 12) return false;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12 and
        // 3 PM is 15.
        p.hour = p.hour % 12 + (pm ? 12 : 0);
    } else {
        // Blanks skipped in search of AM or PM are handed back; ReadZone skips them itself, as in
        // "08:30 +02:00".
        r.at = beforeDesignator;
    }
    return true;
}

// "Z", "+hh", "+hh:mm" or "+hhmm"; the offset in seconds east of UTC.
bool ReadZone(Reader& r, bool& hasZone, int& offsetSeconds) {
    hasZone = false;
    offsetSeconds = 0;
    r.SkipBlanks();
    // Nothing after the time is valid too; hasZone stays false and the caller keeps the wall time.
    if (r.Done()) return true;
    if (r.Take('Z') || r.Take('z')) {
        hasZone = true;
        return true;
    }
    const char sign = r.Peek();
    if (sign != '+' && sign != '-') return false;
    ++r.at;
    int hours = 0, minutes = 0;
    if (!r.Number(2, 2, hours)) return false;
    if (r.Take(':')) {
        if (!r.Number(2, 2, minutes)) return false;
    } else if (!r.Done()) {
        if (!r.Number(2, 2, minutes)) return false;
    }
    if (hours > 14 || minutes > 59) return false;
    hasZone = true;
    // The sign covers the minutes as well: "-03:30" gives -(10800 + 1800) = -12600.
    offsetSeconds = (sign == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace

void TimeHelper::MakesureCultureInfo() {
    // The C++ and C conventions are this program's culture: invariant numbers,
    // the Gregorian calendar of DateTime.
    std::locale::global(std::locale::classic());
    // This call covers the C functions used here, such as snprintf and toupper; the line above
    // sets the default of C++ streams made later.
    std::setlocale(LC_ALL, "C");
}

std::string TimeHelper::FormatUtcTimeString(const DateTime& time) {
    // The conversion comes first because the text ends in a literal "Z", whatever kind of time was
    // passed in.
    const DateTime utc = time.ToUniversalTime();
    int year, month, day, hour, minute, second;
    utc.ToParts(year, month, day, hour, minute, second);
    // 10,000 ticks make a millisecond; the division cuts off the rest, so 1,239,999 ticks print as
    // 123.
    const int millis = static_cast<int>((utc.ticks % DateTime::TicksPerSecond) / 10000);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", year, month, day, hour, minute, second,
                  millis);
    return text;
}

std::string TimeHelper::GetCurrentUTCTimeString() {
    return FormatUtcTimeString(engine::ProcessInstance<ITamperResistantClock>::GetOrBase().TamperResistantLocalNow());
}

// Writes result only on success, and the whole trimmed text must be used up; trailing characters
// make it fail.
bool TimeHelper::TryParseLenient(std::string_view text, DateTime& result) {
    Reader r{Trim(text)};
    if (r.text.empty()) return false;
    Parts p;
    if (!ReadDate(r, p)) return false;
    bool hasZone = false;
    int offsetSeconds = 0;
    if (!r.Done()) {
        const char separator = r.Peek();
        if (separator != 'T' && separator != ' ' && separator != '|') return false;
        ++r.at;
        r.SkipBlanks();
        if (!ReadTime(r, p) || !ReadZone(r, hasZone, offsetSeconds) || !r.Done()) return false;
    }
    const DateTime wall = DateTime::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second);
    // Zero ticks stands for parts that form no date, but it is also the true value of 0001-01-01,
    // so that date alone may pass with it.
    if (wall.ticks == 0 && !(p.year == 1 && p.month == 1 && p.day == 1)) return false;
    std::int64_t ticks = wall.ticks + p.fractionTicks;
    if (!hasZone) {
        result = DateTime(ticks, DateTimeKind::Unspecified);
        return true;
    }
    // Local time is UTC plus the offset, so the offset is taken away: 10:00+02:00 becomes 08:00
    // UTC. Near either end of the calendar this can leave the valid range, hence the check below.
    ticks -= static_cast<std::int64_t>(offsetSeconds) * DateTime::TicksPerSecond;
    if (ticks < 0 || ticks > DateTime::MaxTicks) return false;
    result = DateTime(ticks, DateTimeKind::Utc);
    return true;
}

DateTime TimeHelper::ParseToDateTime(std::string_view text) {
    if (text.empty()) return DateTime();
    // The dot replacement below changes this copy for good, so the later steps also read the
    // changed text: "2024-05-01|08.30.05" becomes "2024-05-01|08:30:05".
    std::string replaced(text);
    if (replaced.find('|') != std::string::npos) {
        // Such texts write their times with dots between the fields.
        std::replace(replaced.begin(), replaced.end(), '.', ':');
        DateTime parsed;
        if (TryParseLenient(replaced, parsed)) return parsed;
    }
    DateTime lenient, table;
    // A parse that yields zero ticks counts as no result, since zero is what this method returns
    // for unreadable text.
    const bool hasLenient = TryParseLenient(replaced, lenient) && lenient.ticks != 0;
    const bool hasTable = TryParseWithPatterns(replaced, table) && table.ticks != 0;
    if (!hasLenient && !hasTable) {
        DateTime cultural;
        if (TryParseInCulture("ar-SA", replaced, cultural)) return cultural;
        if (TryParseInCulture("th-TH", replaced, cultural)) return cultural;
        return DateTime();
    }
    if (!hasTable) return lenient;
    if (!hasLenient) return table;
    // The two parses can disagree on day and month, and the earlier date wins. "05/01/2024
    // 10:11:12" is 1 May to the lenient parse and 5 January to the table, so 5 January is
    // returned. On a tie the lenient result is kept.
    return table < lenient ? table : lenient;
}

std::string TimeHelper::AddZero(int value) {
    if (value >= 0 && value <= 9) return "0" + std::to_string(value);
    return std::to_string(value);
}

std::string TimeHelper::FormatTime(std::int64_t seconds) {
    // Only minutes and seconds wrap: 90061 seconds give "25 : 01 : 01".
    const auto hours = static_cast<int>(seconds / 3600);
    const auto minutes = static_cast<int>((seconds / 60) % 60);
    const auto secs = static_cast<int>(seconds % 60);
    return AddZero(hours) + " : " + AddZero(minutes) + " : " + AddZero(secs);
}

std::int64_t TimeHelper::Get1970ToNowSeconds() {
    return (DateTime::UtcNow().ticks - 621355968000000000LL) / 10000000;
}

std::int64_t TimeHelper::Get1970ToNowMilliseconds() {
    return (DateTime::UtcNow().ticks - 621355968000000000LL) / 10000;
}

DateTime TimeHelper::GetNow() { return DateTime::LocalNow(); }

// Counts from 1970 in local wall time, so the three getters below differ from the Get1970ToNow
// pair by the device's UTC offset.
TimeSpan TimeHelper::timeDistance() { return DateTime::LocalNow() - DateTime::FromParts(1970, 1, 1); }

int TimeHelper::GetTime_Hour() {
    // The total of whole hours since 1970, not the hour of the day.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(timeDistance()).count());
}

std::int64_t TimeHelper::GetTime_Sec() {
    return std::chrono::duration_cast<std::chrono::seconds>(timeDistance()).count();
}

int TimeHelper::GetTime_Day() {
    return static_cast<int>(timeDistance().count() / (86400LL * DateTime::TicksPerSecond));
}

} // namespace vurn
