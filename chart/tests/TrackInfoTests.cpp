// Tests of track infos: statistics keys and bests, renames, active difficulties and backups.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "chart/TrackInfoAssetReference.h"
#include "core/files/FileUtils.h"
#include "engine/application/Application.h"
#include "engine/content/Json.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/tests/bundles/BundleFixture.h"
#include "framework/custom/CustomContentFolder.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;
using Stats = TrackInfoAssetReference::StatsForTrackInfo;
using Versioned = TrackInfoAssetReference::VersionedIntValueForDifficulty;
using Difficulty = TrackData::DifficultyType;

// A custom track bundle file on disk whose hash follows its text, and which
// announces a changed name or hash the way the real file does.
class TrackFile : public IMultiAssetSaveFile {
public:
    // Saving at once puts a real file on disk, so the path and hash are valid from the start. Save
    // builds its path from the folder and name, so both members have to be set before it runs.
    TrackFile(fs::path folder, std::string name) : folder(std::move(folder)), name(std::move(name)) { Save("{}"); }

    void MarkDirty() override { dirty = true; }
    bool WriteToDiskIfDirty(bool) override {
        if (!dirty) return false;
        // The added space changes the text and with it the hash, so a write gives the file a new
        // identity, just as an edit would. A file that is not dirty is left alone, even when a
        // write is forced.
        Save(text + " ");
        return true;
    }
    std::string FileNameNoExtension() const override { return name; }
    std::string FilePath() const override { return (folder / (name + ".qvbn")).string(); }
    // The mask keeps the hash within 31 bits and so never negative. Its value depends on the
    // standard library, which is why the tests compare with FileHash() and not with a fixed
    // number.
    std::int32_t FileHash() const override { return static_cast<std::int32_t>(std::hash<std::string>()(text) & 0x7fffffff); }
    engine::Result<std::string> Rename(const std::string& newName) override {
        if (refuseRename) return engine::Result<std::string>::Failure(engine::ErrorCode::AccessDenied, "refused");
        const std::string target = FileUtils::GetNextAvailableFileName((folder / (newName + ".qvbn")).string());
        // The old name and hash are taken before anything moves, and the event is raised after the
        // move. Listeners therefore get the old identity as arguments while the file already
        // answers with the new one. A refusal returns earlier and changes nothing.
        const std::string oldName = name;
        const std::int32_t oldHash = FileHash();
        fs::rename(FilePath(), target);
        // The name is read back from the target, since it may differ from the one asked for when
        // that was taken. stem() strips the last extension alone, so "a..b.qvbn" gives "a..b".
        name = fs::path(target).stem().string();
        OnIdentityChanged.Raise(*this, oldName, oldHash);
        return engine::Result<std::string>::Success(name);
    }
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view) override { return nullptr; }

    void Save(const std::string& newText) {
        const std::int32_t oldHash = FileHash();
        text = newText;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the event below tells listeners of the new hash.
        std::ofstream(FilePath()) << text;
        dirty = false;
        OnIdentityChanged.Raise(*this, name, oldHash);
    }

    fs::path folder;
    std::string name;
    std::string text;
    bool dirty = false;
    bool refuseRename = false;
};

class TrackInfoTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Statistics are cached in a static map that outlives a single test. Without clearing it,
        // a key used by an earlier test would answer from memory and not from the player data set
        // up here.
        Stats::StatsForKey().clear();
        CustomContentFolder::ResetCustomDataPath();
        SpriteAssetReference::ResetExternalRawFilePath();
        folder = CustomContentFolder::CUSTOM_DATA_PATH();
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The provider has to be registered before the instance is created. Player data is then
        // kept in memory, so the tests leave no statistics behind for a later run.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
    }
    void TearDown() override {
        Stats::StatsForKey().clear();
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }

    // Reads the player data directly, past the cached statistics objects, and so shows what a
    // later run would find under a key. A key with nothing under it gives an empty string.
    std::string Stored(const std::string& key) { return PlayerServiceManager::Instance()->GetLargeStringOrJson(key)->Value(); }

    fs::path folder;
    engine::testing::LogCapture log;
};

