#pragma once
// The state through which every play begins. While it is the root's active
// child the screen is held covered. It holds the chart handle to be played and
// the latest track-load request, steps the request every frame and, once it is
// active and the handle is loaded, picks the next state, hands the handle to
// the track and activates that state.

#include <memory>
#include <string>

#include "framework/states/GameState.h"
#include "framework/states/LoadTrackRequest.h"
#include "framework/states/PlayableTrackSeams.h"

namespace vurn {

class LoadIntoPlayingGameState : public GameState {
public:
    const std::shared_ptr<IPlayableTrackDataHandle>& Handle() const { return _handle; }
    // Gives the held handle back and borrows the new one (setting the held one again nets nothing).
    void Handle(std::shared_ptr<IPlayableTrackDataHandle> value);
    // The latest request; it stays after it has ended, until a new one replaces it.
    const std::shared_ptr<LoadTrackRequest>& ActiveRequest() const { return m_activeRequest; }

    // Ignored while a handle is held or the active request still prepares.
    void BeginLoadTrackRequest(std::shared_ptr<IPlayableTrackSetup> trackSetup, std::string analyticSource,
                               bool showInLevelSelect);
    void BeginLoadTrackRequest(const LoadTrackRequest::Options& options);
    // A user asks to play an existing handle; false when refused.
    bool LoadHandleUserRequest(std::shared_ptr<IPlayableTrackDataHandle> handle, bool playSfx);
    // Takes the handle (without the segments of tutorials completed since it
    // was made) and requests this state.
    void LoadHandle(std::shared_ptr<IPlayableTrackDataHandle> handle);

    bool IsAttemptingLoadIntoLevel() const;
    bool IsAttemptingLoadTrackRequest() const;
    // The active request's options of the tree's load-into-play state; empty options without one.
    static LoadTrackRequest::Options ActiveRequestOptions();

    GameStateActivationAbility CanBecomeActive() override;
    bool IsLoadIntoPlayingState() const override { return true; }
    bool CanBecomeActiveInstantly() override;
    void UpdateGameState(bool shouldBeOpen, bool closeMenusImmediately) override;
    // While open, holding a handle or stepping an unfinished track-load request.
    bool HasUpdateWorkOfItsOwn() const override {
        return IsActive() || ShouldBeActive() || _handle || (m_activeRequest && m_activeRequest->BlockOtherRequests());
    }
    void OnBecameActive() override;
    void OnBecameInactive() override;

protected:
    void OnDestroy() override;

private:
    void GoToNextStateIfPossible();
    // The state that follows; null to wait.
    GameState* DetermineGameState();

    std::shared_ptr<IPlayableTrackDataHandle> _handle;
    std::shared_ptr<LoadTrackRequest> m_activeRequest;
};

namespace detail {
inline const engine::RegisterType<LoadIntoPlayingGameState, GameState> loadIntoPlayingGameStateRegistration{
    "vurn::LoadIntoPlayingGameState"};
}

} // namespace vurn
