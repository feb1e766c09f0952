// OfflineRequestStoredForm: the stored queue's bytes and their base64 text.
#include "server/offline/OfflineRequest.h"

#include "engine/crypto/Crypto.h"

namespace vurn {

namespace {

// Packs the offline queue into one base64 text and reads it back. Encode writes the count and then
// length-prefixed fields; Decode walks the same layout with a single read position that the
// helpers advance, and gives up at the first part that does not fit. Writer and reader must change
// together, or queues already stored stop reading.
void PutLength(std::vector<std::uint8_t>& out, std::size_t value) {
    // Lowest byte first: 300 becomes 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The subtraction is unsigned, so the position must not lie beyond the end. That holds because it
// moves only past bytes already checked.
bool TakeLength(const std::vector<std::uint8_t>& in, std::size_t& at, std::uint32_t& value) {
    if (in.size() - at < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    at += 4;
    return true;
}

bool TakeBytes(const std::vector<std::uint8_t>& in, std::size_t& at, std::vector<std::uint8_t>& out) {
    std::uint32_t size = 0;
    // Compared with the bytes left, because adding a huge size to the position could wrap where
    // size_t has 32 bits.
    if (!TakeLength(in, at, size) || in.size() - at < size) return false;
    out.assign(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    return true;
}

} // namespace

std::string OfflineRequestStoredForm::Encode(const OfflineRequestQueue& queue) {
    std::vector<std::uint8_t> bytes;
    PutLength(bytes, queue.size());
    // An entry of type "A" with a single byte takes 4 + 1 + 4 + 1 = 10 bytes, 14 with the count.
    for (const OfflineRequest& entry : queue) {
        PutLength(bytes, entry.type.size());
        bytes.insert(bytes.end(), entry.type.begin(), entry.type.end());
        PutLength(bytes, entry.requestBytes.size());
        bytes.insert(bytes.end(), entry.requestBytes.begin(), entry.requestBytes.end());
    }
    return engine::crypto::Base64Encode(bytes);
}

std::optional<OfflineRequestQueue> OfflineRequestStoredForm::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    auto bytes = engine::crypto::Base64Decode(text);
    if (!bytes) return std::nullopt;
    const std::vector<std::uint8_t>& in = bytes.value;
    std::size_t at = 0;
    std::uint32_t count = 0;
    if (!TakeLength(in, at, count)) return std::nullopt;
    // Each entry takes at least its two lengths: a count beyond that is damage, not a queue.
    if (count > (in.size() - at) / 8) return std::nullopt;
    OfflineRequestQueue queue;
    // The check above bounds this allocation: 20 bytes leave 16 after the count, so at most 2
    // entries are reserved.
    queue.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        OfflineRequest entry;
        std::vector<std::uint8_t> type;
        if (!TakeBytes(in, at, type) || !TakeBytes(in, at, entry.requestBytes)) return std::nullopt;
        entry.type.assign(type.begin(), type.end());
        queue.push_back(std::move(entry));
    }
    // Bytes left over after the last entry make the whole text invalid.
    if (at != in.size()) return std::nullopt;
    return queue;
}

} // namespace vurn
