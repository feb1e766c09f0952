// DeviceIDManager: the stored device id, the hashed machine id and random GUIDs.
#include "server/account/DeviceIDManager.h"

#include <array>
#include <cstdio>
#include <random>
#include <string_view>

#include "engine/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/platform/FileSystem.h"
#include "server/account/SecureStorage.h"

namespace vurn {

namespace {

// Separates this application's ids from any other program's hash of the same machine id.
constexpr std::string_view kIdentifierContext = "Vurn device id v1:";

// Strips blanks at both ends only; blanks inside the text stay. A text of nothing but blanks comes
// back empty, because the first loop has already removed all of it.
std::string Trimmed(std::string text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!text.empty() && isBlank(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    return text.substr(start);
}

// 16 bytes in the 8-4-4-4-12 hexadecimal form.
std::string GuidText(const std::array<unsigned char, 16>& bytes) {
    // 32 hexadecimal digits, 4 hyphens and the terminating zero make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

} // namespace

std::string DeviceIDManager::GetPlatformIdentifier() {
    if (machineIdFile.empty() || !engine::FileSystem::FileExists(machineIdFile)) return {};
    auto text = engine::FileSystem::ReadAllText(machineIdFile);
    if (!text) return {};
    // Trimmed before hashing, so a machine id with and without a trailing newline gives the same
    // device id.
    const std::string machineId = Trimmed(text.value);
    if (machineId.empty()) return {};
    const std::string input = std::string(kIdentifierContext) + machineId;
    const auto digest = engine::crypto::Sha256(input);
    if (!digest) return {};
    std::array<unsigned char, 16> bytes{};
    // A SHA-256 digest has 32 bytes; the first 16 become the id, so the same machine id gives the
    // same text on each run.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = digest.value[i];
    return GuidText(bytes);
}

std::string DeviceIDManager::NewGuid() {
    std::array<unsigned char, 16> bytes{};
    if (!engine::crypto::RandomBytes(bytes)) {
        // The fallback when the engine's generator fails: one draw for each byte, of which the
        // cast keeps the low 8 bits.
        std::random_device device;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
    }
    // The masks replace only the marker bits: AB in byte 6 becomes 4B, and FF in byte 8 becomes
    // BF. The other 122 bits stay random.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4, random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    return GuidText(bytes);
}

std::string DeviceIDManager::GetDeviceID() {
    if (!k_DeviceId.empty()) return k_DeviceId;
    std::string id = SecureStorage::GetString(KEY_DEVICEID);
    if (id.empty()) {
        // The machine's identifier comes first because it can be computed again if the stored id
        // is lost; a random GUID cannot.
        id = GetPlatformIdentifier();
        if (id.empty()) id = NewGuid();
        // A failed store is only logged, and the caller still gets an id.
        if (engine::Status stored = SecureStorage::SetString(KEY_DEVICEID, id); !stored)
            engine::Log::Warning("The device id could not be stored; another one may be made next run: " +
                                 stored.message);
    }
    // Kept even when storing failed, so later calls in this run return the same id without reading
    // the storage again.
    k_DeviceId = id;
    return id;
}

} // namespace vurn
