// OptionsMenu: creation, enable and disable, the per-frame step, the settings handlers and the track launches.
#include "tour/menu/options/OptionsMenu.h"

#include <algorithm>
#include <cmath>

#include "chart/lists/TrackList.h"
#include "chart/lists/TrackListHelpers.h"
#include "core/platform/AudioUtils.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/game/SaveDataLoader.h"
#include "framework/states/GameStates.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "input/InputService.h"
#include "input/MidiInputService.h"
#include "play/audio/SetupAudioSettings.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/MixerSettings.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "progression/QelmoGMVurn.h"
#include "render/utils/TrackTrackerAndUtils.h"
#include "text/TranslationSystem.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/options/ControllerBindingMenuSeam.h"

namespace vurn {

namespace {

// Shows or hides an object, leaving one already so alone.
void ShowOptionsObject(engine::GameObject* object, bool shown) {
    // Comparing first matters because UpdateMidiHookups comes through here for three objects every
    // frame; SetActive then runs only on a real change.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Under the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A
// plain cast would cut 2.9 down to 2.
int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

void OptionsMenu::MidiHookups::DescribeFields(engine::FieldList<MidiHookups>& f) {
    f.Add("enableToggle", &MidiHookups::enableToggle);
    f.Add("forcePhoneSpeakersToggle", &MidiHookups::forcePhoneSpeakersToggle);
    f.Add("sensitivitySlider", &MidiHookups::sensitivitySlider);
    f.Add("midiToggleObject", &MidiHookups::midiToggleObject);
    f.Add("midiForceSpeakersSceneObject", &MidiHookups::midiForceSpeakersSceneObject);
    f.Add("midiSensitivitySliderSceneObject", &MidiHookups::midiSensitivitySliderSceneObject);
}

// The listener lists, the language list, the version tap counters, the speaker choice and the MIDI
// service cache are not described here; they are state of the running menu.
void OptionsMenu::DescribeFields(engine::FieldList<OptionsMenu>& f) {
    f.Base<TourTabMenu>();
    f.Add("dspDropdown", &OptionsMenu::dspDropdown);
    f.Add("graphicsQualityDropdown", &OptionsMenu::graphicsQualityDropdown);
    f.Add("graphicsQualityLevelStrings", &OptionsMenu::graphicsQualityLevelStrings);
    f.Add("graphicsQualityLevelSimpleStrings", &OptionsMenu::graphicsQualityLevelSimpleStrings);
    f.Add("audioLatencyTitle", &OptionsMenu::audioLatencyTitle);
    f.Add("audioLatencySlider", &OptionsMenu::audioLatencySlider);
    f.Add("volumeSlider", &OptionsMenu::volumeSlider);
    f.Add("calibrateButton", &OptionsMenu::calibrateButton);
    f.Add("tweakSettingsInGameButton", &OptionsMenu::tweakSettingsInGameButton);
    f.Add("playNoteSfxToggle", &OptionsMenu::playNoteSfxToggle);
    f.Add("hapticFeedbackToggle", &OptionsMenu::hapticFeedbackToggle);
    f.Add("clearNotesAfterMissesToggle", &OptionsMenu::clearNotesAfterMissesToggle);
    f.Add("debugInfo", &OptionsMenu::debugInfo);
    f.Add("hardwareInfo", &OptionsMenu::hardwareInfo);
    f.Add("userIdContainer", &OptionsMenu::userIdContainer);
    f.Add("userIdText", &OptionsMenu::userIdText);
    f.Add("languageDropdown", &OptionsMenu::languageDropdown);
    f.Add("feedbackButton", &OptionsMenu::feedbackButton);
    f.Add("CloseOptionsButton", &OptionsMenu::CloseOptionsButton);
    f.Add("midiHookups", &OptionsMenu::midiHookups);
}

// ---- Creation, enable, disable and the frame ----

void OptionsMenu::Awake() {
    // Subscriptions made from here go into m_wiredOnce and survive closing and reopening the page.
    // Those made in OnEnable go into other lists that OnDisable empties, so a new listener has to
    // join the list that matches where it is made.
    TourTabMenu::Awake();
    CloseChildrenMenus();
    if (engine::Dropdown* dropdown = graphicsQualityDropdown.Get()) {
        // The options must be in place before OnEnable, because SetupGraphicsDropdown limits the
        // selection by their number. Later language changes only replace their texts, in
        // RefreshUIOnLanguageChanged.
        dropdown->ClearOptions();
        std::vector<std::string> texts;
        for (TranslationReference& level : graphicsQualityLevelStrings) texts.push_back(level.Translation());
        dropdown->AddOptions(texts);
    }
    WireSettingToggles();
    if (engine::Button* tweak = tweakSettingsInGameButton.Get())
        m_wiredOnce.push_back(tweak->onClick.SubscribeScoped([this] { LaunchTweakGameplayTrack(); }));
    WireLayoutButtons();
}

// Ties each toggle to one integer setting, stored as 1 or 0; any value other than 0 shows as on.
// Without settings the toggles stay unwired.
void OptionsMenu::WireSettingToggles() {
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    if (!settings) return;
    const std::pair<engine::Toggle*, PlayerValuePtr> toggles[] = {
        {playNoteSfxToggle.Get(), settings->PlayNoteTickSFX},
        {hapticFeedbackToggle.Get(), settings->HapticFeedbackEnable},
        {clearNotesAfterMissesToggle.Get(), settings->ClearNotesAfterConsecutiveMisses}};
    for (const auto& [toggle, setting] : toggles) {
        if (!toggle) continue;
        // Set without notifying, so showing the stored value does not count as a change by the
        // player.
        toggle->SetIsOnWithoutNotify(PlayerValueHelper::GetValue(setting, 0) != 0);
        // Removes the listeners the toggle already had. It has to come before the subscription
        // below, which it would otherwise remove as well.
        toggle->onValueChanged.Clear();
        m_wiredOnce.push_back(toggle->onValueChanged.SubscribeScoped(
            [setting = setting](bool on) { PlayerValueHelper::SetValue(setting, on ? 1 : 0); }));
    }
}

// Buttons are found by the name of their object, so renaming one in the layout leaves it unwired
// without any message. If several buttons share a name, each of them gets the handler.
void OptionsMenu::WireLayoutButtons() {
    using Press = void (OptionsMenu::*)();
    const std::pair<const char*, Press> buttons[] = {
        {LayoutButtonNames::CloseOptions, &OptionsMenu::CloseOptions},
        {LayoutButtonNames::PrivacyPolicy, &OptionsMenu::OpenPrivacyPolicy},
        {LayoutButtonNames::TermsOfService, &OptionsMenu::OpenTermsOfService},
        {LayoutButtonNames::CopyUserId, &OptionsMenu::CopyUserIdToClipboard},
        {LayoutButtonNames::Version, &OptionsMenu::TryToOpenNetworkDiagnoseMenu},
        {LayoutButtonNames::ControllerConfig, &OptionsMenu::OpenExternalControllerConfig},
        {LayoutButtonNames::Controls, &OptionsMenu::OpenControlsBindingMenu},
        {LayoutButtonNames::Calibrate, &OptionsMenu::LaunchCalibrationTrack}};
    for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>(true))
        for (const auto& [name, press] : buttons)
            if (button->gameObject()->name() == name)
                m_wiredOnce.push_back(button->onClick.SubscribeScoped([this, press = press] { (this->*press)(); }));
}

// Brings the page up to date on each opening. Each control is given its value before its listener
// is attached, so filling the page does not run the change handlers.
void OptionsMenu::OnEnable() {
    TourTabMenu::OnEnable();
    CloseChildrenMenus();
    SetupGraphicsDropdown();
    SetupSliders();
    SetupVersionAndUserId();
    SetupLanguages();
    if (engine::Button* feedback = feedbackButton.Get())
        m_enabledListeners.push_back(feedback->onClick.SubscribeScoped([this] { ProvideFeedback(); }));
    SetupMidiUI();
    // The dropdown is filled and wired above, but its row, which is the dropdown's parent object,
    // is kept hidden.
    if (engine::Dropdown* languages = languageDropdown.Get()) ShowOptionsObject(GetParentObject(languages), false);
}

// Dropping the scoped subscriptions ends them. Without this each reopening would add another set,
// and one change would run its handler several times. The language listener sits on an event
// outside this menu, so it too must go here.
void OptionsMenu::OnDisable() {
    m_enabledListeners.clear();
    RemoveMidiListeners();
    TourTabMenu::OnDisable();
}

void OptionsMenu::Update() {
    TourTabMenu::Update();
    // Both buttons launch tracks from the utility list, so they cannot be pressed until at least
    // one of its tracks has loaded. Checking every frame lets them come alive while the page is
    // open.
    const bool hasUtilityTracks = TrackListHelpers::GetLoadedCount(TrackList::UtilityList()) > 0;
    for (engine::Button* button : {calibrateButton.Get(), tweakSettingsInGameButton.Get()})
        if (button && button->interactable() != hasUtilityTracks) button->SetInteractable(hasUtilityTracks);
    UpdateMidiHookups();
}

// Gives null for a null component and for one without a parent; ShowOptionsObject accepts that
// null, so callers need no check of their own.
engine::GameObject* OptionsMenu::GetParentObject(engine::Component* component) {
    engine::Transform* parent = component ? component->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void OptionsMenu::SetupGraphicsDropdown() {
    if (engine::Dropdown* dropdown = graphicsQualityDropdown.Get()) {
        PlayerSettingsData* settings = PlayerSettingsData::Instance();
        const int count = static_cast<int>(dropdown->options().size());
        const int level = settings ? settings->GraphicsLevel() : 1;
        // Levels count from 1 and options from 0, so level 3 selects index 2. A level outside the
        // list is pulled to its nearest end: with three options, level 9 also gives index 2. The
        // inner max keeps the upper bound at 0 for an empty list, since std::clamp requires bounds
        // in order.
        dropdown->SetValueWithoutNotify(std::clamp(level - 1, 0, std::max(count - 1, 0)));
        dropdown->RefreshShownValue();
        m_enabledListeners.push_back(
            dropdown->onValueChanged.SubscribeScoped([this](int i) { GraphicsQualityChanged(i); }));
    }
    // Subscribed even without a graphics dropdown; the handler checks for that itself.
    m_enabledListeners.push_back(TranslationSystem::OnLanguageChanged().SubscribeScoped(
        [this](SupportedLanguage) { RefreshUIOnLanguageChanged(); }));
}

void OptionsMenu::SetupSliders() {
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    if (engine::Slider* latency = audioLatencySlider.Get()) {
        // The range is set before the value, so a stored 320 is placed on the 0 to 500 scale and
        // not on the limits the slider had before.
        latency->SetMinValue(0.0f);
        latency->SetMaxValue(500.0f);
        latency->SetWholeNumbers(true);
        latency->SetValueWithoutNotify(
            static_cast<float>(settings ? PlayerValueHelper::GetValue(settings->AudioLatency, 0) : 0));
        m_enabledListeners.push_back(
            latency->onValueChanged.SubscribeScoped([this](float v) { AudioLatencySliderChanged(v); }));
    }
    // The row of the buffer dropdown is hidden through its parent, so its label goes with it.
    if (engine::Dropdown* buffers = dspDropdown.Get()) ShowOptionsObject(GetParentObject(buffers), false);
    // The slider was set without notifying, so the title would not show the stored latency unless
    // it is refreshed here.
    UpdateLatencyText();
    if (engine::Slider* volume = volumeSlider.Get()) {
        volume->SetMinValue(0.0f);
        volume->SetMaxValue(100.0f);
        volume->SetWholeNumbers(true);
        // The slider shows what the mixer is set to now, not the saved volume. When there is no
        // mixer or its value cannot be read, 0 dB stands in, which is a linear 1 and puts the
        // slider at 100.
        float decibels = 0.0f;
        if (MixerSettings* mixer = mixerSettings(); mixer && mixer->mainMixer)
            if (auto current = mixer->mainMixer->GetFloat(mixer->masterVolume)) decibels = current.value;
        volume->SetValueWithoutNotify(100.0f * AudioUtils::DecibelToLinear(decibels));
        m_enabledListeners.push_back(
            volume->onValueChanged.SubscribeScoped([this](float v) { VolumeSliderChanged(v); }));
    }
}

void OptionsMenu::SetupVersionAndUserId() {
    if (engine::RichTextUI* version = debugInfo.Get()) version->SetText(VersionText());
    if (engine::RichTextUI* hardware = hardwareInfo.Get()) ShowOptionsObject(hardware->gameObject(), false);
    const std::string id = UserId();
    TranslatedRichTextUIExtensions::SetStringParam(userIdText.Get(), id);
    // An empty id hides the whole container, so the player does not see a label with nothing
    // behind it.
    ShowOptionsObject(userIdContainer.Get(), !id.empty());
}

// Lists only the languages enabled in the build, so a row number is a position in
// availableLanguages and not in languageInfos. LanguageChanged relies on names and
// availableLanguages growing in step.
void OptionsMenu::SetupLanguages() {
    engine::Dropdown* dropdown = languageDropdown.Get();
    if (!dropdown) return;
    dropdown->ClearOptions();
    availableLanguages.clear();
    TranslationSystem* translations = TranslationSystem::Instance();
    LanguageSettings* languages = translations ? translations->GetLanguageSettings() : nullptr;
    const int current = static_cast<int>(TranslationSystem::CurrentLanguage());
    // Stays -1 when the current language is disabled or there are no language settings, so no
    // wrong language is shown as chosen.
    int selected = -1;
    std::vector<std::string> names;
    if (languages) {
        for (std::size_t i = 0; i < languages->languageInfos.size(); ++i) {
            const LanguageInfo& info = languages->languageInfos[i];
            if (!info.enabledInBuild) continue;
            // The current language's number is compared with the position in languageInfos, so
            // that list has to follow the enum's order. The size is read before the push and is
            // therefore the row this language gets: with entries 0 and 2 enabled, 1 disabled and 2
            // current, selected becomes 1.
            if (static_cast<int>(i) == current) selected = static_cast<int>(availableLanguages.size());
            availableLanguages.push_back(info);
            names.emplace_back(engine::EnumToName(info.supportedLanguage));
        }
    }
    dropdown->AddOptions(names);
    dropdown->SetValueWithoutNotify(selected);
    m_enabledListeners.push_back(dropdown->onValueChanged.SubscribeScoped([this](int i) { LanguageChanged(i); }));
}

// ---- Handlers ----

void OptionsMenu::GraphicsQualityChanged(int selectedIndex) {
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    if (!settings) return;
    // Undoes the shift of SetupGraphicsDropdown: index 2 is saved as level 3. ApplyGraphicsLevel
    // takes no argument, so the new level has to be stored before it is called.
    PlayerValueHelper::SetValue(settings->GraphicsQuality, selectedIndex + 1);
    SaveDataLoader::ApplyGraphicsLevel();
    if (IAnalyticsFront* analytics = IAnalyticsFront::Instance()) analytics->logGraphicsData(false);
}

// The setting is written first because UpdateLatencyText reads the number back from the settings
// and not from the slider.
void OptionsMenu::AudioLatencySliderChanged(float value) {
    if (PlayerSettingsData* settings = PlayerSettingsData::Instance())
        PlayerValueHelper::SetValue(settings->AudioLatency, RoundHalfToEven(value));
    UpdateLatencyText();
}

void OptionsMenu::UpdateLatencyText() {
    TranslatedRichTextUI* title = audioLatencyTitle.Get();
    if (!title) return;
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    const int latency = settings ? PlayerValueHelper::GetValue(settings->AudioLatency, 0) : 0;
    // Only the appended part changes, so the translated title stays as it is; a latency of 120
    // adds " (120ms)".
    title->textToAppend = " (" + std::to_string(latency) + "ms)";
}

// The player's value is saved as a whole number from 0 to 100, while the mixer takes decibels: 100
// becomes a linear 1, which is 0 dB. Saving comes first and does not depend on the mixer, so the
// choice is kept even if the mixer is missing or refuses the value.
void OptionsMenu::VolumeSliderChanged(float value) {
    if (PlayerSettingsData* settings = PlayerSettingsData::Instance())
        PlayerValueHelper::SetValue(settings->MasterVolume, RoundHalfToEven(value));
    MixerSettings* mixer = mixerSettings();
    if (!mixer || !mixer->mainMixer) return;
    if (engine::Status set =
            mixer->mainMixer->SetFloat(mixer->masterVolume, AudioUtils::LinearToDecibel(value / 100.0f));
        !set)
        engine::Log::Warning("Options: the master volume was not set: " + set.message);
}

void OptionsMenu::LanguageChanged(int index) {
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    // The empty check has to precede the clamp, whose upper bound would otherwise be -1, below its
    // lower one.
    if (!settings || availableLanguages.empty()) return;
    // An index outside the list falls to its nearest end, so the -1 of an empty selection becomes
    // the first language.
    const int i = std::clamp(index, 0, static_cast<int>(availableLanguages.size()) - 1);
    PlayerValueHelper::SetValue(settings->CurrentLanguageIndex,
                                static_cast<int>(availableLanguages[static_cast<std::size_t>(i)].supportedLanguage));
}

// Relabels a copy of the options and puts it back whole. The loop stops at the shorter of the two
// lists, so options without a matching string keep their text.
void OptionsMenu::RefreshUIOnLanguageChanged() {
    engine::Dropdown* dropdown = graphicsQualityDropdown.Get();
    if (!dropdown) return;
    std::vector<engine::Dropdown::OptionData> options = dropdown->options();
    for (std::size_t i = 0; i < options.size() && i < graphicsQualityLevelStrings.size(); ++i)
        options[i].text = graphicsQualityLevelStrings[i].Translation();
    // Read before the options are replaced and set again afterwards without notifying, so a change
    // of language neither moves the graphics selection nor runs GraphicsQualityChanged.
    const int value = dropdown->value();
    dropdown->SetOptions(std::move(options));
    dropdown->SetValueWithoutNotify(value);
    dropdown->RefreshShownValue();
}

void OptionsMenu::CloseOptions() { CloseMenu(false); }

void OptionsMenu::OpenExternalControllerConfig() {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (!manager) return;
    const std::vector<IInputService*> services = manager->GetProviders<IInputService>();
    // With several input services only the first one in the list opens its configuration.
    if (!services.empty()) services.front()->OpenControllerConfig();
}

void OptionsMenu::OpenControlsBindingMenu() {
    if (IControllerBindingMenu* menu = engine::ProcessInstance<IControllerBindingMenu>::Get()) menu->OpenBindingMenu();
}

// Counts taps on the version text within a window that starts at the first tap and is not extended
// by later ones. A tap after the window counts as the first of a new series. The count is not
// reset on reaching the limit, so further taps in the same window ask for the menu again.
void OptionsMenu::TryToOpenNetworkDiagnoseMenu() {
    const float now = Time::unscaledTime();
    if (now - _versionFirstClickTime <= VersionTapWindowSeconds) {
        ++_versionClickCount;
        if (_versionClickCount >= VersionTapsToOpen)
            if (IQelmoGMVurn* facade = engine::ProcessInstance<IQelmoGMVurn>::Get()) facade->OpenNetworkDiagnoseMenu();
    } else {
        _versionClickCount = 1;
        _versionFirstClickTime = now;
    }
}

void OptionsMenu::LaunchCalibrationTrack() { LaunchUtilityTrack(CALIBRATION_ID, ""); }

void OptionsMenu::LaunchTweakGameplayTrack() { LaunchUtilityTrack(TWEAKGAMEPLAY_ID, "tweak_gameplay"); }

// Launches a track of the utility list by id. Nothing is started unless the track, its setup and
// the loading state are all there, so a failed lookup leaves the player on the options page.
void OptionsMenu::LaunchUtilityTrack(int trackId, const std::string& analyticSource) {
    std::shared_ptr<MetadataHandle> track = TrackListHelpers::GetTrackById(TrackList::UtilityList(), trackId);
    if (!track) return;
    std::optional<PlayableTrackDataSetup> setup = TrackTrackerAndUtils::CreateSetup(track.get());
    LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    if (!setup || !loading) return;
    LoadTrackRequest::Options options;
    // Level select and the trial advert are both switched off, as the player comes straight from
    // the options page to a utility track.
    options.showTrackInLevelSelectFirst = false;
    options.showTrialAdFirst = false;
    options.analyticSource = analyticSource;
    // The setup is moved into shared ownership for the request, so the local optional must not be
    // read after this.
    options.setup = std::make_shared<PlayableTrackDataSetup>(std::move(*setup));
    loading->BeginLoadTrackRequest(options);
}

// ---- MIDI rows ----

void OptionsMenu::SetupMidiUI() {
    // Clearing first makes it harmless to run this again while the page is open, as the earlier
    // listeners do not pile up.
    RemoveMidiListeners();
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    if (engine::Toggle* enable = midiHookups.enableToggle.Get()) {
        enable->SetIsOnWithoutNotify(settings && settings->MidiEnabled());
        m_midiListeners.push_back(enable->onValueChanged.SubscribeScoped([this](bool on) { MidiEnableChange(on); }));
    }
    if (engine::Slider* sensitivity = midiHookups.sensitivitySlider.Get()) {
        const int stored = settings ? PlayerValueHelper::GetValue(settings->SensitivityMultiplierMidi, 100) : 100;
        // Stored as a percentage but shown as a factor: 150 puts the slider at 1.5, and a missing
        // setting counts as 100, which is 1.0. MidiSensitivityChanged converts back.
        sensitivity->SetValueWithoutNotify(static_cast<float>(stored) / 100.0f);
        m_midiListeners.push_back(
            sensitivity->onValueChanged.SubscribeScoped([this](float v) { MidiSensitivityChanged(v); }));
    }
    if (engine::Toggle* speakers = midiHookups.forcePhoneSpeakersToggle.Get()) {
        // Comes from the menu's own field and not from the player settings, so the toggle shows
        // the last choice made on this menu.
        speakers->SetIsOnWithoutNotify(forcePhoneSpeakers);
        m_midiListeners.push_back(
            speakers->onValueChanged.SubscribeScoped([this](bool on) { ForcePhoneSpeakersChange(on); }));
    }
    // Sets the rows' visibility at once, so the page does not open with rows that the first Update
    // would then hide.
    UpdateMidiHookups();
}

void OptionsMenu::RemoveMidiListeners() { m_midiListeners.clear(); }

// The returned reference is to the menu's own list, which a later call may refill, so callers
// should use it at once and not keep it.
const std::vector<MidiInputService*>& OptionsMenu::MidiServices() {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (!manager) {
        m_midiServices.clear();
        // The highest possible number marks the cache as out of date, so the list is fetched again
        // when a manager reappears.
        m_midiServicesVersion = ~std::uint64_t{0};
        return m_midiServices;
    }
    // The list is fetched again only when the registry changed, so a frame allocates nothing.
    if (manager->ProviderCachesVersion() != m_midiServicesVersion) {
        m_midiServices = manager->GetProviders<MidiInputService>();
        m_midiServicesVersion = manager->ProviderCachesVersion();
    }
    return m_midiServices;
}

// Runs every frame, so the rows follow a device being plugged in or the toggle being switched. The
// toggle row needs the MIDI setting above 0 or an available device; the other two also need MIDI
// enabled, and the speaker row an output that can be changed. With a device present but MIDI off,
// only the toggle row shows.
void OptionsMenu::UpdateMidiHookups() {
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    bool shown = settings && PlayerValueHelper::GetValue(settings->Midi, 0) > 0;
    // The services are asked for devices only when the setting has not already decided, and the
    // search ends at the first one that has any.
    if (!shown)
        for (MidiInputService* service : MidiServices())
            if (service->HasAvailableDevices()) {
                shown = true;
                break;
            }
    const bool active = shown && settings && settings->MidiEnabled();
    ShowOptionsObject(midiHookups.midiToggleObject.Get(), shown);
    ShowOptionsObject(midiHookups.midiForceSpeakersSceneObject.Get(),
                      active && Audio::SetupAudioSettings::CanChangeOutput());
    ShowOptionsObject(midiHookups.midiSensitivitySliderSceneObject.Get(), active);
}

void OptionsMenu::MidiEnableChange(bool value) {
    // Only the setting is written; the rows that depend on it follow at the next
    // UpdateMidiHookups.
    if (PlayerSettingsData* settings = PlayerSettingsData::Instance()) settings->MidiEnabled(value);
}

void OptionsMenu::MidiSensitivityChanged(float value) {
    if (PlayerSettingsData* settings = PlayerSettingsData::Instance())
        PlayerValueHelper::SetValue(settings->SensitivityMultiplierMidi, RoundHalfToEven(value * 100.0f));
}

void OptionsMenu::ForcePhoneSpeakersChange(bool value) {
    // Remembered so that SetupMidiUI can show the choice when the page opens again; it is not
    // written to the player settings.
    forcePhoneSpeakers = value;
    if (value)
        Audio::SetupAudioSettings::ForcePhoneSpeakers();
    else
        Audio::SetupAudioSettings::ForceDefaultOutput();
}

MixerSettings* OptionsMenu::mixerSettings() { return MixerSettings::Instance(); }

}  // namespace vurn
