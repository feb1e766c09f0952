#pragma once
// What the reward cards ask of the level-select menu, which sits above
// progression: whether a gold-track unlock is being animated (the cards hide
// their play button and pulse their amounts meanwhile), and the play of a
// card's track.

#include "engine/ProcessInstance.h"
#include "engine/SeamRegistry.h"

namespace vurn {

class MetadataHandle;

class IUnlockCardMenus {
public:
    virtual ~IUnlockCardMenus() = default;

    // A level item animates its gold-track unlock.
    virtual bool IsPerformingCoinTrackUnlock() const { return false; }
    // A new-track card's play button: close the unlock menu and play that track.
    virtual void CloseLevelUpUnlockMenuAndPlayTrack(MetadataHandle* /*handle*/, int /*trackIndex*/,
                                                    bool /*playUnlockAnimation*/) {}

    // The installed menus, else the base answers.
    static IUnlockCardMenus& Get() { return engine::ProcessInstance<IUnlockCardMenus>::GetOrBase(); }
};

inline const bool kUnlockCardMenusSeam = engine::RegisterSeam<IUnlockCardMenus>(
    "IUnlockCardMenus", "progression/cards/UnlockCardSeams.h",
    "the level-select menu's gold-track unlock and track play, for the reward cards",
    "no gold-track unlock is animating; a card's play button plays nothing");

} // namespace vurn
