// Tests of the playable chart's loading handle: loads, failures, reloads and undo.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/PlayableTrackDataHandle.h"
#include "chart/PlayableTrackDataTuning.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"
#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "engine/platform/FileSystem.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "playerdata/save/ISaveDataFile.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "framework/game/BuildSettingsSystem.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"

namespace vurn {
namespace {

using chart_testing::Entry;
using chart_testing::MakeNote;
using State = AssetReference<>::AssetLoadState;

// Clip loads whose outcome the test sets by clip name (Loaded unless told).
class FakeClipLoader : public IAudioClipLoader {
public:
    // Each load counts itself in its loader's live total from construction to destruction, so a
    // test can tell whether the handle let go of a load it no longer needs.
    class Load : public IAudioClipLoad {
    public:
        // Raised here and lowered in the destructor, so live goes up and down in step with the
        // objects themselves.
        Load(FakeClipLoader& owner_, std::string name_) : owner(owner_), name(std::move(name_)) { ++owner.live; }
        ~Load() override { --owner.live; }
        // The outcome is looked up at every attempt, not fixed at the start, so a test can hold a
        // load at Loading and finish it later by erasing the entry.
        State AttemptLoad() override {
            auto found = owner.outcome.find(name);
            return found == owner.outcome.end() ? State::Loaded : found->second;
        }
        // A plain reference: the destructor writes through it, so the loader must outlive every
        // load it gave out.
        FakeClipLoader& owner;
        std::string name;
    };

    // The load is keyed by the clip's asset name, which the fixture sets to "song"; the timing
    // asset's name, "clip", has no effect here.
    std::unique_ptr<IAudioClipLoad> StartLoad(const std::shared_ptr<AudioClipAssetReference>& clip) override {
        ++started;
        return std::make_unique<Load>(*this, clip->assetName);
    }

    // Keyed by clip asset name; a name without an entry loads at the first attempt.
    std::map<std::string, State> outcome;
    // Loads that exist now. After a reload it should be back at 1, not 2.
    int live = 0;
    // Loads ever asked for. Unlike live it does not fall when a load is destroyed, so it shows a
    // clip requested twice.
    int started = 0;
};

// Charts, their track info, clip timing and background held in a custom file in memory.
class PlayableTrackDataHandleTest : public chart_testing::PlayableTrackDataTest {
protected:
    // The base fixture goes first, since the lines after it work on its clip and file.
    void SetUp() override {
        PlayableTrackDataTest::SetUp();
        clip.clipAssetReference->assetName = "song";
        // The file holds plain addresses of fixture members, so these objects stay owned by the
        // fixture.
        file->objects["info"] = &info;
        file->objects["bg"] = &background;
        // The installed pointer is to a member of this fixture, which is why TearDown has to
        // remove it again before the fixture is gone.
        engine::ProcessInstance<IAudioClipLoader>::InstallSelf(&loader);
        // A new stack for each test, so that PerformUndo can't reach an edit made by an earlier
        // one.
        UndoRedoStack::InstallNew();
        engine::ProcessInstance<IPlayableTrackDataTuning>::InstallSelf(&tuning);
    }
    void TearDown() override {
        // The handle goes first: destroying its clip loads writes to the loader, and it should not
        // outlive the services it was loaded with.
        handle.reset();
        engine::ProcessInstance<IAudioClipLoader>::Remove(&loader);
        engine::ProcessInstance<IPlayableTrackDataTuning>::Remove(&tuning);
        // These settings are static and one test switches an option on; resetting them here keeps
        // that from changing the backgrounds of later tests.
        GraphicsQualitySettings::ActiveSettings = GraphicsQualitySettings{};
        PlayableTrackDataTest::TearDown();
    }

    // Makes a new reference object at each call, even for the same name. The name need not exist
    // in the file, which is how the tests ask for missing assets such as "noinfo".
    template <class R>
    std::shared_ptr<R> Ref(const std::string& name) {
        auto reference = std::make_shared<R>("CUSTOM", name);
        // The reference is tied to the file that is current at this moment; a test that swaps the
        // file must do so before making its references.
        reference->SetCustomFile(file);
        return reference;
    }

