#pragma once
// Brings one chart setup into play, step by step: checks the charts, inserts
// the tutorials the player has not yet played, borrows and loads the chart
// handle, waits a short while for downloads, checks energy or shows a trial
// advert, optionally highlights the track in level select, plays the battery
// animation and hands the handle to the load-into-play state. Every failure
// ends in Failed with a reason. Owned and stepped by the load-into-play state.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/EnumNames.h"
#include "framework/states/PlayableTrackSeams.h"

namespace vurn {

class LoadTrackRequest : public std::enable_shared_from_this<LoadTrackRequest> {
public:
    struct Options {
        bool showTrackInLevelSelectFirst = false;
        // Where the play was started from, for analytics.
        std::string analyticSource;
        bool showTrialAdFirst = false;
        std::shared_ptr<IPlayableTrackSetup> setup;
        std::shared_ptr<IPlayableTrackDataHandle> preMadeHandle;

        int energyCost() const { return setup ? setup->GetEnergyCost() : 0; }
    };

    enum class PrepareState : std::int32_t {
        None = 0,
        LoadingTrackData = 1,
        InsertTutorial = 2,
        CreateHandle = 3,
        LoadingHandle = 4,
        CheckEnergy = 5,
        WatchingTrialAd = 6,
        AllowTrackToBePlayed = 7,
        HighlightingTrack = 8,
        TransitioningToLevelSelect = 9,
        TakeEnergy = 10,
        LoadIntoGame = 11,
        WaitingForGame = 12,
        PlayingGame = 13,
        Failed = 14,
    };

    enum class FailureReason : std::int32_t {
        None = 0,
        InvalidSetup = 1,
        DownloadTooSlow = 2,
        DownloadFailed = 3,
        TrialAdFailed = 4,
        InsufficientEnergy = 5,
        InvalidTrackData = 6,
        LoadingStateInterrupted = 7,
    };

    // Loaded handles whose downloads are unfinished this long after the request fail it.
    static constexpr float MaxDownloadWaitSeconds = 0.5f;
    static constexpr float HighlightSeconds = 0.5f;
    static constexpr float ToastSeconds = 1.0f;
    static constexpr int MaxStepsPerUpdate = 101;

    explicit LoadTrackRequest(Options options);
    // Gives back a handle still held.
    ~LoadTrackRequest();
    LoadTrackRequest(const LoadTrackRequest&) = delete;
    LoadTrackRequest& operator=(const LoadTrackRequest&) = delete;

    // Every step that needs no waiting runs within one update.
    void Update();
    // Ends the request with the reason (and its toast). A request that has
    // ended (PlayingGame or Failed) keeps its end.
    void SetFailure(FailureReason reason);
    void ReturnHandle();

    bool BlockOtherRequests() const {
        return prepareState_ != PrepareState::PlayingGame && prepareState_ != PrepareState::Failed;
    }
    bool ShouldDisableInput() const {
        return static_cast<std::int32_t>(prepareState_) < static_cast<std::int32_t>(PrepareState::PlayingGame);
    }
    void LoadedIntoGame(const std::shared_ptr<IPlayableTrackDataHandle>& handle);
    void FailedLoad(const std::shared_ptr<IPlayableTrackDataHandle>& handle);

    void OnTrialAdSuccess();
    void OnTrialAdClose();
    // Only a request watching the advert fails (DownloadFailed): a later call
    // must not overwrite an end the request has reached.
    void OnTrialAdNotReady();
    void OnTrialAdShow() {}

    const Options& options() const { return options_; }
    PrepareState prepareState() const { return prepareState_; }
    const std::shared_ptr<IPlayableTrackDataHandle>& handle() const { return handle_; }
    FailureReason failureReason() const { return failureReason_; }
    float startedAtTime() const { return startedAtTime_; }
    float waitWhileSelectedUntilTime() const { return waitWhileSelectedUntilTime_; }

private:
    // One step of the current state; true when the step changed.
    bool UpdateInternal();
    void UpdateLoadingTrackData();
    void InsertTutorial();
    void UpdateLoadingHandle();
    void StartTrialAd();
    void UpdateTransitioningToLevelSelect();
    void UpdateHighlightingTrack();

    Options options_;
    PrepareState prepareState_ = PrepareState::None;
    std::shared_ptr<IPlayableTrackDataHandle> handle_;
    FailureReason failureReason_ = FailureReason::None;
    float startedAtTime_ = 0.0f;
    float waitWhileSelectedUntilTime_ = -1.0f;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::LoadTrackRequest::PrepareState> {
    using E = vurn::LoadTrackRequest::PrepareState;
    static constexpr EnumEntry<E> table[] = {
        {E::None, "None"},
        {E::LoadingTrackData, "LoadingTrackData"},
        {E::InsertTutorial, "InsertTutorial"},
        {E::CreateHandle, "CreateHandle"},
        {E::LoadingHandle, "LoadingHandle"},
        {E::CheckEnergy, "CheckEnergy"},
        {E::WatchingTrialAd, "WatchingTrialAd"},
        {E::AllowTrackToBePlayed, "AllowTrackToBePlayed"},
        {E::HighlightingTrack, "HighlightingTrack"},
        {E::TransitioningToLevelSelect, "TransitioningToLevelSelect"},
        {E::TakeEnergy, "TakeEnergy"},
        {E::LoadIntoGame, "LoadIntoGame"},
        {E::WaitingForGame, "WaitingForGame"},
        {E::PlayingGame, "PlayingGame"},
        {E::Failed, "Failed"},
    };
};

template <>
struct engine::EnumNames<vurn::LoadTrackRequest::FailureReason> {
    using E = vurn::LoadTrackRequest::FailureReason;
    static constexpr EnumEntry<E> table[] = {
        {E::None, "None"},
        {E::InvalidSetup, "InvalidSetup"},
        {E::DownloadTooSlow, "DownloadTooSlow"},
        {E::DownloadFailed, "DownloadFailed"},
        {E::TrialAdFailed, "TrialAdFailed"},
        {E::InsufficientEnergy, "InsufficientEnergy"},
        {E::InvalidTrackData, "InvalidTrackData"},
        {E::LoadingStateInterrupted, "LoadingStateInterrupted"},
    };
};
