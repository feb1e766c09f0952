#pragma once
// Shared by the bundle tests: scratch folders and driving operations to the end.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/bundles/BundleOperation.h"

namespace bundletest {

namespace fs = std::filesystem;

// A fresh folder named after the running test, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of the same tests from other build folders apart.
        path = fs::path(::testing::TempDir()) / (tag + "_" + info->test_suite_name() + "_" + info->name() + "_" +
                                                 std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

// Points the persistent-data folder somewhere else for one scope.
class PersistentDataOverride {
public:
    explicit PersistentDataOverride(const fs::path& folder) {
        if (const char* old = std::getenv("VURN_PERSISTENT_DATA")) previous = old;
        ::setenv("VURN_PERSISTENT_DATA", folder.c_str(), 1);
    }
    ~PersistentDataOverride() {
        if (previous) ::setenv("VURN_PERSISTENT_DATA", previous->c_str(), 1);
        else ::unsetenv("VURN_PERSISTENT_DATA");
    }

private:
    std::optional<std::string> previous;
};

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes that do not compress, so they appear as they are inside an archive.
inline std::string Incompressible(size_t size, unsigned seed = 7) {
    std::string bytes(size, '\0');
    unsigned state = seed;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>(state >> 16);
    }
    return bytes;
}

// Runs frames (UpdateAll) until the operation is done or the time is up.
// Returns the number of frames run.
inline int RunUntilDone(const engine::BundleOperation& operation, double seconds = 10.0, bool sleep = false) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int frames = 0;
    while (!operation.isDone() && std::chrono::steady_clock::now() < until) {
        engine::BundleOperation::UpdateAll();
        ++frames;
        if (sleep) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
}

} // namespace bundletest
