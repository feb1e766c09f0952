// PlayChartLoading: installing and removing the clip loader and the chart tuning.
#include "play/PlayChartLoading.h"

#include <memory>

#include "chart/AudioClipAssetReference.h"
#include "chart/PlayableTrackDataHandleServices.h"
#include "engine/ProcessInstance.h"
#include "play/AudioClipAssetReferenceLoad.h"
#include "play/GameplayVariables.h"
#include "play/GameplayVariablesChartTuning.h"

namespace vurn {

namespace {

// The tuning values as they are when a chart is built: they may be created after boot.
class SharedGameplayTuning final : public IPlayableTrackDataTuning {
public:
    // Like the other getters here, asks Current() again on each call, so no tuning value is kept
    // between two chart builds.
    DifficultySettings GetSettingsForDifficulty(TrackData::DifficultyType difficulty) const override {
        return Current().GetSettingsForDifficulty(difficulty);
    }
    float GetTrackSpeedForDifficulty(TrackData::DifficultyType difficulty) const override {
        return Current().GetTrackSpeedForDifficulty(difficulty);
    }
    SplineTrackData::GameplayTuning GetSplineTuning() const override { return Current().GetSplineTuning(); }
    std::shared_ptr<const IMaxPossibleScores> CreateMaxPossibleScores(
        std::shared_ptr<const PlayableNoteData> noteData) const override {
        return Current().CreateMaxPossibleScores(std::move(noteData));
    }

private:
    // Makes a new adapter around whatever instance exists at the moment of the call. Storing it in
    // a member would tie later builds to the instance found first.
    static GameplayVariablesChartTuning Current() { return GameplayVariablesChartTuning(GameplayVariables::Instance()); }
};

class ClipLoad final : public IAudioClipLoad {
public:
    // Loading begins in the constructor, so a ClipLoad that exists has already been started and
    // its holder only needs to poll AttemptLoad.
    explicit ClipLoad(const std::shared_ptr<AudioClipAssetReference>& clip)
        : load(AudioClipAssetReferenceLoad::For(clip)) {
        load->StartLoadingOggAudioClip();
    }
    AssetReference<>::AssetLoadState AttemptLoad() override { return load->AttemptLoad(); }

private:
    // Shared ownership keeps the load alive for as long as this wrapper is held.
    std::shared_ptr<AudioClipAssetReferenceLoad> load;
};

class ClipLoader final : public IAudioClipLoader {
public:
    std::unique_ptr<IAudioClipLoad> StartLoad(const std::shared_ptr<AudioClipAssetReference>& clip) override {
        return std::make_unique<ClipLoad>(clip);
    }
};

// Returns the holder by reference so that Install can fill it; it is null until then.
std::shared_ptr<SharedGameplayTuning>& Tuning() {
    static std::shared_ptr<SharedGameplayTuning> tuning;
    return tuning;
}
std::shared_ptr<ClipLoader>& Loader() {
    static std::shared_ptr<ClipLoader> loader;
    return loader;
}

}  // namespace

// Creates each object once. A repeated call, or one after Uninstall, registers the same two
// objects again.
void PlayChartLoading::Install() {
    if (!Tuning()) Tuning() = std::make_shared<SharedGameplayTuning>();
    if (!Loader()) Loader() = std::make_shared<ClipLoader>();
    engine::ProcessInstance<IPlayableTrackDataTuning>::Install(Tuning());
    engine::ProcessInstance<IAudioClipLoader>::Install(Loader());
}

// Removes by pointer the very objects that Install registered. The holders are not reset, so both
// objects outlive the removal.
void PlayChartLoading::Uninstall() {
    engine::ProcessInstance<IPlayableTrackDataTuning>::Remove(Tuning().get());
    engine::ProcessInstance<IAudioClipLoader>::Remove(Loader().get());
}

}  // namespace vurn
