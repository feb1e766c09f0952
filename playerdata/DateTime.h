#pragma once
// Calendar dates and times as 100-nanosecond ticks, with their clock kind and conversions.
#include <chrono>
#include <cstdint>

namespace vurn {

// 100-nanosecond ticks, the unit every stored date and duration is counted in.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time as ticks since 0001-01-01 00:00, with the clock it
// was read from. Local dates hold local wall-clock ticks.
struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10000000;
    static constexpr std::int64_t MaxTicks = 3155378975999999999LL; // 9999-12-31 23:59:59.9999999
    // Seconds from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UnixEpochSeconds = 62135596800LL;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t ticks_, DateTimeKind kind_ = DateTimeKind::Unspecified)
        : ticks(ticks_), kind(kind_) {}

    // Builds a date from calendar fields; fields out of range give the zero date.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    // The device clock.
    static DateTime UtcNow();
    static DateTime LocalNow();

    // Local wall time of this date (a local date unchanged); the offset is the one
    // in force at that instant, so dates across a daylight-saving change keep
    // their wall time.
    DateTime ToLocalTime() const;
    // The UTC instant of this date (a UTC date unchanged); a local date uses the
    // offset in force at its own wall time.
    DateTime ToUniversalTime() const;

    // The signed 64-bit form dates are stored in: low 62 bits ticks; local dates
    // store their UTC ticks with the top bit set, UTC dates set bit 62.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t data);

    void ToParts(int& year, int& month, int& day, int& hour, int& minute, int& second) const;

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend constexpr auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
    friend constexpr TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks - b.ticks); }
    friend constexpr DateTime operator+(const DateTime& a, TimeSpan span) {
        return DateTime(a.ticks + span.count(), a.kind);
    }
};

} // namespace vurn