TEST_F(TrackInfoTest, StatisticsKeysOfBuiltInAndCustomTracks) {
    TrackInfoAssetReference builtIn("tracks_b", "Track042");
    EXPECT_EQ(builtIn.StatsUniqueString(), "Track042_Stats");
    EXPECT_EQ(builtIn.Stats()->statsUniqueString, "Track042_Stats");
    EXPECT_EQ(CustomTrackUniqueName("MySong", 123) + "_Stats", "CUSTOM_MySong_123_Stats");

    auto file = std::make_shared<TrackFile>(folder, "MySong");
    TrackInfoAssetReference custom("CUSTOM", "TrackInfo");
    custom.SetCustomFile(file);
    // The file's hash is part of a custom track's key, so each edit of the file yields another
    // key. Statistics have to be carried over on every save, which a later test checks.
    EXPECT_EQ(custom.UniqueName(), CustomTrackUniqueName("MySong", file->FileHash()));
    // One object per key, shared by every reference.
    TrackInfoAssetReference other("tracks_b", "Track042");
    EXPECT_EQ(other.Stats(), builtIn.Stats());
}

TEST_F(TrackInfoTest, StoredStatisticsArePaddedAndReadOnce) {
    // The stored text holds one field, and a number stands for the flag. The lists it lacks are
    // filled up to three slots each, so code can index them by difficulty without checking their
    // size.
    PlayerServiceManager::Instance()->GetLargeStringOrJson("Song_Stats")->Value(R"({"isFavourite":1})");
    std::shared_ptr<Stats> stats = Stats::GetStatsForKey("Song_Stats");
    EXPECT_TRUE(stats->IsFavourite());
    EXPECT_EQ(stats->bestScoresForDifficulty.size(), 3u);
    EXPECT_EQ(stats->bestStreakForDifficulty.size(), 3u);
    EXPECT_EQ(stats->timesAttemptedDifficulty, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(stats->timesCompletedDifficulty, (std::vector<std::int32_t>{0, 0, 0}));

    // The three slots belong to Normal, Hard and Expert in that order. Hard therefore reads the
    // middle value, 5, and Easy, which has no slot, reads 0 rather than its neighbour's value.
    stats->timesCompletedDifficulty = {4, 5, 6};
    EXPECT_EQ(stats->GetTimesCompletedDifficulty(Difficulty::Easy), 0);
    EXPECT_EQ(stats->GetTimesCompletedDifficulty(Difficulty::Hard), 5);
    EXPECT_FALSE(stats->HasAttemptedAnyDifficulty());
    stats->AttemptDifficulty(Difficulty::Easy);  // not scoreable: ignored
    EXPECT_FALSE(stats->HasAttemptedAnyDifficulty());
    stats->AttemptDifficulty(Difficulty::Expert);
    EXPECT_EQ(stats->GetTimesAttemptedDifficulty(Difficulty::Expert), 1);

    // What was stored reads back into a fresh object.
    Stats::StatsForKey().clear();
    // With the map cleared the object is built again from the stored text. The completion counts
    // were merely assigned above, yet they come back too, since the save that recorded the attempt
    // wrote the whole object.
    std::shared_ptr<Stats> again = Stats::GetStatsForKey("Song_Stats");
    EXPECT_EQ(again->GetTimesAttemptedDifficulty(Difficulty::Expert), 1);
    EXPECT_EQ(again->GetTimesCompletedDifficulty(Difficulty::Normal), 4);

    // Unreadable text leaves the defaults.
    PlayerServiceManager::Instance()->GetLargeStringOrJson("Bad_Stats")->Value("{not json");
    std::shared_ptr<Stats> bad = Stats::GetStatsForKey("Bad_Stats");
    EXPECT_FALSE(bad->IsFavourite());
    EXPECT_EQ(bad->bestAccuracyForDifficulty.size(), 3u);
}

TEST(VersionedIntValueForDifficulty, KeepsBestsOfTheCurrentVersion) {
    Versioned best;
    best.SetValue(800);
    best.SetValue(500);
    EXPECT_EQ(best.GetValue(), 800);

    // A best from an older compatibility version counts as 0. Even a lower score then replaces it:
    // 10 takes the place of 900 and is stamped with version 2. From there the usual rule holds
    // again, and setting 0 leaves the 10.
    Versioned old;
    old.valueForDifficulty = 900;
    old.compatibilityVersion = 1;
    old.currentCompatibilityVersion = 2;
    EXPECT_EQ(old.GetValue(), 0);
    old.SetValue(10);
    EXPECT_EQ(old.valueForDifficulty, 10);
    EXPECT_EQ(old.compatibilityVersion, 2);
    EXPECT_EQ(old.GetValue(), 10);
    old.SetValue(0);
    EXPECT_EQ(old.GetValue(), 10);
}

TEST_F(TrackInfoTest, CustomTrackBestsSurviveTwoSavesOfItsFile) {
    auto file = std::make_shared<TrackFile>(folder, "MySong");
    TrackInfoAssetReference reference("CUSTOM", "TrackInfo");
    reference.SetCustomFile(file);
    reference.Stats()->bestScoresForDifficulty[1].SetValue(4321);
    reference.Stats()->IsFavourite(true);
    const std::string firstKey = reference.StatsUniqueString();

    // Two saves change the hash twice, so the statistics have to move from the first key to a
    // second and on to a third. Handling one change alone would lose them at the second save.
    file->Save("{\"a\":1}");
    file->Save("{\"a\":2}");
    const std::string lastKey = reference.StatsUniqueString();
    ASSERT_NE(firstKey, lastKey);
    EXPECT_EQ(lastKey, CustomTrackUniqueName("MySong", file->FileHash()) + "_Stats");
    EXPECT_EQ(reference.Stats()->bestScoresForDifficulty[1].GetValue(), 4321);
    EXPECT_EQ(reference.Stats()->statsUniqueString, lastKey);

    // The player data holds them under the new key only: a later run finds them.
    EXPECT_TRUE(Stored(firstKey).empty());
    // Drops the cached object, so that the new reference must read its statistics from the player
    // data under the last key.
    Stats::StatsForKey().clear();
    TrackInfoAssetReference later("CUSTOM", "TrackInfo");
    later.SetCustomFile(file);
    EXPECT_EQ(later.Stats()->bestScoresForDifficulty[1].GetValue(), 4321);
    EXPECT_TRUE(later.Stats()->IsFavourite());
}

TEST_F(TrackInfoTest, RenameKeepsTheTitleAndTheFileInsideItsFolder) {
    auto file = std::make_shared<TrackFile>(folder, "MySong");
    TrackInfo info;
    // This is what ties the track info to its file. An info without one, as at the end of this
    // test, changes its title alone and accepts any text.
    info.OnFirstLoaded(file);
    TrackInfoAssetReference reference("CUSTOM", "TrackInfo");
    reference.SetCustomFile(file);
    reference.Stats()->IsFavourite(true);

    ASSERT_TRUE(info.Rename("a/../b"));
    EXPECT_EQ(info.title, "a/../b");
    EXPECT_EQ(fs::path(file->FilePath()).parent_path(), folder);
    EXPECT_TRUE(fs::exists(file->FilePath()));
    // The slashes are removed and the dots stay, so "a/../b" becomes the plain name "a..b" and
    // cannot lead to another folder. The title keeps the text as it was typed.
    EXPECT_EQ(file->FileNameNoExtension(), "a..b");
    EXPECT_TRUE(reference.Stats()->IsFavourite());  // the statistics follow the new name

    // A title with nothing left for a file name, or a refusing file, changes nothing.
    EXPECT_FALSE(info.Rename("/"));
    file->refuseRename = true;
    EXPECT_FALSE(info.Rename("Other"));
    EXPECT_EQ(info.title, "a/../b");

    // A built-in track has no file to rename.
    TrackInfo builtIn;
    EXPECT_TRUE(builtIn.Rename("x/y"));
    EXPECT_EQ(builtIn.title, "x/y");
}

TEST_F(TrackInfoTest, ActiveDifficultiesSkipSwitchedOffCharts) {
    auto file = std::make_shared<TrackFile>(folder, "MySong");
    TrackInfo info;
    for (bool active : {true, false, true}) {
        auto reference = std::make_shared<TrackDataAssetReference>("CUSTOM", "TrackData");
        // The file is set before the flag, because being active or not has an effect only on
        // references inside a custom file.
        reference->SetCustomFile(file);
        reference->Active(active);
        info.difficulties.push_back(reference);
    }
    EXPECT_EQ(info.RawDifficultyCount(), 3);
    EXPECT_EQ(info.ActiveDifficultyCount(), 2);
    // With the middle chart switched off, raw indices 0, 1 and 2 become active indices 0, -1 and
    // 1. A switched-off chart and an index past the end both give -1, so the caller cannot tell
    // them apart by the result.
    EXPECT_EQ(info.RawTrackDataIndexToActiveIndex(0), 0);
    EXPECT_EQ(info.RawTrackDataIndexToActiveIndex(1), -1);
    EXPECT_EQ(info.RawTrackDataIndexToActiveIndex(2), 1);
    EXPECT_EQ(info.RawTrackDataIndexToActiveIndex(3), -1);
    EXPECT_EQ(info.GetActiveTrackDataForIndex(1), info.difficulties[2].get());
    EXPECT_EQ(info.GetActiveTrackDataForIndex(2), nullptr);
    EXPECT_EQ(info.GetRawTrackDataForIndex(-1), nullptr);
}

TEST_F(TrackInfoTest, FieldsReadAndWriteInTheirStoredForm) {
    TrackInfo info;
    // The defaults are checked before the text is read, since reading overwrites the named fields
    // and leaves the others as they are.
    EXPECT_EQ(info.countdownOffset, 1.0f);
    EXPECT_EQ(info.platformFilter, TrackPlatformFilter::All);
    EXPECT_EQ(info.trackType, TrackType::Song);
    const engine::Status read = engine::ObjectFromJsonOverwrite(
        info, R"({"trackId":7,"title":"T","unlockType":1,"tourSettings":{"coinCost":30},"platformFilter":4,
                 "albumArtReference":{"bundle":"","assetName":"Art"},"titleTextColor":{"r":1,"g":0.5,"b":0,"a":1}})");
    ASSERT_TRUE(read.Ok()) << read.message;
    EXPECT_EQ(info.trackId, 7);
    EXPECT_EQ(info.unlockType, TrackUnlockType::DailyReward);
    EXPECT_EQ(info.tourSettings.coinCost, 30);
    EXPECT_EQ(info.platformFilter, TrackPlatformFilter::Android);
    ASSERT_NE(info.albumArtReference, nullptr);
    EXPECT_EQ(info.albumArtReference->AssetName(), "Art");
    EXPECT_EQ(info.titleTextColor.g, 0.5f);
    const std::string written = engine::ObjectToJson(info);
    // The track order was not in the text that was read, yet it is written with its default and
    // directly before the id. Both the presence and the order of the fields belong to the stored
    // form.
    EXPECT_NE(written.find("\"trackOrder\":0,\"trackId\":7"), std::string::npos) << written;
}

