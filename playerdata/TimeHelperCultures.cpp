// TimeHelper's lenient parses in the Arabic (Saudi Arabia) and Thai cultures, with their own calendars.
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "playerdata/TimeHelper.h"

namespace vurn {

namespace {

// The culture's date-time forms, from the most to the least detailed date,
// each with and without a time; made once per culture.
class CultureFormats {
public:
    explicit CultureFormats(const char* localeId) {
        const icu::Locale locale(localeId);
        for (auto dateStyle : {icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::DateFormat::kLong,
                               icu::DateFormat::kFull})
            for (auto timeStyle : {icu::DateFormat::kMedium, icu::DateFormat::kShort, icu::DateFormat::kNone}) {
                std::unique_ptr<icu::DateFormat> format(
                    timeStyle == icu::DateFormat::kNone
                        ? icu::DateFormat::createDateInstance(dateStyle, locale)
                        : icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, locale));
                if (!format) continue;
                // A text without a zone keeps its wall time.
                format->setTimeZone(*icu::TimeZone::getGMT());
                // Lenient about the text's form, strict about its fields (no 31 February).
                format->setLenient(true);
                format->setCalendarLenient(false);
                formats.push_back(std::move(format));
            }
    }

    bool Parse(std::string_view text, DateTime& result) const {
        const icu::UnicodeString unicode =
            icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
        if (unicode.isBogus() || unicode.length() == 0) return false;
        for (const auto& format : formats) {
            icu::ParsePosition position(0);
            const UDate millis = format->parse(unicode, position);
            if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) continue;
            const double ticks = std::floor(millis) * 10000.0 + static_cast<double>(DateTime::UnixEpochSeconds) *
                                                                  static_cast<double>(DateTime::TicksPerSecond);
            if (!(ticks > 0) || ticks > static_cast<double>(DateTime::MaxTicks)) continue;
            result = DateTime(static_cast<std::int64_t>(ticks), DateTimeKind::Unspecified);
            return true;
        }
        return false;
    }

private:
    std::vector<std::unique_ptr<icu::DateFormat>> formats;
};

} // namespace

bool TimeHelper::TryParseInCulture(const char* culture, std::string_view text, DateTime& result) {
    static const CultureFormats arabic("ar_SA");
    static const CultureFormats thai("th_TH");
    if (!culture) return false;
    if (std::strcmp(culture, "ar-SA") == 0) return arabic.Parse(text, result);
    if (std::strcmp(culture, "th-TH") == 0) return thai.Parse(text, result);
    return false;
}

} // namespace vurn
