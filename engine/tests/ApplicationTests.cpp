// Tests of the application's folders and platform facts.
#include "engine/application/Application.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/testing/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;

using engine::testing::ScopedEnv;

TEST(Application, PersistentDataFolderFollowsTheEnvironmentAndIsCreated) {
    const fs::path root = fs::path(::testing::TempDir()) / ("application_paths_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so a folder found below
    // was made by this test.
    fs::remove_all(root);

    {
        ScopedEnv overridden("VURN_PERSISTENT_DATA", (root / "override").c_str());
        // Asking for the path is what creates the folder, so this call has to come before the
        // directory check.
        EXPECT_EQ(Application::persistentDataPath(), (root / "override").string());
        EXPECT_TRUE(fs::is_directory(root / "override"));
    }
    {
        // The variable must be removed, not just left alone: it wins over XDG_DATA_HOME, and the
        // test process may have been started with it set.
        ScopedEnv none("VURN_PERSISTENT_DATA", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").c_str());
        EXPECT_EQ(Application::persistentDataPath(), (root / "xdg" / "vurn").string());
    }
    {
        ScopedEnv none("VURN_PERSISTENT_DATA", nullptr);
        // A relative XDG_DATA_HOME is skipped, so the path is built from HOME with .local/share.
        // Each ScopedEnv puts the old value back when the block ends.
        ScopedEnv relative("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", (root / "home").c_str());
        EXPECT_EQ(Application::persistentDataPath(), (root / "home" / ".local" / "share" / "vurn").string());
    }
    fs::remove_all(root);
}

TEST(Application, PlatformFactsAndClipboard) {
    {
        ScopedEnv streaming("VURN_STREAMING_ASSETS", "/some/bundles");
        EXPECT_EQ(Application::streamingAssetsPath(), "/some/bundles");
    }
    {
        ScopedEnv none("VURN_STREAMING_ASSETS", nullptr);
        // The default depends on where the program runs, so only its presence is checked.
        EXPECT_FALSE(Application::streamingAssetsPath().empty());
    }
    EXPECT_EQ(Application::platformName(), "Linux");
    EXPECT_FALSE(Application::version().empty());
    EXPECT_FALSE(Application::deviceModel().empty());
    EXPECT_FALSE(Application::GetCommandLineArgs().empty());

    // Replaces the copy buffer's text and does not restore it.
    Application::SetSystemCopyBuffer("copied text");
    EXPECT_EQ(Application::systemCopyBuffer(), "copied text");
}

} // namespace