    // A chart in the file, not prepared: the handle prepares it.
    TrackData* FileChart(const std::string& name, const std::string& clipName = "clip") {
        auto chart = std::make_unique<TrackData>(name);
        chart->clipInfoAssetReferences.push_back(Ref<ClipInfoAssetReference>(clipName));
        chart->clipData = {Entry(0, 30)};
        // Two notes per chart, so a setup of two segments on the same chart has four.
        chart->notes = {MakeNote(4.0f), MakeNote(8.0f)};
        chart->background = Ref<BackgroundAssetReference>("bg");
        chart->OnFirstLoaded(nullptr);
        // The file gets a bare pointer while charts keeps the ownership. After clearing charts, a
        // name has to be registered again before anything resolves it.
        file->objects[name] = chart.get();
        charts.push_back(std::move(chart));
        return charts.back().get();
    }

    // Two calls with the same names give segments with separate reference objects, so the handle
    // has to match them by what they name, not by address.
    TrackDataSegment Segment(const std::string& chartName, const std::string& infoName = "info") {
        TrackDataSegment segment;
        segment.trackDataRef = Ref<TrackDataAssetReference>(chartName);
        segment.trackInfoRef = Ref<TrackInfoAssetReference>(infoName);
        return segment;
    }

    // Replaces the fixture's handle, so a reference returned by an earlier call must not be used
    // after the next one. When no asset is held at Loading, the load can finish within this call.
    PlayableTrackDataHandle& Load(std::vector<TrackDataSegment> segments, SetupParameters parameters = {}) {
        handle = std::make_shared<PlayableTrackDataHandle>(PlayableTrackDataSetup(std::move(segments), parameters));
        handle->LoadIfNeeded();
        return *handle;
    }

    // Looks at the fixture's current handle, so it must follow a Load. It compares names alone and
    // would add up assets of different types that share one.
    int UsedReferencesNamed(const std::string& name) const {
        int count = 0;
        for (const auto& used : handle->UsedAssetReferences())
            if (used.assetReference->AssetName() == name) ++count;
        return count;
    }

    TrackInfo info{"info"};
    Background background;
    FakeClipLoader loader;
    // Declared after the loader, so that it is destroyed before it even if TearDown did not reset
    // it.
    std::shared_ptr<PlayableTrackDataHandle> handle;
    engine::testing::LogCapture log;
};

// Sharing must not merge the segments: the assets are used once, yet the built chart still has two
// sections and the notes of both.
TEST_F(PlayableTrackDataHandleTest, TwoSegmentsNamingOneChartUseItsReferenceOnceAndBothReceiveIt) {
    TrackData* chart = FileChart("chartA");
    PlayableTrackDataHandle& loaded = Load({Segment("chartA"), Segment("chartA")});

    ASSERT_EQ(loaded.State(), HandleState::Loaded);
    EXPECT_EQ(loaded.Issues(), HandleIssue::None);
    EXPECT_EQ(UsedReferencesNamed("chartA"), 1);
    EXPECT_EQ(UsedReferencesNamed("info"), 1);
    EXPECT_EQ(UsedReferencesNamed("clip"), 1);
    EXPECT_EQ(loader.started, 1);  // one clip, loaded once
    const auto& segments = loaded.GetLoadedData()->segments;
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].trackData.Get(), chart);
    EXPECT_EQ(segments[1].trackData.Get(), chart);
    // The second segment is checked as well, since its background reference is the one that was
    // recognised as a repeat.
    EXPECT_EQ(segments[1].background.Get(), &background);
    ASSERT_NE(loaded.Data(), nullptr);
    EXPECT_EQ(loaded.Data()->TrackDataSections().size(), 2u);
    // Two segments with the chart's two notes each: 2 x 2 = 4.
    EXPECT_EQ(loaded.Data()->NoteCount(), 4);
    EXPECT_EQ(loaded.Data()->Spline(), loaded.Spline().get());
    EXPECT_EQ(loaded.ToString(), "TrackDataSegment");
    EXPECT_TRUE(loaded.FirstSectionForCheckpointIsSong(0));
    EXPECT_EQ(loaded.Setup()->SegmentCount(), 2);
}