TEST_F(TrackInfoTest, BackupArchivesTheFileWithItsAlbumArtOrSaysWhyNot) {
    auto file = std::make_shared<TrackFile>(folder, "MySong");
    fs::create_directories(folder / "AlbumArt");
    std::ofstream(folder / "AlbumArt" / "Cover.png") << "png";
    TrackInfo info;
    info.OnFirstLoaded(file);
    info.albumArtReference = std::make_shared<SpriteAssetReference>("", "Cover");
    // Gives the backup something to write. The archive should hold the current state of the track,
    // so pending changes go to disk before the file is packed.
    file->MarkDirty();

    ASSERT_TRUE(info.BackupToZip().Ok());
    EXPECT_FALSE(file->dirty);  // written first
    const fs::path archive = folder / "BACKUP_MySong.zip";
    int error = 0;
    zip_t* zip = zip_open(archive.string().c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip_get_num_entries(zip, 0), 2);
    // zip_name_locate returns an index, or -1 when the name is absent. The picture keeps its
    // AlbumArt folder inside the archive, so the entry has the same relative path as on disk.
    EXPECT_GE(zip_name_locate(zip, "MySong.qvbn", 0), 0);
    EXPECT_GE(zip_name_locate(zip, "AlbumArt/Cover.png", 0), 0);
    zip_close(zip);

    // A file that is not on disk makes no archive, and says so.
    fs::remove(archive);
    fs::remove(file->FilePath());
    EXPECT_FALSE(info.BackupToZip().Ok());
    EXPECT_FALSE(fs::exists(archive));

    TrackInfo builtIn;
    EXPECT_TRUE(builtIn.BackupToZip().Ok());
}

