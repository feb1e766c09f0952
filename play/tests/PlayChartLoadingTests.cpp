// Tests of chart loading in play: clip errors, pooled handles and reloads after saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/PlayableTrackDataHandle.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "playerdata/save/ISaveDataFile.h"
#include "play/AudioClipAssetReferenceLoad.h"
#include "play/PlayChartLoading.h"
#include "play/VorbisAudioClip.h"
#include "play/tests/PlayAudioTestSupport.h"

namespace vurn {
namespace {

// The chart handle with the music side's own clip loads: a custom Ogg file.
class PlayChartLoadingTest : public testing::PlayAudioTest {
protected:
    // Builds one chart by hand: a clip, a single note at 2 s and a track info, each entered in the
    // memory file under the name the tests later pass to Ref. The chart handle can then find all
    // three through that file.
    void SetUp() override {
        PlayAudioTest::SetUp();
        AudioClipAssetReferenceLoad::ResetRawFilePaths();
        std::filesystem::create_directories(AudioClipAssetReferenceLoad::EXTERNAL_RAW_FILE_PATH());
        PlayChartLoading::Install();
        music = &StartMusicList();
        clip.bpmMarkers = {ClipInfo::BPMMarker{0.5f, 0.0f, ClipInfo::BPMMarkerType::Fixed}};
        clip.timeSignatureMarkers = {ClipInfo::TimeSignatureMarker{0, 4, 4}};
        clip.clipAssetReference = std::make_shared<AudioClipAssetReference>();
        // WriteSong asks GetExternalRawFilePath for the same name, so the song it writes is the
        // one this clip refers to. Change both together.
        clip.clipAssetReference->assetName = "mine";
        // The map holds plain addresses of fixture members, so a handle that reads through it must
        // be gone before they are destroyed; TearDown drops it.
        file->objects["clip"] = &clip;
        chart.clipInfoAssetReferences.push_back(Ref<ClipInfoAssetReference>("clip"));
        chart.clipData = {chart_testing::Entry(0, 8)};
        chart.notes = {chart_testing::MakeNote(2.0f)};
        // Called once the clip reference, the clip entry and the note are in place, so it works on
        // a complete chart.
        chart.OnFirstLoaded(nullptr);
        file->objects["chart"] = &chart;
        file->objects["info"] = &info;
    }
    void TearDown() override {
        // The handle goes first, while the clips and the audio device it may refer to still exist.
        handle.reset();
        PlayChartLoading::Uninstall();
        // Takes the first entry afresh each round instead of walking the map, since an unload that
        // removes its entry would invalidate an iterator. The loop ends only because the map
        // shrinks.
        while (!VorbisAudioClip::VorbisAudioClipRefs().empty())
            VorbisAudioClip::UnloadVorbisClip(VorbisAudioClip::VorbisAudioClipRefs().begin()->first);
        // Comes last because it closes the audio settings, and the clips above are unloaded while
        // those are still open.
        PlayAudioTest::TearDown();
    }

    // The name must be a key of file->objects; R has to be given by the caller, as no argument
    // reveals it.
    template <class R>
    std::shared_ptr<R> Ref(const std::string& name) {
        auto reference = std::make_shared<R>("CUSTOM", name);
        reference->SetCustomFile(file);
        return reference;
    }

    // With whole false only the first two thirds of the bytes are written, rounded down: 100 bytes
    // become 66. The song then starts correctly but breaks off. A second call overwrites the same
    // path.
    void WriteSong(bool whole) {
        std::vector<unsigned char> bytes = ReadBytes(BuiltInSongPath());
        if (!whole) bytes.resize(bytes.size() * 2 / 3);
        WriteBytes(AudioClipAssetReferenceLoad::GetExternalRawFilePath("mine"), bytes);
        // The music list takes the file in as its watcher would.
        music->WatcherFile_Error();
        music->UpdateDataService();
    }

