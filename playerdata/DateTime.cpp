// DateTime: civil dates, Unix seconds, the current time, local and universal time, and binary form.
#include "playerdata/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>

namespace vurn {

namespace {

// Converts between calendar parts, Unix seconds and a tick count from 0001-01-01 that carries a
// kind: UTC, local or unspecified. The conversions pass through whole seconds, with the system's
// zone rules supplying the local offset, and most results are clamped to the valid tick range. The
// packed form keeps ticks in the low 62 bits and the kind in the top two, where the highest bit
// marks a local time stored as its UTC instant.
constexpr std::uint64_t LocalMask = 0x8000000000000000ULL;
constexpr std::uint64_t KindShift = 62;
constexpr std::int64_t TicksMask = 0x3FFFFFFFFFFFFFFFLL;
constexpr std::int64_t TicksCeiling = 0x4000000000000000LL;
constexpr std::int64_t TicksPerDay = 86400LL * DateTime::TicksPerSecond;

// Division in C++ rounds toward zero, which would put moments before a boundary on the wrong side:
// -1 / 10 is 0, but the floor is -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                        std::chrono::day(static_cast<unsigned>(day))};
    // The chrono count is 0 on 1970-01-01, so the days from year 1 to that date are added.
    return date.time_since_epoch().count() + DateTime::UnixEpochSeconds / 86400;
}

// Seconds east of UTC in force at the given UTC instant. localtime_r reads
// the zone afresh on every call and the clock asks every frame, so the last
// answer is kept for its second and its TZ setting.
std::int64_t OffsetAtUtcSeconds(std::int64_t unixSeconds) {
    // The starting value matches no real second, so the first call on a thread does a lookup.
    // Being per thread, the cache needs no lock.
    thread_local std::int64_t cachedSecond = std::numeric_limits<std::int64_t>::min();
    thread_local std::int64_t cachedOffset = 0;
    thread_local std::string cachedZone;
    const char* zone = std::getenv("TZ");
    // An unset TZ is kept as a single NUL character, which no environment text can contain, so it
    // stays distinct from a TZ set to empty.
    const std::string_view zoneNow = zone ? std::string_view(zone) : std::string_view("\0", 1);
    if (unixSeconds == cachedSecond && zoneNow == cachedZone) return cachedOffset;
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    const std::int64_t offset = localtime_r(&t, &local) ? local.tm_gmtoff : 0;
    cachedSecond = unixSeconds;
    cachedOffset = offset;
    cachedZone.assign(zoneNow);
    return offset;
}

std::int64_t ClampTicks(std::int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

} // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                             std::chrono::day(static_cast<unsigned>(day))};
    // Impossible dates such as 30 February fail ok(), and any part out of range yields the default
    // DateTime instead of rolling over into the next unit.
    if (year < 1 || year > 9999 || !ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return DateTime();
    const std::int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * TicksPerSecond, kind);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds, DateTimeKind kind) {
    return DateTime(ClampTicks((seconds + UnixEpochSeconds) * TicksPerSecond), kind);
}

DateTime DateTime::UtcNow() {
    // The count is added to ticks as it stands, so TimeSpan must count in ticks.
    const auto since = std::chrono::duration_cast<TimeSpan>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(ClampTicks(since.count() + UnixEpochSeconds * TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::LocalNow() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToLocalTime() const {
    // Just a local time is returned as it is; an unspecified one is taken as UTC and shifted.
    if (kind == DateTimeKind::Local) return *this;
    const std::int64_t unixSeconds = FloorDiv(ticks, TicksPerSecond) - UnixEpochSeconds;
    return DateTime(ClampTicks(ticks + OffsetAtUtcSeconds(unixSeconds) * TicksPerSecond), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    // Here an unspecified time is read as local wall time, the reverse of ToLocalTime, so its kind
    // should be settled before converting.
    if (kind == DateTimeKind::Utc) return *this;
    int year, month, day, hour, minute, second;
    ToParts(year, month, day, hour, minute, second);
    std::tm wall{};
    wall.tm_year = year - 1900;
    wall.tm_mon = month - 1;
    wall.tm_mday = day;
    wall.tm_hour = hour;
    wall.tm_min = minute;
    wall.tm_sec = second;
    wall.tm_isdst = -1; // let the zone rules decide for this wall time
    const std::time_t utc = mktime(&wall);
    // When mktime reports failure the ticks stay unshifted and only the kind changes.
    if (utc == static_cast<std::time_t>(-1)) return DateTime(ticks, DateTimeKind::Utc);
    // mktime works in whole seconds, so the part below a second is set aside and added back
    // afterwards.
    const std::int64_t fraction = ticks - FloorDiv(ticks, TicksPerSecond) * TicksPerSecond;
    return DateTime(ClampTicks((static_cast<std::int64_t>(utc) + UnixEpochSeconds) * TicksPerSecond + fraction),
                    DateTimeKind::Utc);
}

std::int64_t DateTime::ToBinary() const {
    if (kind == DateTimeKind::Local) {
        // Storing the instant rather than the wall time lets the value be read back in another
        // zone.
        std::int64_t stored = ToUniversalTime().ticks;
        if (stored < 0) stored += TicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | LocalMask);
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) |
                                     (static_cast<std::uint64_t>(kind) << KindShift));
}

DateTime DateTime::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    if (bits & LocalMask) {
        std::int64_t utcTicks = data & TicksMask;
        // Values in the last day below the ceiling stand for negative ticks: TicksCeiling - 1
        // becomes -1. Such an instant lies just before year 1 in UTC but can be valid local time
        // east of it, so clamping waits until the offset is added.
        if (utcTicks > TicksCeiling - TicksPerDay) utcTicks -= TicksCeiling;
        // The offset of the stored instant itself, not today's: a summer date read
        // in winter keeps its summer wall time.
        return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
    }
    const auto kindBits = static_cast<int>((bits >> KindShift) & 3);
    // Kind bits 2 and 3 have the top bit set and were handled above, so just 0 and 1 arrive here.
    const DateTimeKind kind = kindBits == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
    return DateTime(ClampTicks(data & TicksMask), kind);
}

void DateTime::ToParts(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
    using namespace std::chrono;
    // Any fraction of a second is dropped. A second of the day of 3725 then splits into 1 hour, 62
    // % 60 = 2 minutes and 5 seconds.
    const std::int64_t totalSeconds = FloorDiv(ticks, TicksPerSecond);
    const std::int64_t days = FloorDiv(totalSeconds, 86400);
    const std::int64_t secondOfDay = totalSeconds - days * 86400;
    const year_month_day ymd{sys_days{std::chrono::days{days - UnixEpochSeconds / 86400}}};
    year = static_cast<int>(ymd.year());
    month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    hour = static_cast<int>(secondOfDay / 3600);
    minute = static_cast<int>(secondOfDay / 60 % 60);
    second = static_cast<int>(secondOfDay % 60);
}

} // namespace vurn
