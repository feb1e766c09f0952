#pragma once
// The tour build settings' game start: the play screen canvas made once and
// kept across scene loads, and the settings' HUD made under its HUD container.

#include <memory>
#include <vector>

#include "engine/Object.h"
#include "framework/game/TourGameStartSeam.h"

namespace vurn {

class PauseMenuInfo;
class TrackScreenCanvas;

class HudGameStart : public ITourGameStart {
public:
    // The built-in screen canvas, used while the build settings name none that has loaded.
    static constexpr const char* ScreenCanvasResource = "Track Screen Canvas";

    // Fills the seam for the process (app boot).
    static void Install();

    void CreateHud(ITrack& trackObject, BuildSettingsTour& settings) override;

    // The canvas made for the plays, made now when there is none; null when it cannot be made.
    TrackScreenCanvas* EnsureScreenCanvas();
    // The canvas's pause panel (its buttons press the panel's replay, resume and home); null without one.
    PauseMenuInfo* PausePanel() const;

private:
    void WirePausePanel(PauseMenuInfo& panel);

    engine::Handle<TrackScreenCanvas> m_canvas;
    engine::Handle<PauseMenuInfo> m_pausePanel;
};

} // namespace vurn
