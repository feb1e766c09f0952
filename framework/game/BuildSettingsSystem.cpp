// BuildSettingsSystem: installing the build settings and their SKU variant, or failing the start-up.
#include "framework/game/BuildSettingsSystem.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/content/ObjectTemplate.h"
// The types of the medal templates the tour settings hold, registered wherever the settings are read.
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/NoteRenderingColorsSeam.h"
#include "framework/game/StartupServices.h"
#include "framework/game/TourGameStartSeam.h"
#include "framework/states/GameStateManager.h"

namespace vurn {

void BuildSettingsAsset::SetInstance(BuildSettingsAsset* instance) {
    // Installing the current instance again does nothing, so its creation hooks are not repeated.
    if (!instance || instance == Instance()) return;
    engine::ProcessInstance<BuildSettingsAsset>::Install(instance);
    BuildSettingsAssetForSku<BuildSettingsTour>::SetInstance(instance);
    // This component is optional. It is installed before OnCreated so that code reached from there
    // can already find it.
    if (BuildSettingsQZ* qz = instance->GetComponent<BuildSettingsQZ>()) {
        engine::ProcessInstance<BuildSettingsQZ>::Install(qz);
        qz->OnCreated();
    }
}

// An installed collection wins; otherwise the one named by the build settings is loaded and
// installed for later calls. Null means it is not available yet or there are no settings, and
// since nothing is remembered in that case, callers may ask again.
GraphicsQualitySettingsCollection* BuildSettingsAsset::GraphicsQualityCollection() {
    if (GraphicsQualitySettingsCollection* installed = GraphicsQualitySettingsCollection::Instance()) return installed;
    BuildSettingsAsset* settings = Instance();
    if (!settings) return nullptr;
    GraphicsQualitySettingsCollection* loaded = nullptr;
    if (!AssetReferenceHelpers::TryGetLoadedAsset(&settings->graphicsQualityCollection, loaded, true)) return nullptr;
    engine::ProcessInstance<GraphicsQualitySettingsCollection>::Install(loaded);
    return loaded;
}

BuildSettingsAssetForSkuBase* BuildSettingsAsset::SkuSettings() { return BuildSettingsTour::Instance(); }

void BuildSettingsTour::OnCreated() {
    (void)tutorialListAssetReference.AttemptLoad();
    // Both gold tables are filled before the tour is told, because it receives this object and may
    // read them at once. The tutorial list's load is merely started above; TutorialList() fetches
    // the result later.
    goldRewardBaseForDifficulty = GoldPerDifficulty(goldMultiplierForDifficulty, goldRewardBase);
    goldRewardEveryMedalForDifficulty = GoldPerDifficulty(goldMultiplierForDifficulty, goldRewardEveryMedal);
    if (IStartupTourGame* tour = engine::ProcessInstance<IStartupTourGame>::Get()) tour->TourSettingsCreated(*this);
}

std::vector<int> BuildSettingsTour::GoldPerDifficulty(const std::vector<float>& multipliers, int amount) {
    std::vector<int> result;
    result.reserve(multipliers.size());
    // nearbyint rounds half to even in the default rounding mode.
    for (float multiplier : multipliers)
        result.push_back(static_cast<int>(std::nearbyint(multiplier * static_cast<float>(amount))));
    return result;
}

// The pointer leads into this object and lives no longer than it does. A new track has no setting
// here and gives null, as does a value outside the enum.
const RewardSetting* RewardSettingTypes::ForType(UnlockType type) const {
    switch (type) {
    case UnlockType::INCREASE_MAXHP: return &incHp;
    case UnlockType::INCREASE_REVIAL_HP: return &incRevialHp;
    case UnlockType::INCREASE_CRYSTAL_BONUS: return &incGoldBonus;
    case UnlockType::GET_ENERGY: return &getEnergy;
    case UnlockType::GET_REVIALITEM: return &getRevialItem;
    case UnlockType::GET_SHIELD_ITEM: return &getShieldItem;
    case UnlockType::GET_GOLD: return &getGoldItem;
    case UnlockType::GET_CRYSTAL: return &getCrystalItem;
    case UnlockType::NEW_TRACK: break;
    }
    return nullptr;
}

const RewardSetting& BuildSettingsTour::GetRewardSetting(UnlockType type) const {
    // One shared, constant default, so callers get a valid reference even for a type without a
    // setting.
    static const RewardSetting empty;
    const RewardSetting* setting = rewardSettingTypes.ForType(type);
    return setting ? *setting : empty;
}

// Names must match exactly, including case. Note that "gold" maps to the coin icon. An unknown
// name gives null, so callers have to check.
const SceneObjectAssetReference* BuildSettingsTour::GetMailRewardIcon(const std::string& itemName) const {
    if (itemName == "energy") return &mailRewardIcons.energy;
    if (itemName == "gold") return &mailRewardIcons.coin;
    if (itemName == "shield") return &mailRewardIcons.shield;
    if (itemName == "revival") return &mailRewardIcons.revival;
    if (itemName == "infinity_energy") return &mailRewardIcons.infinityEnergy;
    if (itemName == "remove_ads") return &mailRewardIcons.removeAds;
    return nullptr;
}

void BuildSettingsTour::UpdateNoteRenderingColors(int noteColorType) {
    engine::ProcessInstance<INoteRenderingColors>::GetOrBase().UpdateNoteRenderingColors(*this, noteColorType);
}

namespace {

// A copy of one of the other edition's track-list references, loading once pointed at.
class AdditionalTrackListGetter {
public:
    void SetAssetReference(const AssetReference<>& source) {
        // The previous list is released before the reference is pointed elsewhere. A source
        // without a name leaves the getter empty, and a load that does not succeed here is tried
        // again by Asset().
        reference.Unload();
        reference.CopyFrom(&source);
        if (!reference.AssetName().empty()) (void)reference.AttemptLoad();
    }
    engine::Object* Asset() {
        // Each call tries the load again, so null can mean "not yet" as well as "no such list".
        if (reference.AssetName().empty() || !reference.AttemptLoad()) return nullptr;
        return reference.loadedObject();
    }

private:
    AssetReference<> reference;
};

// A function-local static is made at first use and lasts until the process ends, so the static
// accessors below need no settings instance. Each list has its own function because each needs its
// own getter.
AdditionalTrackListGetter& ArcadeTrackListGetter() {
    static AdditionalTrackListGetter getter;
    return getter;
}
AdditionalTrackListGetter& CompetitionTrackListGetter() {
    static AdditionalTrackListGetter getter;
    return getter;
}
AdditionalTrackListGetter& CustomTrackListGetter() {
    static AdditionalTrackListGetter getter;
    return getter;
}
AdditionalTrackListGetter& RadioTrackListGetter() {
    static AdditionalTrackListGetter getter;
    return getter;
}

} // namespace

// Repoints all four getters at this instance's references, replacing whatever an earlier instance
// had set.
void BuildSettingsQZ::OnCreated() {
    ArcadeTrackListGetter().SetAssetReference(additionalArcadeTrackList);
    CompetitionTrackListGetter().SetAssetReference(additionalCompetitionTrackList);
    CustomTrackListGetter().SetAssetReference(additionalCustomTrackList);
    RadioTrackListGetter().SetAssetReference(additionalRadioTrackList);
}

engine::Object* BuildSettingsQZ::AdditionalArcadeTrackList() { return ArcadeTrackListGetter().Asset(); }
engine::Object* BuildSettingsQZ::AdditionalCompetitionTrackList() { return CompetitionTrackListGetter().Asset(); }
engine::Object* BuildSettingsQZ::AdditionalCustomTrackList() { return CustomTrackListGetter().Asset(); }
engine::Object* BuildSettingsQZ::AdditionalRadioTrackList() { return RadioTrackListGetter().Asset(); }

void BuildSettingsQZ::UpdateNoteRenderingColors(int noteColorType) {
    // Unlike the tour's version, this passes no settings along and just has the cached meshes of
    // that colour type dropped.
    engine::ProcessInstance<INoteRenderingColors>::GetOrBase().ClearNoteMeshCache(noteColorType);
}

// Difficulty 0 is easy and 2 is hard; 1 and any value out of range get the normal colour.
const engine::Color& BuildSettingsQZ::GetColorForDifficulty(int difficulty) const {
    if (difficulty == 0) return easyModeColour;
    if (difficulty == 2) return hardModeColour;
    return normalModeColour;
}

void BuildSettingsTour::OnGameStart(ITrack* trackObject) {
    if (trackObject) engine::ProcessInstance<ITourGameStart>::GetOrBase().CreateHud(*trackObject, *this);
}

vurn::TutorialList* BuildSettingsTour::TutorialList() {
    // Just a successful load is kept, so a call that comes too early returns null and the next one
    // tries again.
    if (!m_tutorialList) {
        vurn::TutorialList* loaded = nullptr;
        if (AssetReferenceHelpers::TryGetLoadedAsset(&tutorialListAssetReference, loaded, true)) m_tutorialList = loaded;
    }
    return m_tutorialList.Get();
}

void BuildSettingsSystem::Init(IGameSettings* gameSettings) {
    // The cast gives null both for missing settings and for an object of another class, so both
    // end in the same start-up failure.
    buildSettings = dynamic_cast<BuildSettingsAsset*>(gameSettings);
    if (!buildSettings) {
        loadStatus = engine::Status::Failure(engine::ErrorCode::NotFound,
                                             "The build settings could not be loaded; the game cannot start");
        engine::Log::Error(loadStatus.message);
        return;
    }
    loadStatus = {};
    // The settings are installed before the first attempt at the state manager, so code run from
    // there can find them.
    BuildSettingsAsset::SetInstance(buildSettings.Get());
    // The straight-into-the-first-level start needs the level-up track list,
    // which arrives with progression; the subscription also lets the manager
    // raise its one-shot event once the game scene is active.
    allScenesActivated = GameStateManager::onAllScenesActivated().SubscribeScoped([] {});
    // A first attempt; UpdateInitialising repeats it each time until the manager is settled.
    CreateGameStateManagerIfPossible();
}

void BuildSettingsSystem::UpdateInitialising() {
    if (!HasAppliedSettings()) return;
    CreateGameStateManagerIfPossible();
    LoadTrackListMetadata();
}

// The track lists may still be loading at this point, because IsInitialized waits for them just
// when the settings ask for it.
void BuildSettingsSystem::UpdateInitialised() { LoadTrackListMetadata(); }

// Each unmet condition holds the start back: settings applied, state manager settled, tour data
// ready and, if the settings demand it, track lists loaded. With that last flag off, the game
// starts while the lists are still arriving.
bool BuildSettingsSystem::IsInitialized() const {
    if (!HasAppliedSettings()) return false;
    if (buildSettings && !gameStateManagerDone) return false;
    // The tour's level table and daily rewards before anything reads them.
    IStartupTourGame* tour = engine::ProcessInstance<IStartupTourGame>::Get();
    if (buildSettings && tour && !tour->TourSettingsReady()) return false;
    if (!buildSettings || buildSettings->waitForTrackMetaDataBeforeGameStart) return trackListsMetaDataLoaded;
    return true;
}

void BuildSettingsSystem::LoadTrackListMetadata() {
    if (trackListsMetaDataLoaded || !HasAppliedSettings()) return;
    const IStartupTrackLists* lists = engine::ProcessInstance<IStartupTrackLists>::Get();
    // Without settings or a track-list service there is nothing to wait for, which counts as
    // loaded. Once true, the early return above keeps it true.
    trackListsMetaDataLoaded = !buildSettings || !lists || lists->PrimaryTrackListHandlesLoaded();
}

// Returning without setting gameStateManagerDone means "try again next update"; setting it ends
// the attempts and lets IsInitialized go on. Every new early return has to choose between the two,
// or the start-up may wait forever.
void BuildSettingsSystem::CreateGameStateManagerIfPossible() {
    if (gameStateManagerDone || !buildSettings) return;
    IStartupGameplayVariables* variables = engine::ProcessInstance<IStartupGameplayVariables>::Get();
    // Without the play layer there are no tuning values to name the tree.
    if (!variables) {
        gameStateManagerDone = true;
        return;
    }
    // A manager that already exists is kept, and no hierarchy is requested for it.
    if (GameStateManager::Instance()) {
        gameStateManagerDone = true;
        return;
    }
    SceneObjectAssetReference* hierarchy = variables->CreateGameplayVariables();
    // No reference yet, so the request is repeated at the next update.
    if (!hierarchy) return;
    engine::ObjectTemplate* tree = nullptr;
    // The error is tested before the load: a template that failed would otherwise look like one
    // still loading, and the start would never finish.
    if (AssetReferenceHelpers::HasError(hierarchy)) {
        engine::Log::Error("The state-hierarchy template " + hierarchy->ToString() +
                           " could not be loaded; the game states have only their root");
    } else if (!AssetReferenceHelpers::TryGetLoadedAsset(hierarchy, tree, true)) {
        return;
    }
    // After a failed template the tree is null, and the manager is still created, with no root
    // passed to it.
    GameStateManager::CreateInstance(tree ? tree->Root() : nullptr);
    gameStateManagerDone = true;
}

} // namespace vurn