// A chart or clip timing that fails never lets its segment finish: the handle
// waits in Loading with a critical issue instead of building half a chart.
TEST_F(PlayableTrackDataHandleTest, AFailedChartOrClipTimingKeepsTheHandleLoadingWithACriticalIssue) {
    struct Case {
        const char* name;
        const char* segmentChart;
        const char* clipTiming;
        HandleIssue expected;
    };
    // The first case names a chart that is not in the file; the second finds its chart, but that
    // chart points to clip timing that is not there.
    for (const Case& c : {Case{"chart", "missing", "clip", HandleIssue::TrackDataError},
                          Case{"clip timing", "chartB", "noclip", HandleIssue::ClipInfoError}}) {
        SCOPED_TRACE(c.name);
        // Frees the chart of the previous case; the next line registers "chartB" again, so the
        // file's entry points to a live chart before the load starts.
        charts.clear();
        FileChart("chartB", c.clipTiming);
        PlayableTrackDataHandle& loading = Load({Segment(c.segmentChart)});
        // Several steps, because a handle that gave up waiting on a later update would still look
        // right after the first.
        for (int step = 0; step < 3; ++step) loading.UpdateHandle();
        EXPECT_EQ(loading.State(), HandleState::Loading);
        EXPECT_TRUE(loading.HasIssue(c.expected));
        EXPECT_TRUE(loading.HasAnyCriticalIssue());
        EXPECT_EQ(loading.Data(), nullptr);
    }
}

TEST_F(PlayableTrackDataHandleTest, AMissingTrackInfoIsCriticalOnlyWhenTheSetupNeedsIt) {
    FileChart("chartA");
    SetupParameters allowing;
    allowing.allowNoTrackInfo = true;

    EXPECT_TRUE(Load({Segment("chartA", "noinfo")}).HasAnyCriticalIssue());
    // Compares the whole mask, so a second issue raised by the same load would fail here.
    EXPECT_EQ(handle->Issues(), HandleIssue::TrackInfoError);

    // The issue is still recorded when track info is optional; the setup changes whether it counts
    // as critical and whether the load may finish.
    PlayableTrackDataHandle& allowed = Load({Segment("chartA", "noinfo")}, allowing);
    EXPECT_EQ(allowed.State(), HandleState::Loaded);
    EXPECT_TRUE(allowed.HasIssue(HandleIssue::TrackInfoError));
    EXPECT_FALSE(allowed.HasAnyCriticalIssue());

    // The allowance covers track info alone: with the clip failing too, the same setup is critical
    // again.
    loader.outcome["song"] = State::FailedAssetNotFound;
    EXPECT_TRUE(Load({Segment("chartA", "noinfo")}, allowing).HasAnyCriticalIssue());
}

TEST_F(PlayableTrackDataHandleTest, AFailedAudioClipReachesLoadedYetCountsAsCritical) {
    FileChart("chartA");
    loader.outcome["song"] = State::FailedAssetNotFound;
    PlayableTrackDataHandle& loaded = Load({Segment("chartA")});
    // Unlike a failed chart or clip timing, a failed clip doesn't hold the load back, so callers
    // can't take Loaded to mean that there is no critical issue.
    EXPECT_EQ(loaded.State(), HandleState::Loaded);
    EXPECT_NE(loaded.Data(), nullptr);
    EXPECT_EQ(loaded.Issues(), HandleIssue::ClipError);
    EXPECT_TRUE(loaded.HasAnyCriticalIssue());
}

