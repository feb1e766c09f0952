#pragma once
// The results screen as the layers below the tour menus reach it: the top bar
// reads whether it may show and whether the count-up runs.

#include "progression/topbar/PlayerLevelBarServices.h"

namespace vurn {

class TourSongCompletedMenu;

class TourResultsServices : public IPlayerLevelBarServices {
public:
    // Installs the services unless some are installed already.
    static void Install();
    // The game-state manager's registered results screen; null without one.
    static TourSongCompletedMenu* ResultsMenu();
    // The results screen in the scene: the registered one, else one made from its resource with its
    // Home, Retry, Retry Trial and Next Song buttons wired; null when none can be made.
    static TourSongCompletedMenu* PlaceResultsScreen();

    bool ResultsCanShowLevelUpBar() const override;
    bool ResultsIsAnimating() const override;
};

} // namespace vurn
