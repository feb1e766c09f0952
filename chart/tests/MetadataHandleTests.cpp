// Tests of the metadata handle: loading, player values, setups, unlocks and filters.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/MetadataHandleServices.h"
#include "engine/content/Sprite.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "framework/custom/CustomContentFolder.h"
#include "playerdata/save/MemoryProvider.h"

namespace vurn {
namespace {

// A custom file that lends its track info while `available`.
class InfoFile : public IMultiAssetSaveFile {
public:
    void MarkDirty() override {}
    std::string FileNameNoExtension() const override { return "Song"; }
    // Lends a pointer to the member, not a copy, so edits to info are seen by the next load and
    // the file must outlive whoever holds the asset. The requested type is ignored. Switching
    // available off makes the same lookup return null.
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        return available && name == "TrackInfo" ? &info : nullptr;
    }
    TrackInfo info{"TrackInfo"};
    bool available = true;
};

struct FakeTour : ITourProgress {
    int PlayerLevel() override { return level; }
    int DayRewardsReceived() override { return dayRewards; }
    int CurrentCalendarDay() override { return today; }
    MetadataHandle* FirstLevelUpTrack() override { return first; }
    int level = 0;
    int dayRewards = 0;
    int today = 0;
    MetadataHandle* first = nullptr;
};

struct StartedUp : IStartupProgress {
    bool AllScenesActivated() override { return true; }
};

class MetadataHandleTest : public engine::testing::SceneTest {
protected:
    // The in-memory player service is registered before CreateInstance is called, so that the
    // instance can find it. The handle is built but not loaded, which lets tests look at it
    // beforehand and change the track info first.
    void SetUp() override {
        SceneTest::SetUp();
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        file->info.trackId = 12;
        file->info.title = "Song";
        for (const char* name : {"Easy", "Normal", "Hard"})
            file->info.difficulties.push_back(std::make_shared<TrackDataAssetReference>("tracks_b", name));
        TrackInfoAssetReference reference("CUSTOM", "TrackInfo");
        reference.SetCustomFile(file);
        handle = std::make_shared<MetadataHandle>(reference);
    }
    // Process-wide instances outlive a single test, so the tour and start-up ones are cleared
    // here; the next test would otherwise see them. The handle is let go first, while the scene
    // and the services it was made under still stand.
    void TearDown() override {
        handle.reset();
        engine::ProcessInstance<ITourProgress>::Clear();
        engine::ProcessInstance<IStartupProgress>::Clear();
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }

    // Needs a loaded handle, since the medal list is empty before the track id is known. A failed
    // ASSERT returns only from this helper, and the calling test runs on.
    void SetMedals(int a, int b, int c) {
        auto values = handle->PlayerValues();
        ASSERT_EQ(values->Medals.size(), 3u);
        PlayerValueHelper::SetValue(values->Medals[0], a);
        PlayerValueHelper::SetValue(values->Medals[1], b);
        PlayerValueHelper::SetValue(values->Medals[2], c);
    }