TEST_F(PlayableTrackDataHandleTest, DataIsNullDuringAReloadAndTheSameChartRebuiltAfterIt) {
    FileChart("chartA");
    PlayableTrackDataHandle& loaded = Load({Segment("chartA")});
    // Kept to compare addresses later: a reload rebuilds this same object, so a caller's pointer
    // stays the same while Data() is null in between.
    const PlayableTrackData* before = loaded.Data();
    ASSERT_NE(before, nullptr);
    // As the address does not change, the rising cache index is what shows that the content was
    // rebuilt.
    const int cacheBefore = before->cacheIndex();
    int arrivals = 0;
    // Subscribed after the first load has finished, so the count covers the reload alone.
    loaded.OnLoaded.Subscribe([&](PlayableTrackDataHandle&) { ++arrivals; });

    // Holds the reload halfway, so that the state between two loads can be looked at.
    loader.outcome["song"] = State::Loading;
    loaded.UsedAssetReferenceChanged();
    EXPECT_EQ(loaded.State(), HandleState::Loading);
    EXPECT_EQ(loaded.Data(), nullptr);
    EXPECT_EQ(loader.live, 1);  // the earlier load's clip was let go

    loader.outcome.erase("song");
    // The load in progress is asked again and now finds no entry, which means Loaded, so this one
    // step finishes the handle.
    loaded.UpdateHandle();
    ASSERT_EQ(loaded.State(), HandleState::Loaded);
    EXPECT_EQ(loaded.Data(), before);
    EXPECT_GT(loaded.Data()->cacheIndex(), cacheBefore);
    EXPECT_EQ(arrivals, 1);

    // A setup replaced while loading starts the load over for its own segments.
    loader.outcome["song"] = State::Loading;
    loaded.UsedAssetReferenceChanged();
    ASSERT_EQ(loaded.State(), HandleState::Loading);
    // The handle is still waiting on the clip for one segment here. Two sections afterwards show
    // that the old setup's load was not finished in its place.
    loaded.ReplaceSetup(
        PlayableTrackDataSetup(std::vector<TrackDataSegment>{Segment("chartA"), Segment("chartA")}, {}));
    loader.outcome.erase("song");
    loaded.UpdateHandle();
    ASSERT_EQ(loaded.State(), HandleState::Loaded);
    EXPECT_EQ(loaded.Data()->TrackDataSections().size(), 2u);
    // The load begun for the replaced setup was released; a leaked one would leave 2.
    EXPECT_EQ(loader.live, 1);

    // A replaced setup reloads as well, into the same object.
    loaded.ReplaceSetup(PlayableTrackDataSetup(std::vector<TrackDataSegment>{Segment("chartA")}, {}));
    // No update is needed in between: every asset is ready, so the reload completes inside
    // ReplaceSetup.
    ASSERT_EQ(loaded.State(), HandleState::Loaded);
    EXPECT_EQ(loaded.Data(), before);
    EXPECT_EQ(loaded.Data()->TrackDataSections().size(), 1u);
}

// The mask holds this load's failures only: once the file is mended, a reload reads clean.
TEST_F(PlayableTrackDataHandleTest, AHandleLoadedWithAClipErrorReloadsCleanAfterTheFileIsFixed) {
    FileChart("chartA");
    loader.outcome["song"] = State::FailedAssetNotFound;
    PlayableTrackDataHandle& loaded = Load({Segment("chartA")});
    ASSERT_TRUE(loaded.HasIssue(HandleIssue::ClipError));

    loader.outcome.erase("song");
    loaded.UsedAssetReferenceChanged();
    // With the clip ready the reload runs to its end inside the call above, so the mask read here
    // belongs to the new load.
    EXPECT_EQ(loaded.State(), HandleState::Loaded);
    EXPECT_EQ(loaded.Issues(), HandleIssue::None);
    EXPECT_FALSE(loaded.HasAnyCriticalIssue());
}

