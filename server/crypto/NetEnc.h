#pragma once
// The game server's message encryption: a fresh AES-128 key per message,
// wrapped with RSA-OAEP (SHA-1, MGF1-SHA-1), followed by the message in
// AES-128 counter mode from the block 00 … 00 01.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Status.h"

namespace vurn {

// All static; main thread only. The keys come from the installed
// ServerSettings; their RSA objects are made on first use and again when the
// settings' key texts change.
class NetEnc {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The RSA block of the server's key, then the body in counter mode.
    static engine::Result<Bytes> encContent(std::span<const std::uint8_t> bytes);
    // A reply's body: its first RSA block (the client key's size) opened with
    // the client's private key, the rest in counter mode under that AES key.
    static engine::Result<Bytes> decContent(std::span<const std::uint8_t> content);
    static engine::Result<Bytes> encString(std::string_view content);
    static engine::Result<std::string> decString(std::span<const std::uint8_t> content);
    static std::string getContentType() { return "application/octet-stream"; }
    // Makes the RSA objects still missing; an error names the setting that is
    // missing or does not parse.
    static engine::Status init();

    // The size in bytes of an RSA block of the server's key (after init).
    static int RequestBlockSize();
};

} // namespace vurn
