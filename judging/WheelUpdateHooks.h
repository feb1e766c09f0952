#pragma once
#include <cstdint>
#include <functional>

#include "engine/EnumNames.h"

namespace vurn {

// What the wheel's update asks of the track conductor, the menus and input
// mapping, which are not built yet; each is installed by its subsystem. Until
// then the track plays while the game state "PlayingTrack" is active, no
// tutorial demonstration runs, the track is not in attract mode, the
// item-select menu lets a game start and nothing disables input mapping.
struct WheelUpdateHooks {
    enum class AttractMode : std::int32_t { NotInAttractMode = 0, ExhibitionAttract = 1, ArcadeAttract = 2 };

    // The track is playing.
    static inline std::function<bool()> isPlaying;
    // The playing state is active and should stay so (spins may run).
    static inline std::function<bool()> playingTrackStaysActive;
    // A tutorial demonstration is running (the player's input is not used).
    static inline std::function<bool()> isDemonstrating;
    // The attract mode of the scene's one track.
    static inline std::function<AttractMode()> attractMode;
    // Whether the item-select menu, when it is the item-select state's active
    // menu, lets the game start; none when no such menu is active.
    static inline std::function<bool()> itemSelectMenuCanStartGame;
    // Input mapping's disable counter: +1 when a scope opens, -1 when it ends.
    static inline std::function<void(int change)> changeInputDisableCount;

    static bool IsPlaying();
    static bool PlayingTrackStaysActive();
    static bool IsDemonstrating() { return isDemonstrating && isDemonstrating(); }
    static AttractMode CurrentAttractMode() { return attractMode ? attractMode() : AttractMode::NotInAttractMode; }
    static bool ItemSelectMenuCanStartGame() { return !itemSelectMenuCanStartGame || itemSelectMenuCanStartGame(); }

    static void Reset() {
        isPlaying = nullptr;
        playingTrackStaysActive = nullptr;
        isDemonstrating = nullptr;
        attractMode = nullptr;
        itemSelectMenuCanStartGame = nullptr;
        changeInputDisableCount = nullptr;
    }
};

// Disables input mapping for its lifetime when asked at construction.
class WheelInputDisableScope {
public:
    explicit WheelInputDisableScope(bool disable) : m_disabled(disable) { Change(1); }
    ~WheelInputDisableScope() { Change(-1); }
    WheelInputDisableScope(const WheelInputDisableScope&) = delete;
    WheelInputDisableScope& operator=(const WheelInputDisableScope&) = delete;

private:
    void Change(int by) const {
        if (m_disabled && WheelUpdateHooks::changeInputDisableCount) WheelUpdateHooks::changeInputDisableCount(by);
    }
    bool m_disabled;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::WheelUpdateHooks::AttractMode> {
    static constexpr EnumEntry<vurn::WheelUpdateHooks::AttractMode> table[] = {
        {vurn::WheelUpdateHooks::AttractMode::NotInAttractMode, "NotInAttractMode"},
        {vurn::WheelUpdateHooks::AttractMode::ExhibitionAttract, "ExhibitionAttract"},
        {vurn::WheelUpdateHooks::AttractMode::ArcadeAttract, "ArcadeAttract"}};
};
