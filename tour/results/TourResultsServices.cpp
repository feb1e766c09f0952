// TourResultsServices: the results screen's answers to the top bar.
#include "tour/results/TourResultsServices.h"

#include <memory>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "play/Track.h"
#include "framework/states/GameStateManager.h"
#include "tour/results/TourSongCompletedMenu.h"

namespace vurn {

// Answers the top bar's questions about the results screen and makes that screen from its resource
// when none is placed. Install registers one shared instance, unless other services are already
// installed. Both questions look the menu up through the game state manager on each call, so no
// pointer to a destroyed screen is kept.
void TourResultsServices::Install() {
    static const auto services = std::make_shared<TourResultsServices>();
    if (!engine::ProcessInstance<IPlayerLevelBarServices>::Get())
        engine::ProcessInstance<IPlayerLevelBarServices>::Install(services);
}

// Null without a manager, and also when the manager's menu is missing or of another type.
TourSongCompletedMenu* TourResultsServices::ResultsMenu() {
    GameStateManager* manager = GameStateManager::Instance();
    return manager ? dynamic_cast<TourSongCompletedMenu*>(manager->songCompletedMenu()) : nullptr;
}

TourSongCompletedMenu* TourResultsServices::PlaceResultsScreen() {
    // A screen the manager already holds is returned untouched, so its buttons aren't subscribed a
    // second time.
    if (TourSongCompletedMenu* placed = ResultsMenu()) return placed;
    if (!GameStateManager::Instance()) return nullptr;
    const auto* screen = engine::Resources::Load<engine::ObjectTemplate>("Results Screen");
    engine::GameObject* made = screen ? engine::Instantiate(screen) : nullptr;
    TourSongCompletedMenu* menu = made ? made->GetComponentInChildren<TourSongCompletedMenu>(true) : nullptr;
    if (!menu) {
        engine::Log::Error("Vurn: the results screen was not made from its resource");
        // An object made without the menu component is destroyed, so a failed attempt leaves
        // nothing in the scene.
        if (made) engine::Destroy(made);
        return nullptr;
    }
    // The button calls hold this handle instead of the raw pointer, so a press after the menu is
    // gone does nothing.
    engine::Handle<TourSongCompletedMenu> handle(menu);
    using Press = void (*)(TourSongCompletedMenu&);
    // A template's button events carry no calls: the buttons are found by their names.
    const std::pair<const char*, Press> buttons[] = {
        {"Home", [](TourSongCompletedMenu&) {
             if (Track* track = Track::Instance()) track->ReturnToPickTrack(true, GameStateManager::GameState::None);
         }},
        {"Retry", [](TourSongCompletedMenu&) {
             if (Track* track = Track::Instance()) track->RestartTrack();
         }},
        {"Retry Trial", [](TourSongCompletedMenu& shown) { shown.RestartTrackTrial(); }},
        {"Next Song", [](TourSongCompletedMenu& shown) { shown.PlayNextSongPressed(); }}};
    // Names must match exactly: a button called "Retry Trial" doesn't also get the "Retry" call.
    // Buttons with other names get none.
    for (engine::Button* button : made->GetComponentsInChildren<engine::Button>(true))
        for (const auto& [name, press] : buttons)
            if (button->gameObject()->name() == name)
                (void)button->onClick.Subscribe([handle, press = press] {
                    if (TourSongCompletedMenu* shown = handle.Get()) press(*shown);
                });
    return menu;
}

// Without a results menu the answer is false, so the bar gets no permission from a screen that
// isn't there.
bool TourResultsServices::ResultsCanShowLevelUpBar() const {
    const TourSongCompletedMenu* menu = ResultsMenu();
    return menu && menu->canShowLevelUpBar();
}

// No menu counts as not animating, so a caller waiting for the animation to end isn't held up.
bool TourResultsServices::ResultsIsAnimating() const {
    const TourSongCompletedMenu* menu = ResultsMenu();
    return menu && menu->isAnimating();
}

} // namespace vurn
