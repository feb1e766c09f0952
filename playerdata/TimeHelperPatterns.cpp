// TimeHelper's exact parse against its table of date-time patterns.
#include <array>
#include <cctype>
#include <vector>

#include "playerdata/TimeHelper.h"

namespace vurn {

namespace {

// The distinct patterns, in the order the table holds them. Day-first
// patterns come before "M/d/yyyy h:mm:ss tt", so 03/04/2020 10:11:12 is 3 April.
constexpr std::array<std::string_view, 57> kPatterns = {
    "d.M.yyyy '\xD0\xB3.' H:mm:ss",  // the Cyrillic letter г
    "d/M/yyyy H:mm:ss",
    "yyyy/M/d tt hh:mm:ss",
    "dd.MM.yyyy H:mm:ss",
    "dd-MM-yyyy HH:mm:ss",
    "dd.MM.yyyy HH:mm:ss",
    "d/M/yyyy h:mm:ss tt",
    "M/d/yyyy h:mm:ss tt",
    "d.M.yyyy H.mm.ss",
    "dd/MM/yyyy HH:mm:ss",
    "yyyy. MM. dd. H:mm:ss",
    "d.M.yyyy HH:mm:ss",
    "yyyy/MM/dd H:mm:ss",
    "yyyy-MM-dd tt h:mm:ss",
    "d-M-yyyy HH:mm:ss",
    "dd.MM.yyyy HH.mm.ss",
    "d.M.yyyy. H:mm:ss",
    "yyyy-MM-dd HH:mm:ss",
    "d.MM.yyyy HH:mm:ss",
    "dd/MM/yyyy h:mm:ss tt",
    "dd/MM/yyyy HH.mm.ss",
    "dd.MM.yy HH:mm:ss",
    "d. MM. yyyy HH:mm:ss",
    "dd.MM.yyyy H:mm.ss",
    "dd/MM/yyyy hh:mm:ss tt",
    "yyyy/MM/dd HH:mm:ss",
    "d.M.yyyy H:mm:ss",
    "dd.M.yyyy HH:mm:ss",
    "yyyy-MM-dd h:mm:ss tt",
    "d/MM/yyyy h:mm:ss tt",
    "d-MMM yy HH:mm:ss",
    "dd.MM.yy '\xC3\xBD.' HH:mm:ss",  // the letter ý
    "dd-MM-yy HH.mm.ss",
    "dd-MM-yy HH:mm:ss",
    "dd-MM-yyyy tt h:mm:ss",
    "yyyy/M/d HH:mm:ss",
    "dd/MM/yy HH:mm:ss",
    "yyyy-MM-dd tt h.mm.ss",
    "d/M/yyyy HH:mm:ss",
    "yyyy/M/d tt h:mm:ss",
    "yyyy-M-d H:mm:ss",
    "yyyy/M/d H:mm:ss",
    "d/MM/yyyy H:mm:ss",
    "d/M/yy h:mm:ss tt",
    "d. M. yyyy HH:mm:ss",
    "dd-MM-yy h.mm.ss tt",
    "d-M-yyyy h:mm:ss tt",
    "dd/MM/yyyy H:mm:ss",
    "d/M/yyyy tt h:mm:ss",
    "dd.MM.yyyy. HH:mm:ss",
    "dd-MM-yyyy H:mm:ss",
    "MM/dd/yyyy h:mm:ss tt",
    "d.M.yyyy. HH:mm:ss",
    "yyyy/MM/dd h:mm:ss tt",
    "d.M.yyyy. HH.mm.ss",
    "dd.MM.yyyy. H:mm:ss",
    "MM/dd/yyyy HH:mm:ss",
};

// In capitals, as StartsWithNoCase requires, and in calendar order, because Match takes index + 1
// as the month number.
constexpr std::array<std::string_view, 12> kMonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

enum class Field { Literal, Day, Month, MonthName, Year2, Year4, Hour12, Hour24, Minute, Second, Designator };

struct Token {
    Field field = Field::Literal;
    int width = 0;             // digits: 1 reads one or two, 2 exactly two, 4 exactly four
    // A view into the pattern's own text, so that text must outlive the token; the entries of
    // kPatterns last for the whole run.
    std::string_view literal;  // for Field::Literal
};

// Splits a pattern into runs of one repeated character. "d/M/yyyy H:mm:ss" becomes Day 1, "/",
// Month 1, "/", Year4, " ", Hour24 1, ":", Minute 2, ":", Second 2.
std::vector<Token> Compile(std::string_view pattern) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Quoted text is matched as it stands, without its quotes, so letters inside are not taken
        // for fields. Each quote in the table must be closed, since the scan resumes just after
        // the closing one.
        if (c == '\'') {
            const std::size_t end = pattern.find('\'', i + 1);
            tokens.push_back({Field::Literal, 0, pattern.substr(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        Token t;
        switch (c) {
        case 'd': t = {Field::Day, static_cast<int>(run), {}}; break;
        // Three or more letters mean a month name, one or two mean digits.
        case 'M': t = run >= 3 ? Token{Field::MonthName, 3, {}} : Token{Field::Month, static_cast<int>(run), {}}; break;
        case 'y': t = run == 2 ? Token{Field::Year2, 2, {}} : Token{Field::Year4, 4, {}}; break;
        case 'h': t = {Field::Hour12, static_cast<int>(run), {}}; break;
        case 'H': t = {Field::Hour24, static_cast<int>(run), {}}; break;
        case 'm': t = {Field::Minute, static_cast<int>(run), {}}; break;
        case 's': t = {Field::Second, static_cast<int>(run), {}}; break;
        case 't': t = {Field::Designator, 2, {}}; break;
        // Anything else must appear literally. A mixed separator such as ". " becomes two tokens,
        // one for each character.
        default: t = {Field::Literal, 0, pattern.substr(i, run)}; break;
        }
        tokens.push_back(t);
        i += run;
    }
    return tokens;
}

// Compiled on the first call and kept, so later parses skip that work. The order of kPatterns is
// preserved, because the first match wins.
const std::vector<std::vector<Token>>& CompiledPatterns() {
    static const std::vector<std::vector<Token>> compiled = [] {
        std::vector<std::vector<Token>> all;
        for (std::string_view pattern : kPatterns) all.push_back(Compile(pattern));
        return all;
    }();
    return compiled;
}

bool ReadDigits(std::string_view text, std::size_t& at, int width, int& out) {
    // Width 1 takes a second digit when there is one, so "d" reads both "3" and "31", while "dd"
    // refuses "3".
    const int maxDigits = width == 1 ? 2 : width;
    const int minDigits = width == 1 ? 1 : width;
    int digits = 0;
    out = 0;
    while (digits < maxDigits && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        out = out * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    return digits >= minDigits;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    // The length check keeps the loop inside the text; it relies on at never passing the end.
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    return true;
}

// Reads the text token by token and gives up at the first that does not fit. The result is written
// only after a full match, so a failed pattern leaves nothing behind for the next one.
bool Match(const std::vector<Token>& tokens, std::string_view text, DateTime& result) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool hasDesignator = false, pm = false, twelveHour = false;
    std::size_t at = 0;
    for (const Token& t : tokens) {
        bool ok = true;
        switch (t.field) {
        case Field::Literal:
            // substr shortens at the end of the text, so a text that stops early compares unequal.
            ok = text.substr(at, t.literal.size()) == t.literal;
            at += ok ? t.literal.size() : 0;
            break;
        case Field::Day: ok = ReadDigits(text, at, t.width, day); break;
        case Field::Month: ok = ReadDigits(text, at, t.width, month); break;
        case Field::MonthName:
            ok = false;
            for (std::size_t m = 0; m < kMonthNames.size() && !ok; ++m)
                if (StartsWithNoCase(text, at, kMonthNames[m])) {
                    month = static_cast<int>(m) + 1;
                    // The names in the table are three letters long; a full name such as "March"
                    // fails at the token that follows.
                    at += 3;
                    ok = true;
                }
            break;
        case Field::Year2:
            ok = ReadDigits(text, at, 2, year);
            // Two-digit years up to 29 belong to the 2000s and the others to the 1900s: 29 is
            // 2029, 30 is 1930.
            year += year <= 29 ? 2000 : 1900;
            break;
        case Field::Year4: ok = ReadDigits(text, at, 4, year); break;
        case Field::Hour12:
            twelveHour = true;
            // Hours 0 and 13 to 23 are refused here, which leaves the text to other patterns.
            ok = ReadDigits(text, at, t.width, hour) && hour >= 1 && hour <= 12;
            break;
        case Field::Hour24: ok = ReadDigits(text, at, t.width, hour); break;
        case Field::Minute: ok = ReadDigits(text, at, 2, minute); break;
        case Field::Second: ok = ReadDigits(text, at, 2, second); break;
        case Field::Designator:
            hasDesignator = true;
            pm = StartsWithNoCase(text, at, "PM");
            ok = pm || StartsWithNoCase(text, at, "AM");
            at += ok ? 2 : 0;
            break;
        }
        if (!ok) return false;
    }
    // Text left over means the pattern does not describe all of it.
    if (at != text.size()) return false;
    // Done after the loop because some patterns put the designator before the hour: "2024-05-01 PM
    // 3:04:05" knows pm first and hour later. 12 AM becomes 0 and 12 PM stays 12.
    if (twelveHour && hasDesignator) hour = hour % 12 + (pm ? 12 : 0);
    const DateTime parsed = DateTime::FromParts(year, month, day, hour, minute, second);
    // Zero ticks marks parts that form no date, unless the text really says midnight of
    // 0001-01-01. This moves the search on: "04/25/2020 10:11:12" fails the day-first patterns,
    // having no month 25, and matches "MM/dd/yyyy HH:mm:ss".
    if (parsed.ticks == 0 && !(year == 1 && month == 1 && day == 1 && hour == 0 && minute == 0 && second == 0))
        return false;
    result = parsed;
    return true;
}

} // namespace

// The span refers to the constant table itself, so it stays valid for the whole run.
std::span<const std::string_view> TimeHelper::datetimePatterns() { return kPatterns; }

bool TimeHelper::TryParseWithPatterns(std::string_view text, DateTime& result) {
    // Where several patterns fit, the table's order decides, so moving an entry can change how an
    // ambiguous date is read.
    for (const std::vector<Token>& tokens : CompiledPatterns())
        if (Match(tokens, text, result)) return true;
    return false;
}

} // namespace vurn
