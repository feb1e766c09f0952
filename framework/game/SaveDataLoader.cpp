// SaveDataLoader: applying the stored settings once the game is up, and the build bookkeeping.
#include "framework/game/SaveDataLoader.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/platform/AudioUtils.h"
#include "engine/ProcessInstance.h"
#include "engine/application/Application.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/GlobalReferences.h"
#include "framework/game/VurnBuildInfo.h"
#include "framework/states/GameStateManager.h"
#include "input/InputMapping.h"
#include "playerdata/ColorValueWrapper.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerServiceManagerData.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "playerdata/settings/MixerSettings.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

SaveDataLoader::SaveDataLoader() {
    SaveDataLoaderSettingsAssetReference::settingsAssetReference() = std::make_shared<SaveDataLoaderSettingsAssetReference>();
    // Stays 0 until RecordBuildNumbers reads the stored number.
    PreviousBuildNumberWas = 0;
}

void SaveDataLoader::Init(IGameSettings* gameSettings) {
    SettingsOnlyGameSystem::Init(gameSettings);
    // One shared action: the subscription ends with this system.
    static const std::function<void()> applyNoteColors = [] { ApplyNoteColors(); };
    // Note colours are not part of TryAndLoadData; they are applied from this event, so they are
    // set again whenever it fires.
    allScenesActivated = GameStateManager::onAllScenesActivated().SubscribeScoped(applyNoteColors);
}

// The graphics level is applied on every update, while loading is retried only until it has
// succeeded once.
void SaveDataLoader::UpdateInitialised() {
    ApplyGraphicsLevel();
    if (!dataLoaded) TryAndLoadData();
}

bool SaveDataLoader::CanApplyGraphicsSettings() { return BuildSettingsAsset::GraphicsQualityCollection() != nullptr; }

void SaveDataLoader::ApplyGraphicsLevel() {
    // The collection is installed once the build settings' reference has loaded.
    static_cast<void>(BuildSettingsAsset::GraphicsQualityCollection());
    GraphicsQualitySettings::UpdateCurrentSettings();
}

void SaveDataLoader::UpdateUseAltNote() {
    if (const PlayerSettingsData* store = PlayerSettingsData::Instance())
        static_cast<void>(PlayerValueHelper::GetValue(store->UseAltContrastNote, 0));
}

void SaveDataLoader::ProcessCommandLineArguments(const std::vector<std::string>& args) {
    // The argument must match exactly, including case. Its absence leaves the flag as it was and
    // does not clear it.
    if (std::find(args.begin(), args.end(), "-disableWacom") == args.end()) return;
    InputMapping::disableWacom = true;
}

void SaveDataLoader::ProcessCommandLineArguments() { ProcessCommandLineArguments(engine::Application::GetCommandLineArgs()); }

bool SaveDataLoader::TryAndLoadData() {
    // All three must be present before anything is applied. Returning false leaves dataLoaded
    // unset, so the next update tries again.
    if (!GlobalReferences::HasInstance() || !MixerSettings::Instance() || !CanApplyGraphicsSettings()) return false;
    // Set ahead of the steps, so they run once: one that returns early, such as ApplyVolumes
    // without a store, is not repeated from here.
    dataLoaded = true;
    ProcessCommandLineArguments();
    ApplyVolumes();
    ApplyGraphicsLevel();
    RecordBuildNumbers();
    return true;
}

void SaveDataLoader::ApplyVolumes() {
    MixerSettings* mixer = MixerSettings::Instance();
    const PlayerSettingsData* store = PlayerSettingsData::Instance();
    if (!mixer || !mixer->mainMixer || !store) return;
    const auto set = [&](const std::string& parameter, const DeviceValuePtr& stored) {
        // Stored volumes are percentages, with 100 as the fallback: 50 becomes 0.5 before it is
        // converted to decibels.
        const float linear = static_cast<float>(PlayerValueHelper::GetValue(stored, 100)) / 100.0f;
        static_cast<void>(mixer->mainMixer->SetFloat(parameter, AudioUtils::LinearToDecibel(linear)));
    };
    set(mixer->masterVolume, store->MasterVolume);
    set(mixer->musicVolume, store->MusicVolume);
    set(mixer->sfxVolume, store->SFXVolume);
    set(mixer->voiceVolume, store->VoiceVolume);
    set(mixer->uiVolume, store->UIVolume);
    set(mixer->gameplayVolume, store->GameplayVolume);
}

void SaveDataLoader::RecordBuildNumbers() {
    const VurnBuildInfo* info = VurnBuildInfo::Instance();
    PlayerServiceManager::PlayerServiceManagerData* values = PlayerServiceManager::Settings;
    if (!info || !values) return;
    // A build number that is not a whole number skips the bookkeeping.
    const std::string& text = info->buildNumber;
    int build = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), build);
    // The whole text must parse: "120" passes, while "12a" stops at the "a" and is refused, as is
    // a number too large for an int. Returning here leaves every stored number untouched.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return;
    // Must be read before the next line overwrites it. With 40 stored and build 42 running, this
    // keeps 40 and the store then holds 42.
    PreviousBuildNumberWas = PlayerValueHelper::GetValue(values->LastBuildExecutedOnThisInstall, 0);
    if (values->LastBuildExecutedOnThisInstall) values->LastBuildExecutedOnThisInstall->Value(build);
    // Running an older build does not lower it: with 45 stored, build 42 leaves 45.
    if (values->HighestBuildExecutedOnThisInstall)
        values->HighestBuildExecutedOnThisInstall->Value(
            std::max(values->HighestBuildExecutedOnThisInstall->Value(), build));
    // Zero counts as not yet recorded, so once a nonzero build is written, later builds leave it
    // alone.
    if (values->FirstBuildExecutedOnThisInstall && values->FirstBuildExecutedOnThisInstall->Value() == 0)
        values->FirstBuildExecutedOnThisInstall->Value(build);
    // The current build, not the highest: the user's latest build.
    if (values->HighestBuildExecutedByThisUser) values->HighestBuildExecutedByThisUser->Value(build);
}

// Runs in two passes: the stored colours are set for all six types first, then each type is
// announced as changed. Keeping the passes apart means that whatever reacts to one type already
// finds the others updated.
void SaveDataLoader::ApplyNoteColors() {
    // NoteA 1, NoteB 2, Beat 3, SpinLeft 4, SpinRight 5, Scratch 6.
    INoteColorBlenders& blenders = engine::ProcessInstance<INoteColorBlenders>::GetOrBase();
    const PlayerSettingsData* store = PlayerSettingsData::Instance();
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    // Without the store or the manager no colour is set, yet the change notices below still go
    // out.
    if (store && manager) {
        // The order must follow the type numbers, since type N reads entry N - 1: type 4 takes
        // hues[3], NoteHueSpinLeft.
        const PlayerValuePtr* hues[] = {&store->NoteHueA,        &store->NoteHueB,         &store->NoteHueBeat,
                                        &store->NoteHueSpinLeft, &store->NoteHueSpinRight, &store->NoteHueScratch};
        for (int type = 1; type <= 6; ++type) {
            const std::shared_ptr<ColorValueWrapper> color = manager->GetColorValueWrapper(hues[type - 1]->get());
            // A type without a colour wrapper keeps the colour the blenders already have.
            if (color) blenders.SetHSL(type, color->Hue(), color->Saturation(), color->Lightness());
        }
    }
    for (int type = 1; type <= 6; ++type) blenders.NoteColorChanged(type);
    UpdateUseAltNote();
}

} // namespace vurn
