// PlayableTrackDataHandle: loading a setup's assets, building the chart, and the pooled handles.
#include "chart/PlayableTrackDataHandle.h"

#include "chart/PlayableTrackDataLoadedData.h"
#include "chart/PlayableTrackDataTuning.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/collections/ListPool.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/assets/LoadingHandleAsset.h"
#include "framework/game/BuildSettingsSystem.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"

namespace vurn {

namespace {

// Before the play layer installs its tuning: no health, speed 1, no scores.
class DefaultChartTuning final : public IPlayableTrackDataTuning {
public:
    DifficultySettings GetSettingsForDifficulty(TrackData::DifficultyType) const override { return {}; }
    float GetTrackSpeedForDifficulty(TrackData::DifficultyType) const override { return 1.0f; }
    SplineTrackData::GameplayTuning GetSplineTuning() const override { return {}; }
    std::shared_ptr<const IMaxPossibleScores> CreateMaxPossibleScores(
        std::shared_ptr<const PlayableNoteData>) const override {
        return nullptr;
    }
};

// Looked up again for each build, so tuning installed later takes effect with the next chart that
// is built or rebuilt.
const IPlayableTrackDataTuning& ChartTuning() {
    if (const IPlayableTrackDataTuning* installed = engine::ProcessInstance<IPlayableTrackDataTuning>::Get())
        return *installed;
    static const DefaultChartTuning defaults;
    return defaults;
}

class PooledChartHandles final : public IPlayableTrackServices {
public:
    std::shared_ptr<IPlayableTrackDataHandle> BorrowHandle(const IPlayableTrackSetup& setup) override {
        const auto* chartSetup = dynamic_cast<const PlayableTrackDataSetup*>(&setup);
        AssetLoadingSystem* system = AssetLoadingSystem::Instance();
        // Null means either a setup of another kind or no asset loading system yet; callers have
        // to check for it.
        if (!chartSetup || !system) return nullptr;
        return system->BorrowHandle<PlayableTrackDataHandle>(*chartSetup);
    }
};

// Whether another holder has this segment's track metadata loaded and it is a
// calibration track; starts no load.
bool IsLoadedCalibrationTrack(const TrackDataSegment& segment) {
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    if (!system || !segment.trackInfoRef) return false;
    // The borrow must be paired with the return below on every path, and the metadata is read
    // before the handle is given back. Metadata that is not loaded yet gives false, the same as an
    // ordinary track.
    std::shared_ptr<MetadataHandle> handle = system->BorrowHandle<MetadataHandle>(*segment.trackInfoRef);
    const vurn::TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;
    const bool calibration = metadata && metadata->trackType == TrackType::Calibration;
    system->ReturnHandle(handle.get());
    return calibration;
}

}  // namespace

PlayableTrackDataHandle::PlayableTrackDataHandle(const PlayableTrackDataSetup& setup_)
    : setup(std::make_shared<PlayableTrackDataSetup>(setup_)), spline(std::make_shared<SplineTrackData>()) {
    // The callback captures `this`; the subscription is kept as a member so that it ends with the
    // handle.
    recordsOverwritten = UndoRedoStack::OnRecordsOverwritten.SubscribeScoped(
        [this](std::span<engine::Object* const> overwritten) { HandleRecordsOverwritten(overwritten); });
}

PlayableTrackDataHandle::~PlayableTrackDataHandle() { ReleaseUsedClips(); }

void PlayableTrackDataHandle::ReplaceSetup(const PlayableTrackDataSetup& newSetup) {
    // A new object takes the old one's place, so a raw pointer taken from Setup() earlier must not
    // be used after this call. In states other than Loaded and Loading the setup is just stored,
    // and the next EnterLoading reads it.
    setup = std::make_shared<PlayableTrackDataSetup>(newSetup);
    if (state == HandleState::Loaded) {
        ReloadIfPossible();
    } else if (state == HandleState::Loading) {
        // What was found so far belongs to the old segments: start over for the new ones.
        ClearUsedAssetReferences();
        // Called directly because the state is Loading already and does not change. The used
        // references are cleared first, since EnterLoading adds the new setup's references but
        // does not remove old ones.
        EnterLoading();
        UpdateHandle();
    }
}

bool PlayableTrackDataHandle::HasAnyCriticalIssue() const {
    // Any one critical bit is enough here, unlike HasIssue, which wants all bits of its argument
    // set.
    if ((issues & HandleIssue::CriticalIssues) != HandleIssue::None) return true;
    return HasIssue(HandleIssue::TrackInfoError) && !setup->setupParameters.allowNoTrackInfo;
}

HandleIssue PlayableTrackDataHandle::GetIssueTypeForAssetReference(AssetReference<>* assetReference) {
    return GetIssueTypeForAssetType(assetReference ? assetReference->assetType() : nullptr);
}

HandleIssue PlayableTrackDataHandle::GetIssueTypeForAssetType(const engine::TypeInfo* assetType) {
    // Audio clips are not engine assets: their loads report ClipError themselves.
    if (!assetType) return HandleIssue::BackgroundError;
    if (assetType->IsA<ClipInfo>()) return HandleIssue::ClipInfoError;
    if (assetType->IsA<TrackData>()) return HandleIssue::TrackDataError;
    if (assetType->IsA<TrackInfo>()) return HandleIssue::TrackInfoError;
    // The catch-all for other types: a ground look that fails to load is also reported as a
    // background error, and so does not count as a chart failure.
    return HandleIssue::BackgroundError;
}

void PlayableTrackDataHandle::InstallServices() {
    // One shared object serves all calls, so installing again hands out the same services, while
    // the undo history below starts anew.
    static const auto services = std::make_shared<PooledChartHandles>();
    engine::ProcessInstance<IPlayableTrackServices>::Install(services);
    // Each boot's edits start a history of their own.
    UndoRedoStack::InstallNew();
}

bool PlayableTrackDataHandle::FirstSectionForCheckpointIsSong(int checkpointIndex) const {
    const PlayableTrackData* chart = Data();
    // The empty check comes first because the lookup's result is read directly and needs a section
    // to exist.
    if (!chart || chart->TrackDataSections().empty()) return false;
    return PlayableTrackCheckpoints::GetFirstTrackDataSectionForCheckpoint(chart->TrackDataSections(), checkpointIndex)
               .trackType == TrackType::Song;
}

std::string PlayableTrackDataHandle::ToString() const {
    // A segment has no text form of its own: its type name stands for it.
    return "TrackDataSegment";
}

// ---- Loading steps ----

void PlayableTrackDataHandle::AddUsedAssetReferences(const std::vector<AssetReference<>*>* references) {
    if (!references) return;
    for (AssetReference<>* reference : *references) AddUsedAssetReference(reference);
}

// Loading runs on the handle's own copies, so a reference taken from a chart or setup is exchanged
// for the equal copy before its asset is read.
AssetReference<>* PlayableTrackDataHandle::UsedCopyOf(AssetReference<>* reference) const {
    for (const UsedAssetReference& used : usedAssetReferences)
        if (AssetReference<>::Equals(used.assetReference.get(), reference)) return used.assetReference.get();
    return reference;
}

void PlayableTrackDataHandle::AddUsedClip(const std::shared_ptr<AudioClipAssetReference>& clip) {
    // Clips join only during a load, and equal clips share one entry: two sections with the same
    // music start a single audio load.
    if (!clip || state != HandleState::Loading) return;
    for (const UsedClip& used : usedClips)
        if (*used.clip == *clip) return;
    UsedClip used;
    used.clip = clip;
    // With no loader installed the entry keeps a null load, which Loading counts as done without
    // raising an issue.
    if (IAudioClipLoader* loader = engine::ProcessInstance<IAudioClipLoader>::Get()) used.load = loader->StartLoad(clip);
    usedClips.push_back(std::move(used));
}

void PlayableTrackDataHandle::ReleaseUsedClips() {
    // Ending a load lets its audio go.
    usedClips.clear();
}

// Runs when a chart first arrives and again in each Loading step, so assets that came in since
// then are picked up. A segment without a chart gives false, so a chart that failed to load keeps
// BuildChart from running; the issue mask tells callers why.
bool PlayableTrackDataHandle::CheckIsLoaded(LoadedData::Segment& loadedSegment) {
    TrackData* chart = loadedSegment.trackData.Get();
    if (!chart) return false;
    chart->LoadAllNeededData();
    CheckIsBackgroundLoaded(chart->background.get(), loadedSegment.index);
    loadedSegment.groundSettingsToUse = CheckIsAssetLoaded<FacetedGroundSettingsCollection>(chart->groundSettingsToUse.get());
    loadedSegment.groundSettingsOverTime =
        CheckIsAssetLoaded<FacetedGroundSettingsOverTime>(chart->groundSettingsOverTime.get());
    // Answers for the chart's own data only. Backgrounds and ground looks may still be null here;
    // waiting for them is the job of the reference loop in Loading.
    return chart->IsAllDataLoaded();
}

void PlayableTrackDataHandle::CheckIsBackgroundLoaded(BackgroundAssetReference* backgroundRef, int segment) {
    if (!loadedData || segment < 0 || segment >= static_cast<int>(loadedData->segments.size())) return;
    // The default steps in when the chart names no background or when the load forces it for all
    // segments.
    if (loadedData->forceDefaultBackground || !AssetReferenceHelpers::HasAsset(backgroundRef))
        backgroundRef = defaultBackground.get();
    if (!backgroundRef) return;
    AddUsedAssetReference(backgroundRef);
    auto* used = dynamic_cast<BackgroundAssetReference*>(UsedCopyOf(backgroundRef));
    // The segment's background is set only once the asset is in memory; until then the entry is
    // left alone and a later step tries again.
    if (Background* background = used ? used->assetWithoutLoading() : nullptr)
        loadedData->segments[static_cast<std::size_t>(segment)].background = background;
}

// Follows a freshly loaded asset to what it needs in turn: a chart adds its clip infos, a clip
// info adds its audio clip, a background adds its dependants. Loading marks the reference done
// before calling, so this runs once for it in a load.
void PlayableTrackDataHandle::FirstLoadedAssetReference(AssetReference<>* assetReference) {
    engine::Object* asset = assetReference ? assetReference->loadedObject() : nullptr;
    if (auto* background = dynamic_cast<Background*>(asset)) {
        using ReferenceListPool = ListPool<AssetReference<>*>;
        std::vector<AssetReference<>*>* dependants = ReferenceListPool::Borrow();
        dependants->clear();
        background->GetDependantAssets(*dependants);
        AddUsedAssetReferences(dependants);
        // Emptied before it goes back, so the pool keeps no pointers to this background's
        // references. The list must not be touched after its return.
        dependants->clear();
        ReferenceListPool::Return(dependants);
        return;
    }
    if (auto* clipInfo = dynamic_cast<ClipInfo*>(asset)) {
        AddUsedClip(clipInfo->clipAssetReference);
        return;
    }
    if (auto* looks = dynamic_cast<FacetedGroundSettingsCollection*>(asset)) {
        looks->ResolveEntriesByName(assetReference->Bundle());
        return;
    }
    auto* chart = dynamic_cast<TrackData*>(asset);
    if (!chart || !loadedData) return;
    for (const std::shared_ptr<ClipInfoAssetReference>& clipInfoRef : chart->clipInfoAssetReferences)
        AddUsedAssetReference(clipInfoRef.get());
    // There is no early exit, because one chart may serve several segments: for a setup of charts
    // A, B, A, loading A fills segments 0 and 2.
    for (std::size_t i = 0; i < setup->trackDataSegments.size() && i < loadedData->segments.size(); ++i) {
        if (!AssetReference<>::Equals(setup->trackDataSegments[i].trackDataRef.get(), assetReference)) continue;
        LoadedData::Segment& segment = loadedData->segments[i];
        // Must be set before CheckIsLoaded, which starts from the segment's chart.
        segment.trackData = chart;
        segment.splinePath = chart->SplineData();
        segment.feverTimeData = chart->FeverTime();
        CheckIsLoaded(segment);
    }
}

// ---- Handle steps ----

void PlayableTrackDataHandle::EnterLoading() {
    if (!spline) spline = std::make_shared<SplineTrackData>();
    // Each load reports its own failures: a file fixed since the last load must not read as broken.
    ClearIssues();
    ReleaseUsedClips();
    // Replaces all that the previous load found. Reloading therefore reads the old segments before
    // it switches the state.
    loadedData = std::make_unique<LoadedData>(spline, static_cast<int>(setup->trackDataSegments.size()));
    // The handle fills a reference of its own; without build settings it stays as constructed.
    defaultBackground = std::make_unique<BackgroundAssetReference>();
    if (BuildSettingsAsset* buildSettings = BuildSettingsAsset::Instance())
        defaultBackground->CopyFrom(&buildSettings->defaultBackground);

    // One calibration track is enough to keep the charts' own backgrounds, even when the graphics
    // settings turn repeated elements off. Only metadata already loaded at this moment counts, as
    // the check starts no load. The result has to be in place before CheckIsBackgroundLoaded reads
    // it.
    bool anyCalibration = false;
    for (const TrackDataSegment& segment : setup->trackDataSegments)
        if (IsLoadedCalibrationTrack(segment)) anyCalibration = true;
    loadedData->forceDefaultBackground =
        !anyCalibration && GraphicsQualitySettings::ActiveSettings.disableRepeatedBackgroundElements;

    // The override is only loaded, with its dependants; sections keep their charts' backgrounds.
    if (AssetReferenceHelpers::HasAsset(setup->backgroundOverride.get())) AddUsedAssetReference(setup->backgroundOverride.get());
    for (const TrackDataSegment& segment : setup->trackDataSegments) {
        AddUsedAssetReference(segment.trackDataRef.get());
        AddUsedAssetReference(segment.trackInfoRef.get());
    }
}

// One polling step: it advances references, then clips, then segments, and builds the chart when
// nothing is pending. Clips come after references because a clip info that finishes in the first
// loop may add a clip that is then started in this same step.
void PlayableTrackDataHandle::Loading() {
    ProfilerBlock block = ProfilerBlock::Start("PlayableTrackDataHandle.Loading");
    if (!loadedData) return;
    bool complete = true;
    // By index: a finished reference may add further ones, visited in this same step.
    for (std::size_t i = 0; i < usedAssetReferences.size(); ++i) {
        if (usedAssetReferences[i].isDoneLoading) continue;
        AssetReference<>* reference = usedAssetReferences[i].assetReference.get();
        reference->AttemptLoad();
        // A failed reference counts as done, so a missing background raises its issue but does not
        // hold up the chart.
        if (AssetReferenceHelpers::HasErrorOrNoAsset(reference)) {
            usedAssetReferences[i].isDoneLoading = true;
            AddIssue(reference);
        } else if (reference->assetLoadState() == AssetReference<>::AssetLoadState::Loaded) {
            // Set through the index and before the call, which may add entries and move the
            // vector's storage; a reference to the entry held across it could dangle.
            usedAssetReferences[i].isDoneLoading = true;
            FirstLoadedAssetReference(reference);
        } else {
            complete = false;
        }
    }
    for (UsedClip& used : usedClips) {
        if (used.isDoneLoading) continue;
        if (!used.load) {
            used.isDoneLoading = true;
            continue;
        }
        const AssetReference<>::AssetLoadState clipState = used.load->AttemptLoad();
        if (clipState == AssetReference<>::AssetLoadState::Loading) {
            complete = false;
            continue;
        }
        // Any end other than Loaded is a failure, yet the clip still counts as finished, so the
        // chart can be built while ClipError marks it as critical.
        used.isDoneLoading = true;
        if (clipState != AssetReference<>::AssetLoadState::Loaded) AddIssue(HandleIssue::ClipError, nullptr);
    }
    // All segments are checked even after one is incomplete, so that each gets its assets filled
    // in during this step.
    for (LoadedData::Segment& segment : loadedData->segments)
        if (!CheckIsLoaded(segment)) complete = false;
    if (!complete) return;
    BuildChart();
}

void PlayableTrackDataHandle::BuildChart() {
    const IPlayableTrackDataTuning& tuning = ChartTuning();
    engine::Status built;
    // An existing chart takes the new setup in place, so the object stays the same across reloads
    // and pointers to it keep their target; Data() hides it until the state is Loaded again.
    if (data) {
        built = data->AssignNewSetup(*setup, *loadedData, tuning);
    } else {
        auto made = PlayableTrackData::Create(*setup, *loadedData, tuning);
        if (made.Ok()) data = std::move(made.value);
        built = made.status;
    }
    if (!built.Ok()) {
        // Cannot happen once every segment reports loaded; kept from looking playable all the same.
        if (!HasIssue(HandleIssue::TrackDataError))
            engine::Log::Error("The playable chart could not be built: " + built.message);
        // The state stays Loading after a failure, so a later step may try again; this bit then
        // keeps the message above from being logged a second time in the same load.
        AddIssue(HandleIssue::TrackDataError, nullptr);
        return;
    }
    SetState(HandleState::Loaded);
}

// The undone state is applied here, after the rebuild, because the chart must first hold the notes
// from the restored records. Using up the mark keeps a later load from applying the same undo
// again.
void PlayableTrackDataHandle::EnterLoaded() {
    if (!UndoRedoStack::HasPerformedUndoRedo()) return;
    if (data) data->ProcessRedoUndo();
    UndoRedoStack::UsePerformedUndoRedo();
}

void PlayableTrackDataHandle::HandleRecordsOverwritten(std::span<engine::Object* const> overwritten) {
    // Custom or built in, the chart must not wait for a file's save: the next
    // edit would write the undone notes back from the playable list.
    if (state == HandleState::Unloaded || IsDestroyingOrDestroyed()) return;
    for (const engine::Object* object : overwritten) {
        if (!UsesRecord(object)) continue;
        // Put off to the next update instead of rebuilding inside the event; one matching record
        // is enough, since the reload covers the whole chart.
        ReloadInNextUpdate();
        return;
    }
}

bool PlayableTrackDataHandle::UsesRecord(const engine::Object* object) const {
    if (!object) return false;
    if (data && object == &data->undoRedoStore()) return true;
    if (loadedData)
        for (const LoadedData::Segment& segment : loadedData->segments)
            if (object == segment.trackData.Get()) return true;
    // Calls the base version on purpose: this class's own IsUsingObject may update the chart and
    // then answer false.
    return LoadingHandle::IsUsingObject(object);
}

void PlayableTrackDataHandle::Reloading() {
    ProfilerBlock block = ProfilerBlock::Start("PlayableTrackDataHandle.Reloading");
    for (std::size_t i = 0; i < setup->trackDataSegments.size(); ++i) {
        TrackDataAssetReference* reference = setup->trackDataSegments[i].trackDataRef.get();
        TrackData* chart = reference ? reference->assetWithoutLoading() : nullptr;
        // The handle's own copy is what loaded the chart: its record names the same object.
        if (!chart && loadedData && i < loadedData->segments.size()) chart = loadedData->segments[i].trackData.Get();
        // Clears what the chart has read so that LoadAllNeededData fetches it again; otherwise the
        // rebuild could reuse the old notes.
        if (chart) chart->ResetLoadedData();
    }
    SetState(HandleState::Loading);
}

void PlayableTrackDataHandle::Destroying() {
    ClearUsedAssetReferences();
    ReleaseUsedClips();
    data.reset();
    for (const TrackDataSegment& segment : setup->trackDataSegments) {
        if (segment.trackDataRef) segment.trackDataRef->Unload();
        if (segment.trackInfoRef) segment.trackInfoRef->Unload();
    }
    SetState(HandleState::Destroyed);
}

void PlayableTrackDataHandle::UsedAssetReferenceChanged() {
    ProfilerBlock block = ProfilerBlock::Start("PlayableTrackDataHandle.UsedAssetReferenceChanged");
    // During Loading no reload is needed, as the polling step is still running.
    if (state == HandleState::Loaded) ReloadIfPossible();
}

// More than a query: a changed ground look or spline path is applied to the built chart at once,
// and the answer is then false, so the caller sees no use that calls for a reload. A background or
// chart gives true.
bool PlayableTrackDataHandle::IsUsingObject(const engine::Object* objectToCheck) const {
    // The null check matters: a null object would otherwise equal the empty background or chart
    // entry of a segment still loading.
    if (loadedData && objectToCheck) {
        for (const LoadedData::Segment& segment : loadedData->segments) {
            if (objectToCheck == segment.background.Get() || objectToCheck == segment.trackData.Get()) return true;
            if (data && (objectToCheck == segment.groundSettingsToUse.Get() ||
                         objectToCheck == segment.groundSettingsOverTime.Get())) {
                data->UpdateGroundSettingsOverTime();
                return false;
            }
            if (data && objectToCheck == segment.splinePath.Get()) {
                data->UpdateSplineData();
                return false;
            }
        }
    }
    return LoadingHandle::IsUsingObject(objectToCheck);
}

bool PlayableTrackDataHandle::UsedObjectChanged(const engine::Object* objectToCheck) {
    // Asked first, since this call may already have applied the change in place; in that case it
    // gives false and the method ends below.
    const bool used = IsUsingObject(objectToCheck);
    if (!used || !loadedData) return used;
    // Only a game object or spline path goes on to signal the segments' backgrounds; for other
    // used objects the answer alone is returned.
    if (!dynamic_cast<const engine::GameObject*>(objectToCheck) && !dynamic_cast<const SplinePathData*>(objectToCheck))
        return used;
    for (LoadedData::Segment& segment : loadedData->segments)
        LoadingHandleAsset::SignalChange(dynamic_cast<LoadingHandleAsset*>(segment.background.Get()));
    return true;
}

}  // namespace vurn
