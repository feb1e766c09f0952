#pragma once
// What the conductor asks of the tour and the results menu.

#include <optional>
#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

class PlayState;

// The tour's values and rewards and the results menu's set-up, installed by those layers through engine::ProcessInstance; the base
// records nothing and answers as a tour that has not begun.
class ITrackTour {
public:
    virtual ~ITrackTour() = default;

    virtual void UseBattery() {}
    // The top bar's battery pop from the track-load request is stopped once the play starts.
    virtual void ClearUseBatteryAnimation() {}
    // The results menu set up for the play (progress awarded).
    virtual void SetupSongCompleteMenu(PlayState& /*playState*/) {}
    virtual void SaveCompletedTutorials(PlayState& /*playState*/) {}
    // The tour value "IsFirstTimePlay" marked after a play.
    virtual void MarkPlayedOnce() {}
    // The revival health of a player level. Base: none (the play's maximum health applies).
    virtual std::optional<int> MaxRevivalHpByLevel(int /*level*/) { return std::nullopt; }
    // A tour value by name ("Level", "LoseCount", "Revival"). Base: 0.
    virtual int TourValue(const std::string& /*name*/) { return 0; }
    // Whether the network and an advert are ready. Base: false.
    virtual bool NetWorkAndAdIsReady() { return false; }
    // A tour value written by name ("SameSongPlayTimes", "LastPlayTrackOrSetID"). Base: nothing kept.
    virtual void SetTourValue(const std::string& /*name*/, int /*value*/) {}

    // The offers manager's temporary maximum health offer. Base: there is no offers manager.
    virtual bool HasOffersManager() { return false; }
    // Plays of the same song between offers.
    virtual int TempMaxHpMenuDisplayInterval() { return 2; }
    virtual bool HasTempMaxHpMenu() { return false; }
    virtual void ShowTempMaxHpMenu(float /*delaySeconds*/) {}
    virtual void ClearTempMaxHpIgnored() {}
    // Any offer menu is shown.
    virtual bool AnyOfferMenusOpen() { return false; }
};

inline const bool kTrackTourSeam = engine::RegisterSeam<ITrackTour>(
    "ITrackTour", "play/ITrackTour.h", "the tour and the results menu",
    "tour values are 0, no advert is ready, revival health is the play's maximum, nothing is awarded or recorded");

} // namespace vurn
