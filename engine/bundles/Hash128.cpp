// Hash128: parsing, MD5 digests and the hexadecimal text.
#include "engine/bundles/Hash128.h"

#include <openssl/evp.h>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

Hash128 Hash128::Parse(std::string_view hex) {
    Hash128 hash;
    // The length check comes first because the loop reads up to index 31 without further bounds
    // checks.
    if (hex.size() != 32) return {};
    for (size_t i = 0; i < 16; ++i) {
        int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
        // An empty hash is returned instead of `hash`, which may already hold bytes from the
        // digits before the bad one.
        if (high < 0 || low < 0) return {};
        // The first digit of a pair is the high half: "3f" gives 3 * 16 + 15 = 63. ToString writes
        // the halves in the same order, so its text parses back to the same hash.
        hash.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return hash;
}

Hash128 Hash128::Compute(const void* data, std::size_t size) {
    Hash128Builder builder;
    builder.Append(data, size);
    return builder.Finish();
}

bool Hash128::isValid() const {
    for (auto b : bytes)
        if (b != 0) return true;
    return false;
}

std::string Hash128::ToString() const {
    static const char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (size_t i = 0; i < 16; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0xF];
    }
    return text;
}

struct Hash128Builder::State {
    EVP_MD_CTX* context = nullptr;
};

Hash128Builder::Hash128Builder() : state(new State) {
    state->context = EVP_MD_CTX_new();
    if (state->context) EVP_DigestInit_ex(state->context, EVP_md5(), nullptr);
}

Hash128Builder::~Hash128Builder() {
    EVP_MD_CTX_free(state->context);
    delete state;
}

void Hash128Builder::Append(const void* data, std::size_t size) {
    // Empty input is skipped, so a null pointer with size 0, as from an empty string_view, never
    // reaches OpenSSL and leaves the digest as it was.
    if (state->context && size > 0) EVP_DigestUpdate(state->context, data, size);
}

Hash128 Hash128Builder::Finish() {
    Hash128 hash;
    if (!state->context) return hash;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // If the digest cannot be completed, the bytes stay zero and the caller sees the invalid hash.
    if (EVP_DigestFinal_ex(state->context, digest, &length) == 1 && length == 16)
        for (size_t i = 0; i < 16; ++i) hash.bytes[i] = digest[i];
    // A finished OpenSSL context takes no more data until it is initialised again; this is what
    // lets the builder be used for the next digest.
    EVP_DigestInit_ex(state->context, EVP_md5(), nullptr);
    return hash;
}

} // namespace engine