    std::shared_ptr<InfoFile> file = std::make_shared<InfoFile>();
    std::shared_ptr<MetadataHandle> handle;
    engine::testing::LogCapture log;
};

TEST_F(MetadataHandleTest, LoadsTheTrackInfoOnceKeepsItsCopyAndLetsItGo) {
    EXPECT_EQ(handle->TrackInfoMetadata(), nullptr);
    handle->LoadIfNeeded();
    ASSERT_EQ(handle->State(), HandleState::Loaded);
    ASSERT_NE(handle->TrackInfoMetadata(), nullptr);
    EXPECT_EQ(handle->TrackInfoMetadata()->title, "Song");
    EXPECT_EQ(handle->trackDataRefs.size(), 3u);
    EXPECT_NE(handle->trackDataRefs[0].get(), file->info.difficulties[0].get());  // private copies
    EXPECT_EQ(handle->TrackDataRefForActiveIndex(2)->AssetName(), "Hard");
    EXPECT_EQ(handle->TrackDataRefForActiveIndex(3), nullptr);
    ASSERT_NE(handle->albumArtRef, nullptr);
    // Only the light copy is kept: the handle's reference was unloaded again.
    EXPECT_EQ(handle->TrackInfoRef()->assetLoadState(), AssetReference<>::AssetLoadState::None);
    EXPECT_EQ(handle->UsedAssetReferences().size(), 1u);

    // A changed track info is copied again.
    file->info.title = "Renamed";
    // The handle loads again, and with the file at hand it is back in Loaded when the call
    // returns, with no update in between.
    handle->UsedAssetReferenceChanged();
    ASSERT_EQ(handle->State(), HandleState::Loaded);
    EXPECT_EQ(handle->TrackInfoMetadata()->title, "Renamed");
    // One that no longer loads leaves the handle loading, with no metadata for the menus.
    file->available = false;
    handle->UsedAssetReferenceChanged();
    handle->UpdateHandle();
    EXPECT_EQ(handle->State(), HandleState::Loading);
    EXPECT_EQ(handle->TrackInfoMetadata(), nullptr);
    // Without metadata there is no id to report, so -1 is returned although the handle knew 12 a
    // moment ago.
    EXPECT_EQ(MetadataHandleHelpers::GetTrackId(handle.get()), -1);

    handle->DestroyIfNeeded();
    EXPECT_EQ(handle->State(), HandleState::Destroyed);
    EXPECT_EQ(handle->TrackInfoMetadata(), nullptr);
}

TEST_F(MetadataHandleTest, CustomAlbumArtThatIsRefusedShowsTheFallbackArt) {
    namespace fs = std::filesystem;
    struct Fallback : IFallbackAlbumArt {
        engine::Sprite* FallbackAlbumArt() override { return &sprite; }
        engine::Sprite sprite;
    };
    auto fallback = std::make_shared<Fallback>();
    engine::ProcessInstance<IFallbackAlbumArt>::Install(fallback);
    CustomContentFolder::ResetCustomDataPath();
    SpriteAssetReference::ResetExternalRawFilePath();
    const fs::path folder = SpriteAssetReference::EXTERNAL_RAW_FILE_PATH();
    fs::create_directories(folder);
    fs::copy_file("../engine/tests/render/images/png-no-failure-reason.png", folder / "Broken.png",
                  fs::copy_options::overwrite_existing);
    fs::copy_file("../assets/common/art_b/Built In Song Album Art.png", folder / "Good.png",
                  fs::copy_options::overwrite_existing);

    // The art decodes on a worker: poll as the menus do, with real time
    // between. The width of the art's texture, or -1 for the fallback.
    const auto artOf = [&](const char* name) {
        // The handle copies the track info when it loads, so each name gets a fresh handle, built
        // after the art reference is swapped.
        file->info.albumArtReference = std::make_shared<SpriteAssetReference>("", name);
        TrackInfoAssetReference reference("CUSTOM", "TrackInfo");
        reference.SetCustomFile(file);
        auto track = std::make_shared<MetadataHandle>(reference);
        track->LoadIfNeeded();
        EXPECT_EQ(track->State(), HandleState::Loaded);
        // The bound of 5000 tries, at least five seconds of sleep, keeps a decode that never
        // finishes from hanging the test.
        for (int i = 0; i < 5000 && track->albumArtRef->assetLoadState() != AssetReference<>::AssetLoadState::Loaded; ++i) {
            (void)MetadataHandleHelpers::GetAlbumArt(track.get());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        engine::Sprite* art = MetadataHandleHelpers::GetAlbumArt(track.get());
        // A width of 0 means no sprite, or one without a texture. It differs from both expected
        // results, so missing art cannot pass as the fallback or as good art.
        const int width = art == &fallback->sprite ? -1 : art && art->texture ? art->texture->width() : 0;
        track->DestroyIfNeeded();
        return width;
    };
    EXPECT_EQ(artOf("Broken"), -1);
    // The art may be asked for many times while polling, yet the refusal must be logged just once.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Broken.png is refused: PNG: "), 1);
    EXPECT_EQ(artOf("Good"), 128);
    // TearDown does not clear this instance, so the test does it itself.
    engine::ProcessInstance<IFallbackAlbumArt>::Clear();
}

TEST_F(MetadataHandleTest, NoValueIsBoundBeforeTheTrackIdIsKnown) {
    // Value keys are built from the track id, so before loading there is no item name. Binding
    // anyway would give keys such as TrackData.Medals.0, which tracks without an id would share.
    // The collection therefore stays empty, and the handle does not keep it.
    EXPECT_EQ(handle->GetPlayerValueItemName(), "");
    auto early = PlayerValueHelper::GetPlayerValues<MetadataHandle::PlayerValuesCollection>(handle.get());
    EXPECT_EQ(handle->InternalPlayerValues(), nullptr);
    EXPECT_TRUE(early->Medals.empty());
    EXPECT_EQ(early->HasBeenPurchased, nullptr);
    EXPECT_EQ(handle->PlayerValues()->UnlockOrder, nullptr);
    EXPECT_FALSE(PlayerServiceManager::Instance()->HasPlayerValueForKey("TrackData.Medals.0"));
    // The helpers still answer without bound values: the start is checkpoint 0, the first
    // difficulty is open and the second is closed.
    EXPECT_EQ(handle->GetDefaultStartingCheckpoint(), 0);
    EXPECT_FALSE(MetadataHandleHelpers::IsDifficultyUnlocked(handle.get(), 1));
    EXPECT_TRUE(MetadataHandleHelpers::IsDifficultyUnlocked(handle.get(), 0));
    EXPECT_FALSE(MetadataHandleHelpers::IsUnlockedAndPurchased(handle.get()));

    handle->LoadIfNeeded();
    EXPECT_EQ(handle->GetPlayerValueItemName(), "12");
    auto values = handle->PlayerValues();
    ASSERT_EQ(values->Medals.size(), 3u);
    EXPECT_EQ(values->Medals[0]->Key(), "TrackData.12.Medals.0");
    EXPECT_EQ(values->BestTotalScore->Key(), "TrackData.12.BestTotalScore");
    EXPECT_EQ(handle->InternalPlayerValues(), values);
}

TEST_F(MetadataHandleTest, DefaultStartingCheckpointFollowsTheFirstTwoMedals) {
    handle->LoadIfNeeded();
    // The result counts how many of the first two medals, taken in order, are 3. Medals 3 and 1
    // give 1, and 3 and 3 give 2, while 0, 0, 3 gives 0 because the third plays no part. A medal
    // of 2 is not enough.
    const struct {
        int a, b, c, expected;
    } cases[] = {{3, 1, 3, 1}, {3, 3, 0, 2}, {0, 0, 3, 0}, {2, 2, 2, 0}};
    for (const auto& c : cases) {
        SetMedals(c.a, c.b, c.c);
        EXPECT_EQ(handle->GetDefaultStartingCheckpoint(), c.expected) << c.a << c.b << c.c;
    }
    // A difficulty opens through the medal on the one before it: 2 on the first opens the second,
    // but 1 on the second leaves the third closed. An index past the list counts as locked.
    SetMedals(2, 1, 0);
    EXPECT_TRUE(MetadataHandleHelpers::IsDifficultyUnlocked(handle.get(), 1));
    EXPECT_FALSE(MetadataHandleHelpers::IsDifficultyUnlocked(handle.get(), 2));
    EXPECT_FALSE(MetadataHandleHelpers::IsDifficultyUnlocked(handle.get(), 9));
}

TEST_F(MetadataHandleTest, SetupHoldsOneSegmentPerChartInOrder) {
    handle->LoadIfNeeded();
    PlayableTrackDataSetup setup = handle->CreateSetupForMetadata(nullptr, 2, false);
    ASSERT_EQ(setup.trackDataSegments.size(), 3u);
    EXPECT_EQ(setup.trackDataSegments[0].trackDataRef->AssetName(), "Easy");
    EXPECT_EQ(setup.trackDataSegments[2].trackDataRef->AssetName(), "Hard");
    EXPECT_TRUE(AssetReference<>::Equals(setup.trackDataSegments[1].trackInfoRef.get(), handle->TrackInfoRef()));
    EXPECT_EQ(setup.setupParameters.playType, PlayType::Standard);
    auto* userData = dynamic_cast<StandardPlayableTrackSetupUserData*>(setup.userData.get());
    ASSERT_NE(userData, nullptr);
    // The user data shares ownership of the handle, so the handle lives at least as long as the
    // setup.
    EXPECT_EQ(userData->trackMetaData, handle);
    EXPECT_EQ(userData->startingCheckpoint, 2);
    // Start-up has not finished: the play costs nothing.
    EXPECT_EQ(setup.GetEnergyCost(), 0);
    auto startup = std::make_shared<StartedUp>();
    engine::ProcessInstance<IStartupProgress>::Install(startup);
    // With start-up done a play costs 1, unless the last argument is true, which makes it free.
    EXPECT_EQ(handle->CreateSetupForMetadata(nullptr, -1, false).GetEnergyCost(), 1);
    EXPECT_EQ(handle->CreateSetupForMetadata(nullptr, -1, true).GetEnergyCost(), 0);
}

TEST_F(MetadataHandleTest, UnlocksAndCalendarRanges) {
    EXPECT_FALSE(MetadataHandleHelpers::IsUnlocked(nullptr));
    EXPECT_FALSE(MetadataHandleHelpers::IsUnlocked(handle.get()));
    auto tour = std::make_shared<FakeTour>();
    engine::ProcessInstance<ITourProgress>::Install(tour);
    // A handle that has not loaded is normally locked. The tour's first level-up track is the
    // exception: it is recognised by the handle itself, so no metadata is needed.
    tour->first = handle.get();
    EXPECT_TRUE(MetadataHandleHelpers::IsUnlocked(handle.get()));  // before it has loaded
    tour->first = nullptr;
    EXPECT_EQ(MetadataHandleHelpers::GetTrackId(handle.get()), -1);
    EXPECT_EQ(MetadataHandleHelpers::GetNextAvailability(handle.get()), IntRange(0, 0));

    // These are set before LoadIfNeeded because the handle works on its own copy from then on.
    file->info.tourSettings.firstCalendarDayAvailable = 5;
    file->info.tourSettings.activityIconDays = 0;
    handle->LoadIfNeeded();
    EXPECT_EQ(MetadataHandleHelpers::GetTrackId(handle.get()), 12);
    // The range starts at day 5 and ends before 20000, so 19999 is in and 20000 is out. With 0
    // icon days the icon stays hidden even on the available days.
    for (auto [day, available] : {std::pair{4, false}, {5, true}, {19999, true}, {20000, false}}) {
        tour->today = day;
        EXPECT_EQ(MetadataHandleHelpers::IsAvailableToday(handle.get()), available) << day;
        EXPECT_FALSE(MetadataHandleHelpers::IsIconShowingToday(handle.get())) << day;
    }

    // This is the handle's own copy, so the edits below reach the helpers at once, with no reload,
    // and file->info stays as it was.
    TrackInfoMetadata* metadata = handle->TrackInfoMetadata();
    metadata->tourLevelInfo.unlockAtLevel = 3;
    tour->level = 2;
    EXPECT_FALSE(MetadataHandleHelpers::IsUnlocked(handle.get()));
    tour->level = 3;
    EXPECT_TRUE(MetadataHandleHelpers::IsUnlocked(handle.get()));
    EXPECT_TRUE(MetadataHandleHelpers::IsUnlockedAndPurchased(handle.get()));
    // A price adds a second condition: the track is still unlocked by level, but it must also be
    // marked as purchased.
    metadata->tourLevelInfo.coinCost = 50;
    EXPECT_FALSE(MetadataHandleHelpers::IsUnlockedAndPurchased(handle.get()));
    PlayerValueHelper::SetValue(handle->PlayerValues()->HasBeenPurchased, 1);
    EXPECT_TRUE(MetadataHandleHelpers::IsUnlockedAndPurchased(handle.get()));

    metadata->unlockType = TrackUnlockType::DailyReward;
    metadata->tourLevelInfo.unlockAtDay = 2;
    // Two rewards received do not yet open a track whose unlock day is 2.
    tour->dayRewards = 2;
    EXPECT_FALSE(MetadataHandleHelpers::IsUnlocked(handle.get()));
    // The activity track is open although today is still 20000, outside its calendar range, so
    // being unlocked and being available are separate questions.
    metadata->unlockType = TrackUnlockType::Activity;
    EXPECT_TRUE(MetadataHandleHelpers::IsUnlocked(handle.get()));
    EXPECT_EQ(MetadataHandleHelpers::GetTourLevelData(handle.get())->coinCost, 50);
}

TEST(TrackInfoMetadata, FilterByTypeReleaseAndPlatform) {
    TrackInfo info;
    info.trackType = TrackType::Song;
    info.isReleasable = false;
    EXPECT_FALSE(TrackInfoMetadata(info).DoesFilterIn(TrackType::Song));
    info.isReleasable = true;
    // Cast to the enum, -1 has all its bits set and so acts as a filter that lets any type
    // through.
    EXPECT_TRUE(TrackInfoMetadata(info).DoesFilterIn(static_cast<TrackType>(-1)));
    EXPECT_FALSE(TrackInfoMetadata(info).DoesFilterIn(TrackType::Editor));
    // Release flag and type both match by now, so the Android filter alone keeps the track out on
    // the platform running the test.
    info.platformFilter = TrackPlatformFilter::Android;
    EXPECT_FALSE(TrackInfoMetadata(info).DoesFilterIn(TrackType::Song));
    TrackInfo tool;
    tool.trackType = TrackType::Editor;
    EXPECT_TRUE(TrackInfoMetadata(tool).DoesFilterIn(TrackType::Editor));
}

}  // namespace
}  // namespace vurn
