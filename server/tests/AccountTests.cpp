// Tests of the account helpers: the stored device id across runs and processes, the owner-only
// storage, and the count of failed platform sign-ins.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/application/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/SceneTest.h"
#include "server/account/DeviceIDManager.h"
#include "server/account/PlatformSocialManager.h"
#include "server/account/SecureStorage.h"

namespace vurn {
namespace {

// Checks that a device id lasts through a run and across processes, and that failed platform
// sign-ins are counted until one succeeds. The device id tests work on static state and stored
// values, so their fixture resets both around each test. One of them starts this same binary again
// as a child, and the variable named here tells the child's test to run. The sign-in test calls
// the manager's callback directly and follows the stored count.
constexpr const char* ChildVariable = "VURN_DEVICE_ID_CHILD";

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)SecureStorage::DeleteKey(DeviceIDManager::KEY_DEVICEID);
        DeviceIDManager::ForgetForTests();
        // With the path empty, a test does not read the computer's own machine id; one that needs
        // an id writes a file of its own.
        DeviceIDManager::machineIdFile.clear();
    }
    void TearDown() override {
        DeviceIDManager::ForgetForTests();
        // The path is static, so a value left by one test would carry over into later tests of the
        // same process.
        DeviceIDManager::machineIdFile = "/etc/machine-id";
    }
    static std::string WriteMachineId(const std::string& text) {
        const std::string path = engine::Application::persistentDataPath() + "/machine-id";
        // The stream is a temporary, so the file is written and closed before the path is
        // returned. A second call overwrites the same file.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(DeviceIdTest, TheIdStaysTheSameForTheRunWhateverTheStorageDoes) {
    const std::string first = DeviceIDManager::GetDeviceID();
    ASSERT_EQ(first.size(), 36u);
    // The stored value is changed and then deleted behind the manager's back; getting `first` both
    // times shows that the id is held in memory after the first call.
    ASSERT_TRUE(SecureStorage::SetString(DeviceIDManager::KEY_DEVICEID, "changed meanwhile"));
    EXPECT_EQ(DeviceIDManager::GetDeviceID(), first);
    ASSERT_TRUE(SecureStorage::DeleteKey(DeviceIDManager::KEY_DEVICEID));
    EXPECT_EQ(DeviceIDManager::GetDeviceID(), first);
    // A new run reads what the storage holds.
    ASSERT_TRUE(SecureStorage::SetString(DeviceIDManager::KEY_DEVICEID, "stored id"));
    DeviceIDManager::ForgetForTests();
    EXPECT_EQ(DeviceIDManager::GetDeviceID(), "stored id");
}

TEST_F(DeviceIdTest, ThePlatformIdentifierIsAnApplicationHashOfTheMachineId) {
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    // The line break imitates the real file, which ends with one.
    DeviceIDManager::machineIdFile = WriteMachineId(machineId + "\n");
    const std::string id = DeviceIDManager::GetDeviceID();
    EXPECT_EQ(id.size(), 36u);
    // The raw machine id must not show through in the id handed out.
    EXPECT_EQ(id.find("0123456789"), std::string::npos);
    EXPECT_EQ(SecureStorage::GetString(DeviceIDManager::KEY_DEVICEID), id);
    // The same machine gives the same id; another machine another one.
    EXPECT_EQ(DeviceIDManager::GetPlatformIdentifier(), id);
    // The path stays the same and only the content changes, so a different result shows that
    // GetPlatformIdentifier reads the file at each call, unlike GetDeviceID, which keeps its
    // answer.
    DeviceIDManager::machineIdFile = WriteMachineId("fedcba9876543210fedcba9876543210");
    EXPECT_NE(DeviceIDManager::GetPlatformIdentifier(), id);
    // A file with nothing but a line break counts as having no machine id.
    DeviceIDManager::machineIdFile = WriteMachineId("\n");
    EXPECT_EQ(DeviceIDManager::GetPlatformIdentifier(), "");
}

