#pragma once
// Shared by the fuzz targets: a scratch folder of this process for the files a
// reader needs on disk, and the input as text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

// A fresh folder of this process (removed and made again on each call), also
// used as the persistent-data folder so that nothing reaches the player's own.
inline std::filesystem::path FreshFolder() {
    static const std::filesystem::path folder = [] {
        auto made = std::filesystem::temp_directory_path() / ("vurn_fuzz_" + std::to_string(::getpid()));
        ::setenv("VURN_PERSISTENT_DATA", (made / "persistent").c_str(), 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("vurn_fuzz_" + std::to_string(::getpid())), ignored);
        });
        return made;
    }();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