    // Advances the handle before each look at its state, so a change that was just announced gets
    // a step before Loaded is accepted. Returns false on timeout, which the tests turn into a
    // failed assertion.
    bool StepUntilLoaded() {
        return WaitFor([this] {
            handle->UpdateHandle();
            return handle->State() == HandleState::Loaded;
        });
    }

    CustomAudioClipLoader* music = nullptr;
    std::shared_ptr<chart_testing::MemoryFile> file = std::make_shared<chart_testing::MemoryFile>();
    ClipInfo clip{"clip"};
    TrackData chart{"chart"};
    TrackInfo info{"info"};
    std::shared_ptr<PlayableTrackDataHandle> handle;
};

TEST_F(PlayChartLoadingTest, AHandleLoadedWithAClipErrorReloadsCleanAfterTheFileIsFixed) {
    WriteSong(false);
    TrackDataSegment segment;
    segment.trackDataRef = Ref<TrackDataAssetReference>("chart");
    segment.trackInfoRef = Ref<TrackInfoAssetReference>("info");
    handle = std::make_shared<PlayableTrackDataHandle>(PlayableTrackDataSetup({segment}, {}));
    {
        // The capture covers only the load of the damaged song; it ends before the reload.
        engine::testing::LogCapture log;
        handle->LoadIfNeeded();
        // A damaged clip does not stop the handle from reaching Loaded; the failure shows up as an
        // issue on it instead.
        ASSERT_TRUE(StepUntilLoaded());
    }
    EXPECT_TRUE(handle->HasIssue(HandleIssue::ClipError));
    EXPECT_TRUE(handle->HasAnyCriticalIssue());
    ASSERT_NE(handle->Data(), nullptr);

    WriteSong(true);
    // The handle is told of the change directly; it stays the same object, so the cleared issues
    // below prove that a reload resets them.
    handle->UsedAssetReferenceChanged();
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_FALSE(handle->HasIssue(HandleIssue::ClipError));
    EXPECT_FALSE(handle->HasAnyCriticalIssue());
    // Without this check, a clip that is merely missing its error flag but holds no audio would
    // pass.
    EXPECT_GT(clip.clipAssetReference->LoadedClipLengthOrZero(), 0.0f);
}

// A game booted as the program boots it, for its asset loading system.
class ChartHandlePoolTest : public engine::testing::SceneTest {
protected:
    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        config.runLoadHooks = true;
        return config;
    }
    // The first test installs the track services for the whole process, so they are cleared here
    // before they can reach a later test.
    void TearDown() override {
        engine::ProcessInstance<IPlayableTrackServices>::Clear();
        SceneTest::TearDown();
    }
};

TEST_F(ChartHandlePoolTest, MatchingSetupsShareOnePooledHandleUntilTheLastReturn) {
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    ASSERT_NE(system, nullptr);
    PlayableTrackDataHandle::InstallServices();
    IPlayableTrackServices* services = engine::ProcessInstance<IPlayableTrackServices>::Get();
    ASSERT_NE(services, nullptr);
    TrackDataSegment segment;
    segment.trackDataRef = std::make_shared<TrackDataAssetReference>("tracks_b", "Song Hard");
    segment.trackInfoRef = std::make_shared<TrackInfoAssetReference>("tracks_b", "Song Info");
    const PlayableTrackDataSetup setup({segment}, {});

    auto first = services->BorrowHandle(setup);
    // A separate copy of the setup, so sharing has to come from equal contents and not from the
    // same address.
    auto second = services->BorrowHandle(PlayableTrackDataSetup(setup));
    auto practice = services->BorrowHandle(setup.GetCloneForPractice(4.0f));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, practice);
    // Counts the two matching borrows; the practice clone has a handle of its own. Borrowing alone
    // loads nothing, as the next line checks.
    EXPECT_EQ(system->BorrowCount(&first->AsLoadingHandle()), 2);
    EXPECT_EQ(first->AsLoadingHandle().State(), HandleState::Unloaded);

