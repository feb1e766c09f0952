/*
 * Gives save tests a private folder on disk, a save file they can construct directly, and two
 * small registered asset types. A test takes a path from File, hands it to TestSaveFile, and can
 * compare the raw bytes on disk through ReadText. The asset types describe their fields for the
 * engine and are registered by static objects, so a test needs no setup call for them.
 */
#pragma once
// Save file test support: temporary folders, an empty save file and a saveable test asset.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/content/Asset.h"
#include "engine/platform/FileSystem.h"
#include "playerdata/save/AllTypesSaveDataFile.h"

namespace vurn::testing {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "folder";
        // Process id and test name keep parallel runs apart: process 42 in test A.B gets
        // vurn_save_42_A.B. Outside a running test the last part is "folder".
        path = std::filesystem::temp_directory_path() / ("vurn_save_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

inline std::string ReadText(const std::string& path) {
    auto read = engine::FileSystem::ReadAllText(path);
    // A failed read gives this marker, so a missing file compares differently from an empty one.
    return read ? read.value : std::string("<missing>");
}

// A save file with nothing added.
class TestSaveFile final : public AllTypesSaveDataFile {
public:
    explicit TestSaveFile(std::string path, bool create = false) : AllTypesSaveDataFile(std::move(path), create) {}
    int Failures() const { return FailedWrites(); }
};

// Saveable engine objects of the tests.
class SavedThing : public engine::Asset {
public:
    int count = 0;
    std::string label;
    static void DescribeFields(engine::FieldList<SavedThing>& f) {
        f.Base<engine::Asset>();
        f.Add("count", &SavedThing::count);
        f.Add("label", &SavedThing::label);
    }
};
inline const engine::RegisterType<SavedThing, engine::Asset> savedThingType{"vurn::testing::SavedThing"};

class UnlistedThing : public engine::Asset {
public:
    int count = 0;
    static void DescribeFields(engine::FieldList<UnlistedThing>& f) {
        f.Base<engine::Asset>();
        f.Add("count", &UnlistedThing::count);
    }
};
inline const engine::RegisterType<UnlistedThing, engine::Asset> unlistedThingType{"vurn::testing::UnlistedThing"};

} // namespace vurn::testing
