#pragma once
// Shared by the bundle tests: scratch folders and driving operations to the end.

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/bundles/BundleOperation.h"
#include "engine/testing/TestFiles.h"
#include "engine/testing/ZipArchive.h"

namespace bundletest {

namespace fs = std::filesystem;

using engine::testing::Incompressible;
using engine::testing::ReadFile;
using engine::testing::ScratchFolder;
using engine::testing::WriteFile;
using engine::testing::ZipOf;

// Points the persistent-data folder somewhere else for one scope.
class PersistentDataOverride : engine::testing::ScopedEnv {
public:
    explicit PersistentDataOverride(const fs::path& folder) : ScopedEnv("VURN_PERSISTENT_DATA", folder.string()) {}
};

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
