/*
 * SetUp settles the command line, then the folder path, then the player services and the notice
 * recorder, since each step builds on what came before. The service under test is not started
 * there: a test first puts its files in the folder, if it needs them, and then calls StartHelper.
 * TearDown stops the service before the scene ends and the folder is removed.
 */
#pragma once
// A scene with the player services and an empty custom content folder of its
// own, and a record of the notices shown, for the custom track tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart/custom/CustomAssetLoadingHelper.h"
#include "chart/lists/TrackListManager.h"
#include "engine/application/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/custom/NotificationMessages.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"

namespace vurn {

class RecordedNotices final : public INotificationMessages {
public:
    // Keys pile up over the whole test, while the arguments and seconds are those of the latest
    // notice only.
    void AddTranslatedMessage(const std::string& key, const std::vector<std::string>& args, float seconds) override {
        keys.push_back(key);
        lastArgs = args;
        lastSeconds = seconds;
    }
    std::vector<std::string> keys;
    std::vector<std::string> lastArgs;
    float lastSeconds = 0.0f;
};

class CustomTrackFolderTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A custom_path left by an earlier test would lead to another folder, so this comes before
        // the path is read.
        engine::CommandLine::Set(std::vector<std::string>{"vurn"});
        CustomContentFolder::ResetCustomDataPath();
        folder = CustomContentFolder::CUSTOM_DATA_PATH();
        std::filesystem::remove_all(folder);
        // The types have to be set before the instance is created from them.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        PlayerServiceManager::CurrentGenerationId(0);
        notices = std::make_shared<RecordedNotices>();
        engine::ProcessInstance<INotificationMessages>::Install(notices);
    }
    void TearDown() override {
        // Tests that never called StartHelper have no helper to stop.
        if (helper) helper->ShutDownDataService();
        helper.reset();
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
        std::filesystem::remove_all(folder);
        CustomContentFolder::ResetCustomDataPath();
    }

    // The service started as the player services start it.
    CustomAssetLoadingHelper& StartHelper() {
        helper = std::make_unique<CustomAssetLoadingHelper>();
        // The first scan happens here, so files already in the folder are listed without an
        // update.
        helper->InitDataService();
        return *helper;
    }

    std::string PathOf(const std::string& fileName) const { return (folder / fileName).string(); }
    static std::string ReadText(const std::filesystem::path& path) {
        // Binary mode keeps line endings as they are on disk. A file that can't be opened reads as
        // empty text.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        // An existing file is replaced, and the temporary stream closes at the end of the
        // statement, so the text is in the file on return.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path folder;
    std::shared_ptr<RecordedNotices> notices;
    std::unique_ptr<CustomAssetLoadingHelper> helper;
    engine::testing::LogCapture log;
};

} // namespace vurn