TEST_F(PlayableTrackDataHandleTest, TheDefaultBackgroundStandsInForNoneAndWhileRepeatedElementsAreDropped) {
    TrackData* plain = FileChart("plain");
    // Takes away the reference itself, which is a different case from one that names a missing
    // background.
    plain->background.reset();
    FileChart("chartA");
    Background fallback;
    file->objects["default"] = &fallback;

    // Without build settings there is no default: the section goes without, which is not critical.
    PlayableTrackDataHandle& without = Load({Segment("plain")});
    ASSERT_EQ(without.State(), HandleState::Loaded);
    EXPECT_EQ(without.GetLoadedData()->segments[0].background.Get(), nullptr);
    // The missing background is reported even though the handle loads, so a test for trouble must
    // ask for critical issues and not for a mask of None.
    EXPECT_EQ(without.Issues(), HandleIssue::BackgroundError);
    EXPECT_FALSE(without.HasAnyCriticalIssue());

    engine::GameObject* root = engine::GameObject::CreateDetached("Build Settings");
    auto* buildSettings = root->AddComponent<BuildSettingsAsset>();
    buildSettings->defaultBackground.CopyFrom(Ref<BackgroundAssetReference>("default").get());
    BuildSettingsAsset::SetInstance(buildSettings);

    // One segment of each kind in one setup: the default fills in for the first and must not
    // replace the second's own background.
    PlayableTrackDataHandle& loaded = Load({Segment("plain"), Segment("chartA")});
    ASSERT_EQ(loaded.State(), HandleState::Loaded);
    EXPECT_EQ(loaded.Issues(), HandleIssue::None);
    EXPECT_EQ(loaded.GetLoadedData()->segments[0].background.Get(), &fallback);
    EXPECT_EQ(loaded.GetLoadedData()->segments[1].background.Get(), &background);

    // Set before a new Load, because the choice of background is made while loading.
    GraphicsQualitySettings::ActiveSettings.disableRepeatedBackgroundElements = true;
    PlayableTrackDataHandle& dropped = Load({Segment("chartA")});
    ASSERT_EQ(dropped.State(), HandleState::Loaded);
    EXPECT_TRUE(dropped.GetLoadedData()->forceDefaultBackground);
    EXPECT_EQ(dropped.GetLoadedData()->segments[0].background.Get(), &fallback);
    // The chart's own background is not merely hidden: the handle doesn't list it among the assets
    // it uses.
    EXPECT_EQ(UsedReferencesNamed("bg"), 0);
    // The instance is cleared before its object is destroyed, so nothing can look up a destroyed
    // component.
    engine::ProcessInstance<BuildSettingsAsset>::Clear();
    engine::DestroyImmediate(root);
}

TEST_F(PlayableTrackDataHandleTest, AnUndoReloadsInTheNextStepAndTheLoadRestoresTheEditorState) {
    FileChart("chartA");
    PlayableTrackDataHandle& loaded = Load({Segment("chartA")});
    PlayableTrackData* chart = loaded.Data();
    ASSERT_NE(chart, nullptr);
    std::vector<double> restoredTimes;
    // The event is static and the callback writes to a local vector, so it must be unsubscribed
    // before this test returns.
    const auto subscription =
        PlayableTrackData::OnUndoRedoPerformed.Subscribe([&](double time) { restoredTimes.push_back(time); });
    const int before = chart->NoteCount();
    std::vector<bool> selection(static_cast<std::size_t>(before), false);
    // Selects the second note. The flags should come back exactly as they were before the edit, at
    // their old length of one per note.
    selection[1] = true;
    chart->NoteIsSelected(selection);

    // The two times differ on purpose: the undo has to report 12.5, where the edit began, and not
    // 13.
    chart->BeginEditing(12.5);
    chart->AddNotes({MakeNote(6.0f)});
    chart->EndEditing(13.0);
    ASSERT_EQ(chart->NoteCount(), before + 1);
    UndoRedoStack::PerformUndo();
    // Not at once: the play of this frame keeps its chart.
    EXPECT_EQ(loaded.State(), HandleState::Loaded);
    EXPECT_EQ(chart->NoteCount(), before + 1);
    // The undo leaves a request behind that the next UpdateHandle takes up.
    ASSERT_TRUE(loaded.ReloadRequested());
    // The state is still Loaded at step 0, so the first update is forced; without that the loop
    // would end before the reload began. Ten steps bound the wait.
    for (int step = 0; step < 10 && (step == 0 || loaded.State() != HandleState::Loaded); ++step) loaded.UpdateHandle();
    ASSERT_EQ(loaded.State(), HandleState::Loaded);
    // The old pointer is still good, as the reload rebuilt the chart in place: 2 notes, 3 after
    // the edit, 2 again.
    EXPECT_EQ(chart->NoteCount(), before);
    EXPECT_EQ(chart->editorCache().noteIsSelected, selection);
    EXPECT_EQ(restoredTimes, std::vector<double>{12.5});
    // The load used up the pending undo; if it stayed set, the next load would restore the time a
    // second time.
    EXPECT_FALSE(UndoRedoStack::HasPerformedUndoRedo());

    // A later load has nothing more to apply.
    loaded.UsedAssetReferenceChanged();
    EXPECT_EQ(restoredTimes.size(), 1u);
    PlayableTrackData::OnUndoRedoPerformed.Unsubscribe(subscription);
}