    // One return for each borrow: the shared handle is returned twice and the practice handle
    // once. The pool is checked only after the following Update.
    for (auto* handle : {&first, &second, &practice}) system->ReturnHandle(&(*handle)->AsLoadingHandle());
    system->Update();
    EXPECT_TRUE(system->playableHandleRefs().empty());
    EXPECT_EQ(first->AsLoadingHandle().State(), HandleState::Destroyed);
}

// An edited custom chart is rebuilt in place once its file has been saved.
TEST_F(ChartHandlePoolTest, ASavedCustomFileReloadsTheHandlesThatUseIt) {
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    ASSERT_NE(system, nullptr);
    // The system hears of changed records once it has started.
    for (int frame = 0; frame < 600 && !system->IsInitialized(); ++frame) Step();
    // The wait is bounded at 600 frames, so a system that never starts fails here instead of
    // hanging the test.
    ASSERT_TRUE(system->IsInitialized());
    auto file = std::make_shared<chart_testing::SavedTrackFile>();
    ClipInfo clip("clip");
    clip.bpmMarkers = {ClipInfo::BPMMarker{0.5f, 0.0f, ClipInfo::BPMMarkerType::Fixed}};
    clip.timeSignatureMarkers = {ClipInfo::TimeSignatureMarker{0, 4, 4}};
    clip.clipAssetReference = std::make_shared<AudioClipAssetReference>();
    // The length is set by hand, as this test writes no song.
    clip.clipAssetReference->loadedClipLength = 64.0f;
    TrackData chart("chart");
    auto clipRef = std::make_shared<ClipInfoAssetReference>("CUSTOM", "clip");
    clipRef->SetCustomFile(file);
    chart.clipInfoAssetReferences.push_back(clipRef);
    chart.clipData = {chart_testing::Entry(0, 8)};
    chart.notes = {chart_testing::MakeNote(2.0f)};
    chart.OnFirstLoaded(file);
    TrackInfo info("info");
    file->objects = {{"clip", &clip}, {"chart", &chart}, {"info", &info}};
    TrackDataSegment segment;
    segment.trackDataRef = std::make_shared<TrackDataAssetReference>("CUSTOM", "chart");
    segment.trackDataRef->SetCustomFile(file);
    segment.trackInfoRef = std::make_shared<TrackInfoAssetReference>("CUSTOM", "info");
    segment.trackInfoRef->SetCustomFile(file);

    auto handle = system->BorrowHandle<PlayableTrackDataHandle>(PlayableTrackDataSetup({segment}, {}));
    handle->LoadIfNeeded();
    ASSERT_EQ(handle->State(), HandleState::Loaded);
    // Kept to show later that the rebuild reuses this very object.
    const PlayableTrackData* built = handle->Data();
    ASSERT_EQ(built->NoteCount(), 1);

    ASSERT_TRUE(chart.SetNotes({chart_testing::MakeNote(2.0f), chart_testing::MakeNote(3.0f)}).Ok());
    chart.SetDirty();
    system->Update();
    EXPECT_EQ(handle->State(), HandleState::Loaded);  // not before the file is saved
    EXPECT_EQ(handle->Data()->NoteCount(), 1);
    // The changed file is waiting in the queue, still tied to the one handle, while the built data
    // keeps its single note.
    EXPECT_EQ(system->saveFilesChanged.size(), 1u);
    EXPECT_EQ(system->HandlesBoundToSaveFiles.size(), 1u);
    // Copied as a number now, because the rebuild changes the object that built points to.
    const int cacheBefore = built->cacheIndex();
    file->WriteToDiskIfDirty(false);
    system->Update();
    // A higher index proves that a rebuild took place. The -1 makes missing data fail the
    // comparison instead of dereferencing null.
    EXPECT_GT(handle->Data() ? handle->Data()->cacheIndex() : -1, cacheBefore);
    ASSERT_EQ(handle->State(), HandleState::Loaded);
    EXPECT_EQ(handle->Data(), built);
    EXPECT_EQ(handle->Data()->NoteCount(), 2);
    system->ReturnHandle(handle.get());
}

}  // namespace
}  // namespace vurn