TEST_F(TrackInfoTest, ABackupLeavesOutAlbumArtNamedOutsideItsFolder) {
    auto file = std::make_shared<TrackFile>(folder, "MySong");
    file->MarkDirty();
    std::ofstream(folder / "Secret.png") << "png";
    TrackInfo info;
    info.OnFirstLoaded(file);
    info.albumArtReference = std::make_shared<SpriteAssetReference>("", "../Secret");

    // Album art that is left out does not make the backup fail. The archive is still made, with
    // the track file as its one entry.
    ASSERT_TRUE(info.BackupToZip().Ok());
    int error = 0;
    zip_t* zip = zip_open((folder / "BACKUP_MySong.zip").string().c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip_get_num_entries(zip, 0), 1);
    zip_close(zip);
}

TEST(UniqueTrackMetaDataKey, OneKeyPerTrackId) {
    // Id 0 has no key and gives null. Any other id used here gets one object that later calls
    // return again, so keys can be compared by pointer.
    EXPECT_EQ(UniqueTrackMetaDataKey::GetUniqueKey(0), nullptr);
    UniqueTrackMetaDataKey* key = UniqueTrackMetaDataKey::GetUniqueKey(7);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(UniqueTrackMetaDataKey::GetUniqueKey(7), key);
    EXPECT_EQ(key->Name(), "7");
}

