// HudGameStart: the play screen canvas and the HUD for the conductor's first frame.
#include "render/hud/HudGameStart.h"

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
// The types of the screen canvas, HUD and medal templates, registered wherever these are made.
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "render/hud/ComboTextController.h"
#include "render/hud/HudComponents.h"
#include "render/hud/InGameTrackDetails.h"
#include "render/track/TrackAnimation.h"
#include "ui/menus/VurnMenuGroup.h"
#include "ui/text/TextCharacter.h"
#include "ui/text/TextNumber.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/BuildSettingsSystem.h"
#include "render/hud/Hud.h"
#include "render/hud/PauseMenuInfo.h"
#include "render/track/TrackScreenCanvas.h"

namespace vurn {

// Prepares the screen for a play: one persistent canvas, its pause panel and the HUD on it.
// Install publishes a single shared starter, so repeated calls keep the same object and the canvas
// it has cached. CreateHud asks EnsureScreenCanvas for the canvas first, since the HUD needs a
// parent, and then makes the HUD from the tour's template or the default one. Failures are logged
// and the play goes on without a HUD.
void HudGameStart::Install() {
    static const std::shared_ptr<HudGameStart> installed = std::make_shared<HudGameStart>();
    engine::ProcessInstance<ITourGameStart>::Install(installed);
}

TrackScreenCanvas* HudGameStart::EnsureScreenCanvas() {
    // The handle goes empty when the canvas is destroyed, so the next call makes a fresh one and
    // wires its panel again.
    if (TrackScreenCanvas* live = m_canvas.Get()) return live;
    engine::ObjectTemplate* templ = nullptr;
    if (BuildSettingsAsset* settings = BuildSettingsAsset::Instance())
        (void)AssetReferenceHelpers::TryGetLoadedAsset(&settings->trackScreenCanvas, templ, true);
    // The build settings' template comes first; the one in the resources is the fallback when
    // there are no settings or their asset gave nothing.
    if (!templ) templ = engine::Resources::Load<engine::ObjectTemplate>(ScreenCanvasResource);
    engine::GameObject* made = templ ? engine::Instantiate(templ) : nullptr;
    TrackScreenCanvas* canvas = made ? made->GetComponentInChildren<TrackScreenCanvas>(true) : nullptr;
    if (!canvas) {
        // An instance without the canvas component is of no use and would stay in the scene, so it
        // is destroyed before giving up.
        if (made) engine::Destroy(made);
        engine::Log::Error("Vurn: no play screen canvas could be made; the play shows no HUD");
        return nullptr;
    }
    // Keeps the canvas through scene changes, so m_canvas can serve later plays as well.
    engine::DontDestroyOnLoad(made);
    m_canvas = engine::Handle<TrackScreenCanvas>(canvas);
    // The panel is optional: without one the canvas is still returned and PausePanel() gives null.
    if (PauseMenuInfo* panel = made->GetComponentInChildren<PauseMenuInfo>(true)) WirePausePanel(*panel);
    return canvas;
}

// Answers null once the canvas is gone, whatever the panel's own handle says.
PauseMenuInfo* HudGameStart::PausePanel() const { return m_canvas ? m_pausePanel.Get() : nullptr; }

// Must run once for each new panel. A second run would subscribe again, and one press would then
// call its handler twice.
void HudGameStart::WirePausePanel(PauseMenuInfo& panel) {
    m_pausePanel = engine::Handle<PauseMenuInfo>(&panel);
    // The panel's buttons by their names; a template's events carry no calls.
    using Press = void (PauseMenuInfo::*)();
    // Pairs object names with member functions, so a button named "Resume" calls PlayPressed.
    // Names outside the table stay unconnected, and renaming a button in the template disconnects
    // it.
    const std::pair<const char*, Press> buttons[] = {
        {"Replay", &PauseMenuInfo::ReplayPressed}, {"Resume", &PauseMenuInfo::PlayPressed}, {"Home", &PauseMenuInfo::HomePressed}};
    // Inactive buttons are included, because the panel may be hidden when the canvas is made.
    for (engine::Button* button : panel.gameObject()->GetComponentsInChildren<engine::Button>(true))
        for (const auto& [name, press] : buttons)
            if (button->gameObject()->name() == name)
                (void)button->onClick.Subscribe([handle = m_pausePanel, press] {
                    // The lambda holds its own copy of the handle, so a press after the panel is
                    // destroyed does nothing.
                    if (PauseMenuInfo* shown = handle.Get()) (shown->*press)();
                });
}

void HudGameStart::CreateHud(ITrack& /*trackObject*/, BuildSettingsTour& settings) {
    TrackScreenCanvas* canvas = EnsureScreenCanvas();
    // EnsureScreenCanvas has already logged the reason.
    if (!canvas) return;
    const engine::ObjectTemplate* templ = settings.hudTemplate.Get();
    // A HUD that is still alive from an earlier play is returned here as a success, whichever
    // template is chosen.
    auto made = templ ? Hud::CreateUnder(*canvas, templ) : Hud::CreateUnder(*canvas);
    if (!made) engine::Log::Error("Vurn: the HUD was not made: " + made.status.message);
}

} // namespace vurn
