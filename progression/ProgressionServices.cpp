/*
 * Answers what the lower layers ask about the tour by passing the call to the object that holds
 * the data, such as the tour store, the level table or the offers manager. The service has no
 * fields: instances are looked up at call time, and a missing one gives a neutral answer such as
 * 0, false, null or an empty string. Install fills the empty seams and hooks the creation of a
 * driver before the first scene. From then on the driver's Update settles pending settings and
 * then updates the store. What is remembered between calls, the last updated frame and the copied
 * track unlocks, sits in function statics.
 */
#include "progression/ProgressionServices.h"

#include "chart/lists/TrackListManager.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/MenuSeams.h"
#include "chart/PlayableTrackData.h"
#include "play/PlayState.h"
#include "play/GameplayVariables.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/QelmoGMVurn.h"
#include "progression/TourData.h"
#include "progression/career/SetList.h"
#include "progression/TutorialProgress.h"
#include "progression/game/DoraRevi.h"
#include "progression/offers/OtherPurchaseItemMenuManager.h"
#include "progression/rewards/RewardsManager.h"
#include "progression/settings/TourSettings.h"
#include "progression/setup/TourPlaySetupRules.h"
#include "progression/topbar/PlayerLevelBar.h"
#include "progression/topbar/TopBarServices.h"

namespace vurn {

namespace {

// The member pointer picks which value to read, so callers name a field without checking for the
// store first. With no store the answer is 0, which for the level lies below the default of 1 that
// the store sets up.
int StoreValue(const PlayerValuePtr TourData::*field) {
    TourData* store = TourData::Instance;
    return store ? PlayerValueHelper::GetValue((store->*field).get(), 0) : 0;
}

void MakeDriver() {
    engine::GameObject* object = engine::GameObject::Create("Tour Data Driver");
    if (!object) return;
    object->SetHideFlags(engine::HideFlags::DontSave);
    // Without this the driver would go away with the scene that was loaded when it was made, and
    // nothing here would make another.
    engine::DontDestroyOnLoad(object);
    object->AddComponent<TourDataDriver>();
}

} // namespace

// Can be called again: the statics keep the same objects, and a seam that is already filled is
// skipped. One shared object serves six of the interfaces, so they live and end together.
void ProgressionServices::Install() {
    static const std::shared_ptr<ProgressionServices> services = std::make_shared<ProgressionServices>();
    // One already installed (by a test, or the layer that takes a seam over) keeps its place.
    if (!engine::ProcessInstance<ITrackTour>::Get()) engine::ProcessInstance<ITrackTour>::Install(services);
    if (!engine::ProcessInstance<IPlayerLevelHealth>::Get()) engine::ProcessInstance<IPlayerLevelHealth>::Install(services);
    if (!engine::ProcessInstance<ITourProgress>::Get()) engine::ProcessInstance<ITourProgress>::Install(services);
    if (!engine::ProcessInstance<ITutorialMenuServices>::Get()) {
        engine::ProcessInstance<ITutorialMenuServices>::Install(services);
    }
    if (!engine::ProcessInstance<ITourDiscTemplate>::Get()) engine::ProcessInstance<ITourDiscTemplate>::Install(services);
    if (!engine::ProcessInstance<IHudServices>::Get()) engine::ProcessInstance<IHudServices>::Install(services);
    static const auto rules = std::make_shared<TourPlaySetupRules>();
    if (!engine::ProcessInstance<IPlayableTrackSetupRules>::Get()) engine::ProcessInstance<IPlayableTrackSetupRules>::Install(rules);
    static const auto tourGame = std::make_shared<TourSettings>();
    if (!engine::ProcessInstance<IStartupTourGame>::Get()) engine::ProcessInstance<IStartupTourGame>::Install(tourGame);
    TopBarServices::Install();
    // The static initialiser runs once, however often Install is called. MakeDriver does not look
    // for an existing driver, so a second registration would make a second one.
    static const bool hooked = [] {
        // A new engine run has new settings: what the last run resolved is gone with its assets.
        engine::LoadHooks::Register(engine::RuntimeInitializeLoadType::AfterAssembliesLoaded, &TourSettings::Reset);
        engine::LoadHooks::Register(engine::RuntimeInitializeLoadType::BeforeSceneLoad, &MakeDriver);
        return true;
    }();
    static_cast<void>(hooked);
}

// Both the driver and another caller may call this in one frame; the first call that finds a store
// does the work. In frame 120, a call before the store exists returns without using up the frame,
// a later one updates, and a third returns at the frame check.
void ProgressionServices::UpdateTourDataOnce() {
    // No frame count equals -1, so the first call with a store passes the check even in frame 0.
    static int updatedFrame = -1;
    TourData* store = TourData::Instance;
    if (!store) return;
    const int frame = engine::Time::frameCount();
    if (frame == updatedFrame) return;
    // Recorded before the update runs, so a call made from inside Update returns at the check
    // above and does not recurse.
    updatedFrame = frame;
    store->Update();
}

void TourDataDriver::Update() {
    // Runs first so that settings resolved in this frame are already there for the tour data
    // update. It also runs when that update was done earlier in the frame.
    TourSettings::ResolvePending();
    ProgressionServices::UpdateTourDataOnce();
}

// ---- ITrackTour ----

void ProgressionServices::UseBattery() {
    if (TourData* store = TourData::Instance) store->UseBattery();
}

void ProgressionServices::ClearUseBatteryAnimation() {
    if (PlayerLevelBar* bar = PlayerLevelBar::Instance()) bar->ClearUseBatteryAnimation();
}

void ProgressionServices::SetupSongCompleteMenu(PlayState& playState) {
    GameStateManager* manager = GameStateManager::Instance();
    ISongCompleteMenu* menu = manager ? manager->songCompletedMenu() : nullptr;
    if (!menu) return;
    const PlayableTrackData* chart = playState.trackData();
    // The first entry of the chart's track list stands for the whole chart. With no chart or an
    // empty list this is null, and the menu is still set up with the play.
    TrackData* authored = chart && !chart->TrackDataList().empty() ? chart->TrackDataList().front().Get() : nullptr;
    menu->Setup(&playState, authored);
}

void ProgressionServices::MarkPlayedOnce() {
    // The flag is raised, not lowered: IsFirstTimePlay holds 1 after this, and repeating the call
    // changes nothing.
    if (TourData* store = TourData::Instance) PlayerValueHelper::SetValue(store->IsFirstTimePlay.get(), 1);
}

// No value means there is no level table, which lets the caller tell that case from a table that
// answers 0.
std::optional<int> ProgressionServices::MaxRevivalHpByLevel(int level) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    if (!table) return std::nullopt;
    return table->GetCurrentMaxRevivalHpByLevel(level);
}

