#pragma once
// The loading handle of one playable chart: loads every asset a setup's
// charts need (charts, track metadata, clip timing, music, backgrounds, ground
// looks), keeps a mask of the kinds that failed, builds the chart once all of
// it is in, rebuilds it in place when a custom file it uses was rewritten, and
// applies an editor undo after such a rebuild. Pooled by the asset loading
// system, one per set of matching setups.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "chart/AudioClipAssetReference.h"
#include "chart/IPlayableTrackDataSource.h"
#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataHandleServices.h"
#include "chart/PlayableTrackDataLoadedData.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/SplineTrackData.h"
#include "chart/UndoRedoStack.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/assets/LoadingHandle.h"

namespace vurn {

class PlayableTrackDataHandle : public LoadingHandleOf<PlayableTrackDataHandle>,
                                public IPlayableTrackDataSource,
                                public IPlayableTrackDataHandle {
public:
    using LoadedData = PlayableTrackDataLoadedData;
    static constexpr HandlePoolKind PoolKind = HandlePoolKind::PlayableTrackData;

    // Only the asset loading system makes handles; a new one is Unloaded.
    explicit PlayableTrackDataHandle(const PlayableTrackDataSetup& setup);
    ~PlayableTrackDataHandle() override;
    bool MatchesContent(const PlayableTrackDataSetup& other) const {
        return PlayableTrackDataSetup::SetupsMatch(*setup, other);
    }
    // Lets the framework's track-load request borrow pooled handles (IPlayableTrackServices).
    static void InstallServices();

    LoadingHandle& AsLoadingHandle() override { return *this; }
    const LoadingHandle& AsLoadingHandle() const override { return *this; }
    // Never null. Nobody changes a setup once a handle was borrowed for it.
    PlayableTrackDataSetup* Setup() const override { return setup.get(); }
    // Whether the chart's first section of that checkpoint is a song; false while not loaded.
    bool FirstSectionForCheckpointIsSong(int checkpointIndex) const override;
    float RequiredReferencesDownloadProgress() const override {
        return LoadingHandle::RequiredReferencesDownloadProgress();
    }
    bool HasAnyDownloadErrors() const override { return LoadingHandle::HasAnyDownloadErrors(); }
    // Stores the setup; a Loaded handle reloads for it, a Loading one starts over.
    void ReplaceSetup(const PlayableTrackDataSetup& newSetup);

    // The chart while Loaded; null otherwise, a reload included.
    const PlayableTrackData* Data() const override { return state == HandleState::Loaded ? data.get() : nullptr; }
    PlayableTrackData* Data() { return state == HandleState::Loaded ? data.get() : nullptr; }
    const std::shared_ptr<SplineTrackData>& Spline() const { return spline; }
    // What the current load has found; none before the first load.
    const LoadedData* GetLoadedData() const { return loadedData.get(); }

    // ---- Issues ----
    HandleIssue Issues() const { return issues; }
    void ClearIssues() { issues = HandleIssue::None; }
    void AddIssue(AssetReference<>* assetReference) { issues = issues | GetIssueTypeForAssetReference(assetReference); }
    void AddIssue(HandleIssue issue, AssetReference<>*) { issues = issues | issue; }
    template <class T>
    void AddIssue(AssetReference<>*) {
        issues = issues | GetIssueTypeForAssetType(engine::TypeRegistry::Of<T>());
    }
    // Every bit of `issue` is set (so None always is).
    bool HasIssue(HandleIssue issue) const { return (issues & issue) == issue; }
    // A chart, clip timing or clip failed, or the track metadata did and the setup needs it.
    bool HasAnyCriticalIssue() const override;
    HandleIssue GetIssueTypeForAssetReference(AssetReference<>* assetReference) override;
    static HandleIssue GetIssueTypeForAssetType(const engine::TypeInfo* assetType);

    // ---- End-of-play hook ----
    void AssignSongCompleteCallback(std::shared_ptr<SongCompleteCustomCallback> callback) {
        songCompleteCallback = std::move(callback);
    }
    void UseSongCompleteCallback(PlayState* playState) {
        if (songCompleteCallback) songCompleteCallback->UseCallback(playState);
    }

    std::string ToString() const;

    // ---- Loading steps ----
    bool CheckIsLoaded(LoadedData::Segment& loadedSegment);
    void CheckIsBackgroundLoaded(BackgroundAssetReference* backgroundRef, int segment);
    template <class T>
    T* CheckIsAssetLoaded(AssetReference<T>* assetReference);
    void AddUsedAssetReferences(const std::vector<AssetReference<>*>* references);
    // The clips the current load holds, for inspection.
    std::size_t UsedClipCount() const { return usedClips.size(); }

    // ---- Handle steps ----
    void FirstLoadedAssetReference(AssetReference<>* assetReference) override;
    bool IsUsingObject(const engine::Object* objectToCheck) const override;
    bool UsedObjectChanged(const engine::Object* objectToCheck) override;
    void EnterLoaded() override;
    void EnterLoading() override;
    void Loading() override;
    void Destroying() override;
    void Reloading() override;
    void UsedAssetReferenceChanged() override;

private:
    struct UsedClip {
        std::shared_ptr<AudioClipAssetReference> clip;
        std::unique_ptr<IAudioClipLoad> load;
        bool isDoneLoading = false;
    };

    void AddUsedClip(const std::shared_ptr<AudioClipAssetReference>& clip);
    // An undo or redo overwrote records: the chart is rebuilt from them in the next update.
    void HandleRecordsOverwritten(std::span<engine::Object* const> overwritten);
    bool UsesRecord(const engine::Object* object) const;
    void ReleaseUsedClips();
    // The used copy equal to the reference; the reference itself when none is used.
    AssetReference<>* UsedCopyOf(AssetReference<>* reference) const;
    void BuildChart();

    std::shared_ptr<PlayableTrackDataSetup> setup;
    std::unique_ptr<PlayableTrackData> data;
    std::shared_ptr<SplineTrackData> spline;
    std::unique_ptr<LoadedData> loadedData;
    HandleIssue issues = HandleIssue::None;
    std::shared_ptr<SongCompleteCustomCallback> songCompleteCallback;
    std::vector<UsedClip> usedClips;
    engine::EventSubscription recordsOverwritten;
    // The build settings' default background, in place of a chart's that names none.
    std::unique_ptr<BackgroundAssetReference> defaultBackground;
};

template <class T>
T* PlayableTrackDataHandle::CheckIsAssetLoaded(AssetReference<T>* assetReference) {
    if (!AssetReferenceHelpers::HasAsset(assetReference)) return nullptr;
    AddUsedAssetReference(assetReference);
    auto* used = dynamic_cast<AssetReference<T>*>(UsedCopyOf(assetReference));
    return used ? used->assetWithoutLoading() : nullptr;
}

}  // namespace vurn
