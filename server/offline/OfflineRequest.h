#pragma once
// One stored progress request and the stored form of the queue: base64 of an
// entry count, then per entry its type name and its bytes, each after its length.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vurn {

struct OfflineRequest {
    // The request message's type name, "FinishGameTrackRequest".
    std::string type;
    // The message in the protocol's encoding, its header with isOnline false.
    std::vector<std::uint8_t> requestBytes;

    friend bool operator==(const OfflineRequest&, const OfflineRequest&) = default;
};

using OfflineRequestQueue = std::vector<OfflineRequest>;

// Lengths and the count are 32-bit little-endian.
struct OfflineRequestStoredForm {
    // An empty queue gives the text of a count of 0, never the empty text.
    static std::string Encode(const OfflineRequestQueue& queue);
    // None for the empty text, text that is not base64, or bytes that do not
    // hold exactly the entries they announce.
    static std::optional<OfflineRequestQueue> Decode(const std::string& text);
};

} // namespace vurn