// Looks the value up by its name in the store's map. An unknown name and a missing store both give
// 0, the same as a value that is really 0.
int ProgressionServices::TourValue(const std::string& name) {
    TourData* store = TourData::Instance;
    if (!store) return 0;
    auto found = store->DataStoreValues().find(name);
    return found == store->DataStoreValues().end() ? 0 : PlayerValueHelper::GetValue(found->second.get(), 0);
}

void ProgressionServices::SetTourValue(const std::string& name, int value) {
    TourData* store = TourData::Instance;
    if (!store) return;
    auto found = store->DataStoreValues().find(name);
    // An unknown name is dropped; no new value is made for it.
    if (found != store->DataStoreValues().end()) PlayerValueHelper::SetValue(found->second.get(), value);
}

std::string ProgressionServices::CareerSetListTitleKey(int setListId) {
    const SetList* setList = CareerSetLists::GetSetListById(setListId);
    return setList ? setList->title.Key() : std::string();
}

void ProgressionServices::SaveCompletedTutorials(PlayState& playState) {
    TutorialProgress::SaveCompletedTutorials(playState);
}

bool ProgressionServices::NetWorkAndAdIsReady() {
    TourData* store = TourData::Instance;
    return store && store->NetWorkAndAdIsReady();
}

bool ProgressionServices::HasOffersManager() { return OtherPurchaseItemMenuManager::Existing() != nullptr; }

int ProgressionServices::TempMaxHpMenuDisplayInterval() {
    const OtherPurchaseItemMenuManager* offers = OtherPurchaseItemMenuManager::Existing();
    // With no manager the shared constant is used, so the caller gets an interval to count with in
    // either case.
    return offers ? offers->TempMaxHpMenuDisplayInterval() : OtherPurchaseItemMenuManager::kTempMaxHpInterval;
}

bool ProgressionServices::HasTempMaxHpMenu() {
    const OtherPurchaseItemMenuManager* offers = OtherPurchaseItemMenuManager::Existing();
    // The manager can exist while its menu reference is empty, so this may be false when
    // HasOffersManager is true.
    return offers && offers->tempMaxHpMenu.Get();
}

void ProgressionServices::ShowTempMaxHpMenu(float delaySeconds) {
    if (OtherPurchaseItemMenuManager* offers = OtherPurchaseItemMenuManager::Existing())
        offers->ShowTempMaxHpMenu(delaySeconds);
}

