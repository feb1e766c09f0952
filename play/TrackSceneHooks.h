#pragma once
// What the conductor asks of the layers above play that are not built yet:
// the track and note renderer, the world's background and camera, the tour
// and the analytics front. Each layer installs its part; an empty hook skips
// its step (every one of them only shows or records something).
#include <functional>
#include <string>

namespace vurn {

class IPlayableTrackDataHandle;
class PlayableTrackData;
class PlayState;

struct TrackSceneHooks {
    // ---- Track and note rendering

    // One camera render of a player for this frame.
    struct RenderSetup {
        int playerIndex = 0;  // 0: the track camera, else the second player's
        float currentTime = 0.0f;
        int worldLayer = 0;
        bool forceDraw = false;
        PlayState* playState = nullptr;
        const PlayableTrackData* trackData = nullptr;
    };
    static inline std::function<void(const RenderSetup&)> addCameraRender;
    // Brings the note visuals up to date (once per frame per play state).
    static inline std::function<void(PlayState&)> updateVisualsIfNeeded;
    static inline std::function<void(PlayState&)> clearVisualStates;
    // Every render state reset for a new play.
    static inline std::function<void()> newGameStarted;
    // The track canvases' regions of the play state cleared.
    static inline std::function<void(PlayState&)> clearTrackRegions;
    // The section-change colour effect of the play state's track.
    static inline std::function<void(PlayState&)> changeTrackSideColor;
    // Feedback objects: every copy cleared, or the stopped ones pooled again.
    static inline std::function<void()> clearFeedbackAnimation;
    static inline std::function<void()> findUnusedTimingFeedback;
    // The multiplier rose to `multiplier` (the "MultiplierIncrease" feedback and
    // the HUD animators' "MultiplierUP"), or fell ("MultiplierDown").
    static inline std::function<void(PlayState&, int multiplier, bool rose)> multiplierFeedback;
    // Every live gameplay particle removed.
    static inline std::function<void()> removeAllParticles;

    // ---- Backgrounds, camera and world

    static inline std::function<bool()> backgroundManagerExists;
    static inline std::function<void()> createBackgroundManager;
    static inline std::function<void(IPlayableTrackDataHandle*, PlayState*)> updateBackgroundChunks;
    // The main camera moved towards its override for this frame.
    static inline std::function<void()> updateCameraTransform;
    // The main camera's lag behind the wheel along the path, in seconds.
    static inline std::function<float()> cameraSplineOffset;

    // ---- Controller input mapping

    // The action set: "Gameplay" while a track plays, else "Menu".
    static inline std::function<void(const std::string& actionSet)> setActionSet;
    // A key-down this frame of a command ("Pause", "Cancel", "Exit") on any controller.
    static inline std::function<bool(const std::string& command)> commandKeyDown;
    // Unscaled seconds since the last command input; none counts as long ago.
    static inline std::function<float()> unscaledTimeSinceLastMadeInput;

    // ---- Tour, results and analytics

    static inline std::function<void()> useBattery;
    // The results menu set up for the play (progress awarded).
    static inline std::function<void(PlayState&)> setupSongCompleteMenu;
    static inline std::function<void(PlayState&)> saveCompletedTutorials;
    // The tour value "IsFirstTimePlay" marked after a play.
    static inline std::function<void()> markPlayedOnce;
    // The analytics front: "gameStart", "gameEnd" (end type and scene), "replay".
    static inline std::function<void(const std::string& event, const PlayState* playState, const std::string& endType,
                                     const std::string& scene)>
        analytics;

    // Every hook emptied (tests).
    static void Reset();
};

} // namespace vurn