// A custom track file on disk holding one chart, written as that chart's JSON.
class DiskChartFile : public chart_testing::MemoryFile, public ISaveDataFile {
public:
    explicit DiskChartFile(std::string path_) : path(std::move(path_)) {}
    void MarkDirty() override { dirty = true; }
    bool IsDirty() const override { return dirty; }
    // Returns true when something was written and the write succeeded; a clean file returns false
    // and leaves writes as it was.
    bool WriteToDiskIfDirty(bool) override {
        if (!dirty) return false;
        dirty = false;
        ++writes;
        return engine::FileSystem::WriteAllText(path, engine::ObjectToJson(*chart)).Ok();
    }
    void ResetData() override {}
    void ReadFromDisk() override {}
    void Delete(bool) override {}
    std::string FilePath() const override { return path; }
    std::string FileNameNoExtension() const override { return "Song"; }
    int FileHash() const override { return 0; }

    std::string path;
    // Not owned, and dereferenced by a dirty write, so it has to be set before the first save.
    TrackData* chart = nullptr;
    bool dirty = false;
    // Counts the writes begun, which shows that an undo alone saves nothing.
    int writes = 0;
};

TEST_F(PlayableTrackDataHandleTest, AnUndoneNoteOfACustomChartLeavesThePlayableChartAndIsNeverSaved) {
    auto disk = std::make_shared<DiskChartFile>((root / "persistent" / "Song.qvbn").string());
    // Copies the entries already registered, so the info, background and clip timing can be found
    // in the new file too.
    disk->objects = file->objects;
    // Must come before FileChart and Segment, which tie their references to whatever file is
    // current.
    file = disk;
    disk->chart = FileChart("chartA");
    // FileChart passed no file; this call gives the chart the one that its edits mark dirty and
    // SaveChanges writes.
    disk->chart->OnFirstLoaded(disk);
    auto system = std::make_shared<AssetLoadingSystem>();
    system->Init(nullptr);
    std::shared_ptr<PlayableTrackDataHandle> pooled =
        system->BorrowHandle<PlayableTrackDataHandle>(PlayableTrackDataSetup({Segment("chartA")}, {}));
    pooled->LoadIfNeeded();
    // The system drives the handle here instead of direct UpdateHandle calls. The loop ends as
    // soon as there is data and gives up after five frames.
    for (int frame = 0; frame < 5 && !pooled->Data(); ++frame) system->Update();
    PlayableTrackData* chart = pooled->Data();
    ASSERT_NE(chart, nullptr);
    // Asks the handle for its data each time. During a reload that is null and the list is empty,
    // which differs from the original, so the wait below goes on.
    const auto times = [&] {
        std::vector<float> list;
        if (const PlayableTrackData* data = pooled->Data())
            for (const Note& note : data->Notes()) list.push_back(note.time);
        return list;
    };
    const std::vector<float> original = times();

    chart->BeginEditing(6.0);
    chart->AddNotes({MakeNote(6.0f)});
    chart->EndEditing(6.0);
    ASSERT_NE(times(), original);
    UndoRedoStack::PerformUndo();
    for (int frame = 0; frame < 5 && times() != original; ++frame) system->Update();
    EXPECT_EQ(times(), original);
    // Undoing does not make the file clean again: it stays marked, yet nothing has reached the
    // disk.
    EXPECT_TRUE(chart->AnyCustomFileIsDirty());
    EXPECT_EQ(disk->writes, 0);

    // The next edit writes back what the playable chart holds: no 6 s note.
    chart->BeginEditing(9.0);
    chart->AddNotes({MakeNote(9.0f)});
    chart->EndEditing(9.0);
    chart->SaveChanges();
    EXPECT_EQ(disk->writes, 1);
    // Read back from disk, so the check covers the written JSON and not the chart in memory.
    auto text = engine::FileSystem::ReadAllText(disk->path);
    ASSERT_TRUE(text.Ok());
    TrackData readBack("readBack");
    ASSERT_TRUE(engine::ObjectFromJsonOverwrite(readBack, text.value).Ok());
    std::vector<float> saved;
    for (const Note& note : readBack.notes) saved.push_back(note.time);
    // The original 4 and 8 plus the new 9; a 6 here would mean the undone note had survived in the
    // chart being saved.
    EXPECT_EQ(saved, (std::vector<float>{4.0f, 8.0f, 9.0f}));

    // A borrowed handle goes back to the system before the test drops its pointer; the updates
    // then run before Shutdown.
    system->ReturnHandle(pooled.get());
    pooled.reset();
    for (int frame = 0; frame < 3; ++frame) system->Update();
    system->Shutdown();
}

