#pragma once
// The cryptography the game needs, over OpenSSL, so that no game library sees
// OpenSSL itself: SHA-256, random bytes, base64, AES-128 blocks and RSA keys
// with OAEP (SHA-1, MGF1 with SHA-1) padding.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Status.h"

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

Result<std::array<std::uint8_t, 32>> Sha256(std::string_view data);
// From the system's cryptographic generator.
[[nodiscard]] Status RandomBytes(std::span<std::uint8_t> out);
// White space is skipped; anything else outside the alphabet, or a wrong length, fails.
Result<Bytes> Base64Decode(std::string_view text);
// The standard alphabet with padding, on one line.
std::string Base64Encode(std::span<const std::uint8_t> bytes);

// One AES-128 key encrypting single 16-byte blocks (the keystream of a counter mode).
class Aes128Block {
public:
    static constexpr std::size_t BlockSize = 16;
    static Result<std::unique_ptr<Aes128Block>> Create(std::span<const std::uint8_t> key);
    ~Aes128Block();
    Aes128Block(const Aes128Block&) = delete;
    Aes128Block& operator=(const Aes128Block&) = delete;

    bool Encrypt(std::span<const std::uint8_t, BlockSize> in, std::span<std::uint8_t, BlockSize> out);

private:
    Aes128Block() = default;
    void* context = nullptr;
};

// An RSA key read from DER: a PKCS #1 private key or an X.509 public key.
// An unreadable key fails with BadData, a key of another kind with WrongType.
class RsaKey {
public:
    static Result<std::shared_ptr<const RsaKey>> FromPrivateDer(std::span<const std::uint8_t> der);
    static Result<std::shared_ptr<const RsaKey>> FromPublicDer(std::span<const std::uint8_t> der);
    ~RsaKey();
    RsaKey(const RsaKey&) = delete;
    RsaKey& operator=(const RsaKey&) = delete;

    // The modulus size in bytes: the size of one encrypted block.
    int Size() const;
    Result<Bytes> EncryptOaep(std::span<const std::uint8_t> data) const;
    Result<Bytes> DecryptOaep(std::span<const std::uint8_t> block) const;

private:
    explicit RsaKey(void* key) : key(key) {}
    static Result<std::shared_ptr<const RsaKey>> Adopt(void* key, bool consumedAll);
    void* key = nullptr;
};

} // namespace engine::crypto