TEST_F(DeviceIdTest, ARandomGuidIsStoredOwnerOnlyAndASecondProcessReadsItBack) {
    const std::string id = DeviceIDManager::GetDeviceID();
    ASSERT_EQ(id.size(), 36u);
    // A GUID is written in groups of 8, 4, 4, 4 and 12 digits, which puts the dashes at 8, 13, 18
    // and 23 and makes 36 characters.
    for (std::size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[at], '-') << id;
    EXPECT_NE(DeviceIDManager::NewGuid(), DeviceIDManager::NewGuid());

    struct stat info {};
    ASSERT_EQ(::stat(SecureStorage::FilePath().c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets the owner read and write and nobody else do
    // anything.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // This test binary again, as a new run on the same persistent-data folder.
    std::error_code error;
    // The link leads to the running binary whatever the working directory or the name it was
    // started by.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    ASSERT_FALSE(error);
    // Variables set in front of the command reach only the child. The quotes keep paths with
    // spaces whole, the filter picks the single test below, and error output is merged in so that
    // a failure can show it.
    const std::string command = std::string(ChildVariable) + "=1 VURN_PERSISTENT_DATA='" +
                                engine::Application::persistentDataPath() +
                                "' '" + self + "' --gtest_filter=DeviceIdChild.PrintsTheId 2>&1";
    FILE* child = ::popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child)) output += buffer;
    // A skipped test also exits with 0, so this check alone does not prove the child ran; the
    // search for the printed id does.
    EXPECT_EQ(::pclose(child), 0) << output;
    EXPECT_NE(output.find("device id: " + id + "\n"), std::string::npos) << output;
}

// Run only as the child of the test above.
TEST(DeviceIdChild, PrintsTheId) {
    // In an ordinary run of the whole binary the variable is not set and the test is skipped.
    if (!std::getenv(ChildVariable)) GTEST_SKIP() << "run by DeviceIdTest as a second process";
    DeviceIDManager::machineIdFile.clear();
    std::printf("device id: %s\n", DeviceIDManager::GetDeviceID().c_str());
}

class PlatformSignInTest : public engine::testing::SceneTest {};

TEST_F(PlatformSignInTest, ThreeFailedSignInsInARowDisableTheGameCentreUntilASuccess) {
    // The count lives in the preferences, so one left from earlier would shift the threshold.
    engine::PlayerPrefs::DeleteKey(PlatformSocialManager::KEY_DISABLE_GAMECENTER);
    PlatformSocialManager* social = PlatformSocialManager::Instance();
    ASSERT_NE(social, nullptr);
    social->Connect();
    EXPECT_TRUE(social->isInitialized);

    int announced = 0;
    std::optional<bool> lastAuthed;
    auto token = PlatformSocialManager::OnAuthStateChanged().Subscribe(
        [&](bool authed, std::optional<std::string> uid, std::optional<std::string>, std::optional<std::string>,
            std::optional<std::string>) {
            ++announced;
            lastAuthed = authed;
            if (!authed) {
                EXPECT_FALSE(uid.has_value());
            }
        });
    for (int i = 0; i < 3; ++i) {
        // The check precedes each failure, so sign-in is still enabled at counts 0, 1 and 2, and
        // disabled once the third failure is stored.
        EXPECT_TRUE(social->isGameCenterEnabled()) << i;
        social->OnAuthenticate(false, "no social service");
    }
    EXPECT_FALSE(social->isGameCenterEnabled());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlatformSocialManager::KEY_DISABLE_GAMECENTER), 3);
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(lastAuthed, false);

    // A failed sign-in whose local user has an id still counts as signed in.
    social->localUser = SocialLocalUser{"player-7", "Ada"};
    social->OnAuthenticate(false, "");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlatformSocialManager::KEY_DISABLE_GAMECENTER), 0);
    social->localUser.reset();
    // With no local user this failure counts again, and the success after it must bring the count
    // back to 0.
    social->OnAuthenticate(false, "");
    social->OnAuthenticate(true, "");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlatformSocialManager::KEY_DISABLE_GAMECENTER), 0);
    EXPECT_TRUE(social->isGameCenterEnabled());
    EXPECT_EQ(lastAuthed, true);
    // The callback refers to locals of this test, so it has to be removed before they go out of
    // scope.
    PlatformSocialManager::OnAuthStateChanged().Unsubscribe(token);
}

} // namespace
} // namespace vurn
