// Tests of the custom content folder service: the folder, the custom track list and the watcher's events.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "chart/tests/CustomTrackTestSupport.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;

// The tests drive the service by hand: they put files in the folder, call UpdateDataService where
// a running program would do so each frame, and compare the tracks listed. StartHelper makes the
// first scan, so a bundle copied in before it is found by the scan, and one copied in after it has
// to come through the watcher or a rescan.
class CustomAssetLoadingHelperTest : public CustomTrackFolderTest {
protected:
    // A bundle file written at the path, as a player would copy one in.
    void CopyBundleIn(const std::string& fileName) {
        // The title inside the bundle stays "Source" whatever file name it ends up with, which the
        // reread test relies on. A failed ASSERT here leaves only this helper, not the test that
        // called it.
        auto made = CustomAssetLoadingHelper::CreateCustomTrackBundle("Source");
        ASSERT_TRUE(made.Ok());
        // The path is taken before the track info is released, as it is still needed for the move.
        const std::string source = made.value->CustomFile()->FilePath();
        made.value.reset();
        // The last rename puts a finished file under its final name in one step, so it can't be
        // seen there half written. The staging folder may already exist from an earlier call.
        fs::create_directories(folder / "staging");
        fs::rename(source, folder / "staging" / fileName);
        fs::rename(folder / "staging" / fileName, folder / fileName);
    }
    std::vector<std::string> ListedFiles() const {
        std::vector<std::string> names;
        // Names come in list order, so a comparison with an expected list checks the order too. A
        // track without a file shows as "(none)" and so fails the comparison instead of being
        // dereferenced.
        for (auto& track : helper->customTrackList->tracks) {
            auto file = track.CustomFile();
            names.push_back(file ? fs::path(file->FilePath()).filename().string() : "(none)");
        }
        return names;
    }
    // Updates, as frames do, until the list is `expected` or a second has passed.
    bool UpdateUntilListed(const std::vector<std::string>& expected) {
        // 200 rounds of 5 ms make about a second. The update comes before each check, so a change
        // that is already waiting returns true without any sleep.
        for (int i = 0; i < 200; ++i) {
            helper->UpdateDataService();
            if (ListedFiles() == expected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Lets the watcher's events of what was just done arrive, then applies them.
    void SettleWatcher() {
        // When no change is expected there is no listing to poll for, so a fixed wait takes the
        // place of UpdateUntilListed.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        helper->UpdateDataService();
    }
};

TEST_F(CustomAssetLoadingHelperTest, TheDefaultFolderIsMadeWithItsSubFoldersAtTheFirstScan) {
    EXPECT_EQ(folder, fs::path(engine::Application::persistentDataPath()) / "Custom");
    // SetUp removes the folder, so the sub folders found below can only come from starting the
    // service.
    EXPECT_FALSE(fs::exists(folder));
    CustomAssetLoadingHelper& service = StartHelper();
    EXPECT_EQ(CustomAssetLoadingHelper::Instance(), &service);
    EXPECT_EQ(service.Priority(), 0);
    EXPECT_TRUE(fs::is_directory(folder / "AudioClips"));
    EXPECT_TRUE(fs::is_directory(folder / "AlbumArt"));
    ASSERT_NE(service.customTrackList, nullptr);
    const auto& lists = TrackListManager::ExistingInstance()->TrackLists();
    EXPECT_NE(std::find_if(lists.begin(), lists.end(),
                           [&](const auto& list) { return list.Get() == service.customTrackList.get(); }),
              lists.end());
    // TearDown shuts the same helper down once more, so a second shutdown has to be harmless.
    service.ShutDownDataService();
    EXPECT_EQ(CustomAssetLoadingHelper::Instance(), nullptr);
    EXPECT_EQ(service.customTrackList, nullptr);
}

TEST_F(CustomAssetLoadingHelperTest, TheCustomPathOptionNamesTheFolderUnlessItIsTheLastToken) {
    const fs::path given = folder.parent_path() / "Given Custom";
    struct Case {
        std::vector<std::string> args;
        fs::path expected;
    };
    // In the second case nothing follows "custom_path", so there is no value to take and the
    // default folder is used.
    for (const Case& c : {Case{{"vurn", "custom_path", given.string()}, given},
                          Case{{"vurn", "custom_path"}, folder}}) {
        engine::CommandLine::Set(c.args);
        // The path is reset after every change of the command line, as SetUp does, so that the
        // next read follows the new arguments.
        CustomContentFolder::ResetCustomDataPath();
        EXPECT_EQ(fs::path(CustomContentFolder::CUSTOM_DATA_PATH()), c.expected);
    }
    // The test never makes this folder itself; asking for the path has to be enough.
    EXPECT_TRUE(fs::is_directory(given));
    // This folder lies beside the one TearDown removes, so it is removed here.
    fs::remove_all(given);
    engine::CommandLine::Set(std::vector<std::string>{"vurn"});
    CustomContentFolder::ResetCustomDataPath();
}

TEST_F(CustomAssetLoadingHelperTest, FilesCopiedInOrDeletedFollowTheWatcherButAContentChangeReloadsNothing) {
    fs::create_directories(folder);
    CopyBundleIn("First.qvbn");
    StartHelper();
    // No update has run yet: the first scan alone lists the file.
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{"First.qvbn"});

    CopyBundleIn("Second.qvbn");
    EXPECT_TRUE(UpdateUntilListed({"First.qvbn", "Second.qvbn"}));
    auto secondFile = helper->loadedCustomSaveFiles.at(PathOf("Second.qvbn"));

    // Writing the file again is a content change only.
    WriteText(PathOf("Second.qvbn"), ReadText(PathOf("Second.qvbn")));
    SettleWatcher();
    // The same object under the same path shows that the rewrite did not load the bundle again.
    EXPECT_EQ(helper->loadedCustomSaveFiles.at(PathOf("Second.qvbn")), secondFile);

    fs::remove(PathOf("First.qvbn"));
    EXPECT_TRUE(UpdateUntilListed({"Second.qvbn"}));
    // The list of names holds full paths and has to lose its entry along with the track list.
    EXPECT_EQ(helper->loadedCustomSaveFileNames, std::vector<std::string>{PathOf("Second.qvbn")});
}

TEST_F(CustomAssetLoadingHelperTest, ABundleRenamedByTheProgramKeepsItsEntryWhenEverTheEventsArrive) {
    fs::create_directories(folder);
    CopyBundleIn("Song.qvbn");
    StartHelper();
    auto file = helper->loadedCustomSaveFiles.at(PathOf("Song.qvbn"));

    // The events arrive by the next update.
    ASSERT_TRUE(file->Rename("Renamed").Ok());
    // Waiting before the update lets the program's own rename and the watcher's report of it meet
    // in a single update. The entry must move to the new path with the same file object.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    helper->UpdateDataService();
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{"Renamed.qvbn"});
    EXPECT_EQ(helper->loadedCustomSaveFiles.at(PathOf("Renamed.qvbn")), file);
    EXPECT_EQ(helper->loadedCustomSaveFileNames, std::vector<std::string>{PathOf("Renamed.qvbn")});

    // The events arrive later than the update that applied the rename.
    helper->customsFileWatcher->Dispose();
    // With the watcher disposed, no real event can arrive, so the test chooses when the report
    // comes: the first update applies the rename, then the event is handed in with the old path
    // first and the new path second. The second update must not load Later.qvbn again, so one
    // entry is left.
    ASSERT_TRUE(file->Rename("Later").Ok());
    helper->UpdateDataService();
    helper->QVTrackBundle_Renamed({PathOf("Renamed.qvbn"), PathOf("Later.qvbn")});
    helper->UpdateDataService();
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{"Later.qvbn"});
    EXPECT_EQ(helper->loadedCustomSaveFiles.at(PathOf("Later.qvbn")), file);
    EXPECT_EQ(helper->loadedCustomSaveFiles.size(), 1u);
}

