#pragma once
// The tour game's side of the start-up: once the tour build settings are
// current it resolves their references of progression's types (the level
// table's template and the daily rewards settings, loaded from their bundle
// and polled each frame until done) and hands the game scene to `DoraRevi`.

#include "engine/Status.h"
#include "framework/game/StartupServices.h"

namespace vurn {

class BuildSettingsTour;

class TourSettings final : public IStartupTourGame {
public:
    void GameSceneInstantiated(engine::GameObject* scene) override;
    void TourSettingsCreated(BuildSettingsTour& settings) override;
    bool TourSettingsReady() override;

    // Polls the references of the settings last created; called each frame.
    static void ResolvePending();
    // Forgets the settings and what was resolved from them (tests).
    static void Reset();

private:
    struct Pending;
    static Pending& State();
};

} // namespace vurn
