// Tests of the album art loader: the built-in list, folder scans, watcher events and missing folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/SceneTest.h"
#include "framework/assets/SpriteAssetReference.h"
#include "framework/custom/CustomAlbumArtLoader.h"
#include "framework/custom/CustomContentFolder.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;

// A primary list whose track infos the test loads one by one.
class FakeTrackInfos : public IPrimaryTrackInfos {
public:
    // False makes TryGetTrackInfos fail and leave the caller's vector untouched, which is a
    // different case from a list that exists but is empty.
    bool hasList = true;
    std::vector<TrackInfoView> infos;
    bool TryGetTrackInfos(std::vector<TrackInfoView>& out) override {
        if (!hasList) return false;
        out = infos;
        return true;
    }
};

// "bundle/name" of every reference, in order.
std::vector<std::string> Names(const CustomFileLoader::FileList& files) {
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file->Bundle() + "/" + file->AssetName());
    return names;
}

// Each test starts with an art folder that holds nothing but the empty sub-folder "more".
class AlbumArtLoader : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Both paths are reset before the folder is read from SpriteAssetReference, so the
        // directory wiped below is the one in force after the resets.
        CustomContentFolder::ResetCustomDataPath();
        SpriteAssetReference::ResetExternalRawFilePath();
        folder = SpriteAssetReference::EXTERNAL_RAW_FILE_PATH();
        fs::remove_all(folder);
        fs::create_directories(folder / "more");
    }
    void Write(const fs::path& name) { std::ofstream(folder / name, std::ios::binary) << "x"; }
    // The fixture owns the references through unique_ptr, so the raw pointers handed out stay
    // valid when the vector grows.
    AssetReference<>* Art(const std::string& bundle, const std::string& name) {
        arts.push_back(std::make_unique<AssetReference<>>(bundle, name));
        return arts.back().get();
    }

    fs::path folder;
    std::vector<std::unique_ptr<AssetReference<>>> arts;
    std::shared_ptr<FakeTrackInfos> infos = std::make_shared<FakeTrackInfos>();
};

TEST_F(AlbumArtLoader, TheBuiltInListWaitsForEveryTrackInfoAndKeepsOnlyReleasableTracks) {
    // The first flag is isLoaded and the second decides whether the track may be listed. "Two" is
    // still loading, which holds up the whole list; "Hidden" is loaded but is left out for good.
    infos->infos = {{true, true, Art("art_b", "One")},
                    {false, true, Art("art_b", "Two")},
                    {true, false, Art("art_b", "Hidden")}};
    CustomAlbumArtLoader loader(infos);
    EXPECT_FALSE(loader.LoadInbuiltFileList());
    EXPECT_TRUE(loader.InBuiltFiles.empty()) << "a partial list is not kept";

    infos->infos[1].isLoaded = true;
    EXPECT_TRUE(loader.LoadInbuiltFileList());
    EXPECT_EQ(Names(loader.InBuiltFiles), (std::vector<std::string>{"art_b/One", "art_b/Two"}));

    // Losing the primary list does more than fail the call: the two entries found before are
    // dropped as well.
    infos->hasList = false;
    EXPECT_FALSE(loader.LoadInbuiltFileList());
    EXPECT_TRUE(loader.InBuiltFiles.empty());
    EXPECT_FALSE(CustomAlbumArtLoader().LoadInbuiltFileList()) << "no primary list at all";
}

TEST_F(AlbumArtLoader, EachFrameListsTheFolderAndLaterTheBuiltInArtAndFollowsTheWatchersEvents) {
    Write("Cover.png");
    Write("more/Deep.jpeg");
    Write("Notes.txt");
    Write("Upper.PNG");
    infos->infos = {{false, true, Art("art_b", "Cover")}};
    CustomAlbumArtLoader loader(infos);
    std::vector<std::vector<std::string>> told;
    // The callback already runs inside the registration, with an empty list because no update has
    // scanned the folder yet.
    const int id = loader.RegisterFileChangeCallback([&](const auto& files) { told.push_back(Names(files)); });
    ASSERT_EQ(told.size(), 1u) << "a new listener is told at once";
    EXPECT_TRUE(told[0].empty());

    // Of the four files only Cover.png is taken: Notes.txt has another extension, Upper.PNG fails
    // because the match minds case, and Deep.jpeg lies in a sub-folder. Custom art has an empty
    // bundle, hence "/Cover".
    loader.UpdateDataService();
    EXPECT_FALSE(loader.hasLoadedInbuiltList());
    EXPECT_EQ(told.back(), (std::vector<std::string>{"/Cover"})) << "a sub-folder's art is never read, so not listed";

    infos->infos[0].isLoaded = true;
    loader.UpdateDataService();
    EXPECT_TRUE(loader.hasLoadedInbuiltList());
    EXPECT_EQ(told.back(), (std::vector<std::string>{"/Cover", "art_b/Cover"}));
    const std::size_t calls = told.size();
    loader.UpdateDataService();
    EXPECT_EQ(told.size(), calls) << "nothing changed, nobody told";

    // Deleting a custom file leaves the built-in art of the same name.
    loader.WatcherFile_Changed(CustomFileLoader::WatcherChange::Deleted, (folder / "Cover.png").string());
    // The disk has not changed yet: Cover.png is still there and Renamed.jpg is not, so the
    // expected list comes from the events alone. The rename brings in a file from the unlisted
    // sub-folder, and the change event after it must not add a second entry.
    loader.WatcherFile_Renamed((folder / "more/Deep.jpeg").string(), (folder / "Renamed.jpg").string());
    loader.WatcherFile_Changed(CustomFileLoader::WatcherChange::Changed, (folder / "Renamed.jpg").string());
    loader.UpdateDataService();
    EXPECT_EQ(told.back(), (std::vector<std::string>{"art_b/Cover", "/Renamed"}));

    // A watcher error rescans the folder; every file is listed once.
    fs::remove(folder / "Cover.png");
    // A rescan reads the real folder, so the disk is first brought into line with the earlier
    // events; a Cover.png left in place would be listed again.
    fs::rename(folder / "more/Deep.jpeg", folder / "Renamed.jpg");
    loader.WatcherFile_Changed(CustomFileLoader::WatcherChange::Created, (folder / "Renamed.jpg").string());
    loader.WatcherFile_Error();
    loader.UpdateDataService();
    EXPECT_EQ(told.back(), (std::vector<std::string>{"art_b/Cover", "/Renamed"}));

    loader.UnRegisterFileChangeCallback(id);
    loader.WatcherFile_Error();
    loader.UpdateDataService();
    // The two extra calls are the update after the delete and rename events and the update after
    // the first error. Several events before one update make one call, and the last update finds
    // no listener.
    EXPECT_EQ(told.size(), calls + 2);
}

TEST_F(AlbumArtLoader, AMissingFolderEndsTheScanQuietly) {
    fs::remove_all(folder);
    // This loader has no primary list and no folder, so both sources yield nothing, and the
    // service must still report itself initialised.
    CustomAlbumArtLoader loader;
    loader.UpdateDataService();
    EXPECT_TRUE(loader.AllFiles.empty());
    EXPECT_EQ(loader.Priority(), -10000);
    EXPECT_TRUE(loader.DataServiceInitialized());
}

} // namespace
} // namespace vurn