TEST_F(CustomAssetLoadingHelperTest, ARenameFromOutsideListsTheNewPathAsANewTrack) {
    fs::create_directories(folder);
    CopyBundleIn("Song.qvbn");
    StartHelper();
    auto before = helper->loadedCustomSaveFiles.at(PathOf("Song.qvbn"));
    // The rename goes past the file object, so unlike Rename it is taken as one file gone and
    // another one new, with a new object.
    fs::rename(PathOf("Song.qvbn"), PathOf("Moved.qvbn"));
    EXPECT_TRUE(UpdateUntilListed({"Moved.qvbn"}));
    EXPECT_NE(helper->loadedCustomSaveFiles.at(PathOf("Moved.qvbn")), before);
    EXPECT_EQ(helper->loadedCustomSaveFiles.count(PathOf("Song.qvbn")), 0u);
}

TEST_F(CustomAssetLoadingHelperTest, APathCreatedTwiceLoadsOnceAndAWatcherErrorRescansOnce) {
    StartHelper();
    // From here on the only events are the ones the test hands in.
    helper->customsFileWatcher->Dispose();
    CopyBundleIn("Song.qvbn");
    const engine::FileSystemEventArgs created{engine::WatcherChangeTypes::Created, PathOf("Song.qvbn"), "Song.qvbn"};
    // Both events wait for the same update, which must list the path once.
    helper->QVTrackBundle_Changed(created);
    helper->QVTrackBundle_Changed(created);
    helper->UpdateDataService();
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{"Song.qvbn"});

    // Files the watcher missed: only a rescan finds them, and it runs once.
    CopyBundleIn("Missed.qvbn");
    fs::remove(PathOf("Song.qvbn"));
    // An update without events does not look at the folder: Song.qvbn stays listed though it is
    // deleted, and Missed.qvbn stays unknown.
    helper->UpdateDataService();
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{"Song.qvbn"});
    helper->QVTrackBundle_Error("overflow");
    helper->UpdateDataService();
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{"Missed.qvbn"});
    // Back at zero, the request is used up and later updates do not scan again.
    EXPECT_EQ(helper->requireFullRefresh.load(), 0);
}

