#pragma once
// A 128-bit version hash, its hexadecimal text and the MD5 digest of data.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit version hash, written as 32 hexadecimal digits. All zero bits is the
// invalid hash: what a failed parse gives and what nothing valid hashes to in
// practice.
struct Hash128 {
    std::array<std::uint8_t, 16> bytes{};

    // The hash of `hex` (32 hexadecimal digits, either case); the invalid hash
    // for anything else.
    static Hash128 Parse(std::string_view hex);
    // The MD5 digest of the data: the version hash of a bundle file.
    static Hash128 Compute(const void* data, std::size_t size);
    static Hash128 Compute(std::string_view data) { return Compute(data.data(), data.size()); }

    bool isValid() const;
    // 32 lower-case hexadecimal digits.
    std::string ToString() const;

    friend auto operator<=>(const Hash128&, const Hash128&) = default;
};

// Feeds data piece by piece into the digest Hash128::Compute gives in one go.
class Hash128Builder {
public:
    Hash128Builder();
    ~Hash128Builder();
    Hash128Builder(const Hash128Builder&) = delete;
    Hash128Builder& operator=(const Hash128Builder&) = delete;

    void Append(const void* data, std::size_t size);
    // The digest of everything appended; the builder starts over afterwards.
    Hash128 Finish();

private:
    struct State;
    State* state;
};

} // namespace engine