TEST_F(PlayableTrackDataHandleTest, DestroyingLetsEverythingGo) {
    FileChart("chartA");
    PlayableTrackDataHandle& loaded = Load({Segment("chartA")});
    // Makes sure there is a load to release, or the zero below would prove nothing.
    ASSERT_EQ(loader.live, 1);
    loaded.DestroyIfNeeded();
    EXPECT_EQ(loaded.State(), HandleState::Destroyed);
    EXPECT_EQ(loaded.Data(), nullptr);
    EXPECT_EQ(loader.live, 0);
    EXPECT_TRUE(loaded.UsedAssetReferences().empty());
}

TEST(PlayableTrackDataHandleIssues, TheIssueKindFollowsTheAssetType) {
    EXPECT_EQ(PlayableTrackDataHandle::GetIssueTypeForAssetType(engine::TypeRegistry::Of<ClipInfo>()),
              HandleIssue::ClipInfoError);
    EXPECT_EQ(PlayableTrackDataHandle::GetIssueTypeForAssetType(engine::TypeRegistry::Of<TrackData>()),
              HandleIssue::TrackDataError);
    EXPECT_EQ(PlayableTrackDataHandle::GetIssueTypeForAssetType(engine::TypeRegistry::Of<TrackInfo>()),
              HandleIssue::TrackInfoError);
    EXPECT_EQ(PlayableTrackDataHandle::GetIssueTypeForAssetType(engine::TypeRegistry::Of<Background>()),
              HandleIssue::BackgroundError);
    // No type at all is filed as a background issue, the kind that is not critical on its own.
    EXPECT_EQ(PlayableTrackDataHandle::GetIssueTypeForAssetType(nullptr), HandleIssue::BackgroundError);
    PlayableTrackDataHandle handle{PlayableTrackDataSetup{}};
    // An empty mask has the issue None, because asking for no bits is met by any mask.
    EXPECT_TRUE(handle.HasIssue(HandleIssue::None));
    handle.AddIssue<FacetedGroundSettingsCollection>(nullptr);
    EXPECT_TRUE(handle.HasIssue(HandleIssue::BackgroundError));
    // A combined question needs every bit: background alone does not answer for background and
    // clip together.
    EXPECT_FALSE(handle.HasIssue(HandleIssue::BackgroundError | HandleIssue::ClipError));
    EXPECT_FALSE(handle.HasAnyCriticalIssue());
    handle.ClearIssues();
    EXPECT_EQ(handle.Issues(), HandleIssue::None);
}

}  // namespace
}  // namespace vurn
