#pragma once
// The platform's secure key storage. On this platform: a file of the
// persistent-data folder that only its owner may read or write.
#include <string>

#include "engine/Status.h"

namespace vurn {

// Main thread only. Every call reads or writes the file, so a change by
// another process is seen at once.
class SecureStorage {
public:
    static constexpr const char* FileName = "SecureStorage.json";

    // The file in the persistent-data folder.
    static std::string FilePath();
    // The value under key; empty when it or the file is missing or unreadable.
    static std::string GetString(const std::string& key);
    // Rewrites the file whole (owner read and write only), keeping the other keys.
    [[nodiscard]] static engine::Status SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static engine::Status DeleteKey(const std::string& key);
};

} // namespace vurn