void ProgressionServices::ClearTempMaxHpIgnored() {
    if (OtherPurchaseItemMenuManager* offers = OtherPurchaseItemMenuManager::Existing()) offers->TempMaxHpIgnored = false;
}

bool ProgressionServices::AnyOfferMenusOpen() {
    const OtherPurchaseItemMenuManager* offers = OtherPurchaseItemMenuManager::Existing();
    return offers && offers->AnyMenusOpen();
}

// ---- IPlayerLevelHealth ----

int ProgressionServices::CurrentMaxHpByLevel(int level) {
    if (const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance) return table->GetCurrentMaxHpByLevel(level);
    // Without the table the level plays no part: levels 1 and 50 get the same health.
    return GameplayVariables::Current().maxHealth;
}

// ---- ITourProgress ----

int ProgressionServices::PlayerLevel() { return StoreValue(&TourData::Level); }

int ProgressionServices::DayRewardsReceived() { return StoreValue(&TourData::DayRewardsReceived); }

// The day is a static of TourData, so it can be read before a store exists; it starts at 0.
int ProgressionServices::CurrentCalendarDay() { return TourData::CurrentCalendarDay; }

MetadataHandle* ProgressionServices::FirstLevelUpTrack() {
    // The view as last sorted: its own filter asks whether tracks are unlocked.
    TrackList::FilteredTrackList* view = TrackListManager::GetPrimaryFilteredTrackList(TrackUnlockType::LevelUp);
    if (!view) return nullptr;
    const MetadataHandleArray& handles = view->FilteredHandlesWithoutUpdate();
    // The pointer is borrowed from the list's handle, so the caller does not own it.
    return handles.empty() ? nullptr : handles.front().get();
}

// Tells an absent table from a real zero: the count, unlock level and coin cost below all answer 0
// without one.
bool ProgressionServices::HasLevelUpUnlocks() { return LevelUpUnlockManager::Instance != nullptr; }

int ProgressionServices::GetTotalTrackCount() {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    return table ? table->GetTotalTrackCount() : 0;
}

int ProgressionServices::GetUnlockLevelForTrackIndex(int index) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    return table ? table->GetUnlockLevelForTrackIndex(index) : 0;
}

int ProgressionServices::FirstNewTrackCoinCostOfLevel(int level) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    if (!table) return 0;
    const LevelUnlockSettings& settings = table->GetUnlockSettingsByLevel(level);
    // The first entry's cost speaks for the level. A level with no entries costs 0, like a missing
    // table.
    return settings.settings.empty() ? 0 : settings.settings.front().newTrackCoinCost;
}

std::shared_ptr<IChangeCounter> ProgressionServices::DayUpdatedCounter() { return TourData::DayUpdatedCounter(); }

// Copies the manager's unlocks into the seam's own type once per manager and returns that same
// list afterwards. Null means no manager, while an empty list means a manager without unlocks. The
// vector outlives the manager, but its contents are replaced when another manager appears, so
// callers should not keep references to its elements.
const std::vector<ITourProgress::TrackUnlock>* ProgressionServices::TrackUnlocks() {
    RewardsManager* rewards = RewardsManager::Instance();
    if (!rewards) return nullptr;
    static std::vector<TrackUnlock> unlocks;
    static engine::Handle<RewardsManager> madeFor;
    // The handle starts empty and cannot match a live manager, so the first call fills the list.
    // Later changes inside the same manager are not picked up.
    if (madeFor.Get() != rewards) {
        unlocks.clear();
        for (const RewardsManager::TrackUnlock& unlock : rewards->TrackUnlocks())
            unlocks.push_back({unlock.day, unlock.coinCost, unlock.trackIndex});
        madeFor = rewards;
    }
    return &unlocks;
}

// ---- ITutorialMenuServices ----

bool ProgressionServices::AnyBlockingMenusUp() {
    const DoraRevi* game = DoraRevi::Instance();
    return game && game->AnyBlockingMenusUp();
}

int ProgressionServices::ShieldCount() { return StoreValue(&TourData::Shield); }

bool ProgressionServices::IsCareerUnlocked() {
    TourData* store = TourData::Instance;
    return store && store->IsCareerUnlocked();
}

// ---- ITourDiscTemplate ----

engine::ObjectTemplate* ProgressionServices::Disc3dIcon() {
    BuildSettingsTour* settings = BuildSettingsTour::Instance();
    // Stays null when there are no settings or the asset has not loaded yet, so a caller can
    // simply ask again later.
    engine::ObjectTemplate* disc = nullptr;
    if (settings) AssetReferenceHelpers::TryGetLoadedAsset(&settings->disc3dIcon, disc, true);
    return disc;
}

} // namespace vurn