TEST_F(CustomAssetLoadingHelperTest, ChangesAreAutosavedAtTheNextUpdateAndARereadReloadsTheTrack) {
    fs::create_directories(folder);
    CopyBundleIn("Song.qvbn");
    StartHelper();
    auto file = helper->loadedCustomSaveFiles.at(PathOf("Song.qvbn"));
    // This refers to an entry inside the track list and is used to the end of the test, so the
    // updates in between must leave the list as it is.
    TrackInfoAssetReference& track = helper->customTrackList->tracks.at(0);
    ASSERT_NE(track.asset(), nullptr);
    const std::string written = ReadText(file->FilePath());

    track.asset()->title = "Edited";
    // Handing the edited object back is what gives the file the change; the line above only alters
    // the object.
    file->TrackInfo(track.asset());
    helper->UpdateDataService();
    EXPECT_NE(ReadText(file->AutoSaveFilePath()).find("Edited"), std::string::npos);
    EXPECT_EQ(ReadText(file->FilePath()), written);

    // Read again from disk, the track loads afresh.
    file->ReadFromDisk();
    // The track drops its loaded object and loads again when asset() is next called. The title is
    // then "Source" again, because the bundle file is read and not the autosave that holds
    // "Edited".
    EXPECT_EQ(track.assetLoadState(), AssetReference<>::AssetLoadState::None);
    ASSERT_NE(track.asset(), nullptr);
    EXPECT_EQ(track.asset()->title, "Source");
}

} // namespace
} // namespace vurn
