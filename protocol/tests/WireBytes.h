/*
 * Converts between byte vectors and hex text, so tests can state wire bytes readably and compare
 * them as text.
 */
#pragma once
// Byte vectors of the protocol tests written as hex text ("0A 04 67").
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vurn::protocol::testing {

// Collects digits in pairs: `high` holds the first digit, or -1 while none is waiting. For "0A", 0
// waits and A completes 0 * 16 + 10 = 10.
inline std::vector<std::uint8_t> Bytes(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (char c : hex) {
        int digit = c >= '0' && c <= '9' ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        // Spaces and other characters are skipped without ending a pair, so spacing is free.
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return bytes;
}

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (auto b : bytes) {
        // Two digits and the terminator fit.
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", b);
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

} // namespace vurn::protocol::testing
