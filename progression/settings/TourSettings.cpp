// TourSettings: the level table and the daily rewards of the tour build settings.
#include "progression/settings/TourSettings.h"

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/BuildSettingsSystem.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"
#include "progression/game/DoraRevi.h"
#include "progression/rewards/RewardsManager.h"

namespace vurn {

// Progress of the two references. Both flags start as done, so with no settings created there is
// nothing to wait for and TourSettingsReady returns true.
struct TourSettings::Pending {
    engine::Handle<BuildSettingsTour> settings;
    bool tableDone = true;
    bool rewardsDone = true;
};

TourSettings::Pending& TourSettings::State() {
    static Pending pending;
    return pending;
}

void TourSettings::GameSceneInstantiated(engine::GameObject* scene) { DoraRevi::GameSceneInstantiated(scene); }

// Starts over for the new settings: the old table and rewards are withdrawn before resolving, so
// neither remains visible while the new ones load. The first attempt is made at once, and what is
// not loaded yet is left to later polls.
void TourSettings::TourSettingsCreated(BuildSettingsTour& settings) {
    Pending& pending = State();
    pending.settings = &settings;
    pending.tableDone = pending.rewardsDone = false;
    LevelUpUnlockManager::Instance = nullptr;
    RewardsManager::SetInstance(nullptr);
    ResolvePending();
}

// Ready means finished, not successful: a missing or failed reference also counts as done, so
// start-up goes on without that part.
bool TourSettings::TourSettingsReady() {
    ResolvePending();
    const Pending& pending = State();
    return pending.tableDone && pending.rewardsDone;
}

void TourSettings::Reset() {
    State() = Pending{};
    LevelUpUnlockManager::Instance = nullptr;
    RewardsManager::SetInstance(nullptr);
    TourData::DayData::MissionsPerDay() = 0;
}

namespace {

// True once the reference is done: loaded (the asset given) or failed or empty (logged).
template <class T>
bool Resolve(AssetReference<>& reference, T*& out, const char* what, const char* without) {
    // The result and `out` are read together: false means ask again later, true with null means
    // given up, and true with an object means loaded.
    out = nullptr;
    if (!AssetReferenceHelpers::HasAsset(&reference)) {
        engine::Log::Error(std::string("Tour settings: no ") + what + " is named; " + without);
        return true;
    }
    // Tested before a load is attempted, so a failed reference ends the wait. The caller then sets
    // its done flag, which keeps the error from being logged on each poll.
    if (AssetReferenceHelpers::HasError(&reference)) {
        engine::Log::Error(std::string("Tour settings: the ") + what + " " + reference.ToString() +
                           " could not be loaded; " + without);
        return true;
    }
    if (!reference.AttemptLoad()) return false;
    // An asset of another type leaves `out` null and still counts as done, since waiting longer
    // would not change its type.
    out = dynamic_cast<T*>(reference.loadedObject());
    if (!out) engine::Log::Error(std::string("Tour settings: ") + reference.ToString() + " is not a " + what + "; " + without);
    return true;
}

constexpr const char* kWithoutTable = "the level stays 1";
constexpr const char* kWithoutRewards = "there are no daily rewards or missions";

} // namespace

// Each reference has its own flag, so one that has finished is not resolved again while the other
// is still loading. Once both are done, the call returns early.
void TourSettings::ResolvePending() {
    Pending& pending = State();
    BuildSettingsTour* settings = pending.settings.Get();
    if (!settings || (pending.tableDone && pending.rewardsDone)) return;
    if (!pending.tableDone) {
        engine::ObjectTemplate* tree = nullptr;
        pending.tableDone = Resolve(settings->levelupUnlockManagerTemplate, tree, "level table template", kWithoutTable);
        if (pending.tableDone && tree) {
            engine::GameObject* root = tree->Root();
            auto* table = root ? root->GetComponent<LevelUpUnlockManager>() : nullptr;
            if (table) {
                // The per-level values are calculated before the table is published, so readers of
                // Instance do not see it without them.
                table->CalculateValuesByLevel();
                LevelUpUnlockManager::Instance = table;
            } else {
                engine::Log::Error(std::string("Tour settings: the level table template carries no level table; ") + kWithoutTable);
            }
        }
    }
    if (!pending.rewardsDone) {
        RewardsManager* rewards = nullptr;
        pending.rewardsDone = Resolve(settings->dailyRewardsSettings, rewards, "daily rewards settings", kWithoutRewards);
        if (pending.rewardsDone && rewards) {
            RewardsManager::SetInstance(rewards);
            // The mission count is passed on together with the rewards; when they fail to resolve,
            // neither is set here.
            TourData::SetMissionsPerDay(rewards->MostMissionsInOneDay());
        }
    }
}

} // namespace vurn