// The built-in song's track info and album art as authored under assets/.
class BuiltInTrackInfoTest : public ::fwtest::BundleTest {};

TEST_F(BuiltInTrackInfoTest, NamesItsChartsAndItsAlbumArt) {
    const fs::path assets = fs::path("..") / "assets" / "common";
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(assets / "tracks_b"))
        files[entry.path().filename().string()] = ::fwtest::ReadFileBytes(entry.path());
    AddBundle("common/tracks_b", files);
    Build();
    std::optional<AssetBundleManager> manager;
    manager.emplace();

    TrackInfoAssetReference reference("common/tracks_b", "Built In Song Track Info");
    // Loading advances with the frames, so the asset is not asked for until the reference reports
    // that it is done. Each chart below is waited for in the same way.
    ASSERT_TRUE(FramesUntil([&] { return reference.isDoneLoading(); }));
    TrackInfo* info = reference.asset();
    ASSERT_NE(info, nullptr) << reference.ToString();
    EXPECT_EQ(info->trackId, 1);
    EXPECT_FALSE(info->title.empty());
    EXPECT_TRUE(info->isReleasable);
    EXPECT_EQ(reference.StatsUniqueString(), "Built In Song Track Info_Stats");
    ASSERT_EQ(info->ActiveDifficultyCount(), 4);
    for (int i = 0; i < 4; ++i) {
        TrackDataAssetReference* chart = info->GetActiveTrackDataForIndex(i);
        ASSERT_TRUE(FramesUntil([&] { return chart->isDoneLoading(); }));
        EXPECT_NE(chart->asset(), nullptr) << chart->ToString();
    }
    ASSERT_NE(info->albumArtReference, nullptr);
    const std::string art = info->albumArtReference->AssetName() + ".png";
    // The reference holds the picture's name without its extension, so ".png" is added to find the
    // authored file.
    ASSERT_TRUE(fs::exists(assets / "art_b" / art));

    // The picture decodes as an RGB image.
    const fs::path albumArt = SpriteAssetReference::EXTERNAL_RAW_FILE_PATH();
    fs::create_directories(albumArt);
    // Sprites are loaded by name from the external folder, so the picture is copied there first.
    // Overwriting is needed because a copy from an earlier run would make copy_file fail.
    fs::copy_file(assets / "art_b" / art, albumArt / "Cover.png", fs::copy_options::overwrite_existing);
    auto cover = ExternalSpriteAsset::LoadExternalSprite("Cover");
    ASSERT_NE(cover, nullptr);
    // The picture is decoded on a worker. The test waits for that and then calls CheckIfLoaded
    // before it looks at the texture.
    cover->WaitForWorkerForTests();
    ASSERT_TRUE(cover->CheckIfLoaded());
    ASSERT_NE(cover->texture2D(), nullptr);
    EXPECT_EQ(cover->texture2D()->width(), 128);
    EXPECT_EQ(cover->colorComponents(), 3);
    ExternalSpriteAsset::UnloadExternalSprite("Cover");
}

}  // namespace
}  // namespace vurn
