#pragma once
// The options page of the home menu: volume, latency, graphics level and the
// settings toggles write the stored settings at once; it starts the
// calibration and tweak-settings tracks, mails feedback, opens the privacy and
// terms pages, copies the user id, opens the controller configuration and the
// binding menu, and five quick taps on the version text open the network
// diagnosis menu. Listeners are added on every enable and removed on every
// disable, except the three toggles and the tweak button, wired once.
// A template's button events carry no calls: the layout's buttons are found by
// their names when the page is created (LayoutButtonNames).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chart/TranslationReference.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Event.h"
#include "text/LanguageSettings.h"
#include "tour/menu/TourTabMenu.h"

namespace engine {
class Button;
class Component;
class Dropdown;
class GameObject;
class RichTextUI;
class Slider;
class Toggle;
} // namespace engine

namespace vurn {

class MidiInputService;
class MixerSettings;
class TranslatedRichTextUI;

class OptionsMenu : public TourTabMenu {
public:
    static constexpr int CALIBRATION_ID = 99002;
    static constexpr int TWEAKGAMEPLAY_ID = 99006;
    static constexpr float VersionTapWindowSeconds = 2.0f;
    static constexpr int VersionTapsToOpen = 5;
    static constexpr float CopiedToastSeconds = 1.0f;
    static constexpr std::array<int, 7> ValidDSPBufferSizes = {256, 340, 480, 512, 1024, 2048, 4096};

    struct MidiHookups {
        engine::Handle<engine::Toggle> enableToggle;
        engine::Handle<engine::Toggle> forcePhoneSpeakersToggle;
        engine::Handle<engine::Slider> sensitivitySlider;
        engine::Handle<engine::GameObject> midiToggleObject;
        engine::Handle<engine::GameObject> midiForceSpeakersSceneObject;
        engine::Handle<engine::GameObject> midiSensitivitySliderSceneObject;

        static void DescribeFields(engine::FieldList<MidiHookups>& f);
    };

    engine::Handle<engine::Dropdown> dspDropdown;
    engine::Handle<engine::Dropdown> graphicsQualityDropdown;
    std::vector<TranslationReference> graphicsQualityLevelStrings;
    std::vector<TranslationReference> graphicsQualityLevelSimpleStrings;
    engine::Handle<TranslatedRichTextUI> audioLatencyTitle;
    engine::Handle<engine::Slider> audioLatencySlider;
    engine::Handle<engine::Slider> volumeSlider;
    engine::Handle<engine::Button> calibrateButton;
    engine::Handle<engine::Button> tweakSettingsInGameButton;
    engine::Handle<engine::Toggle> playNoteSfxToggle;
    engine::Handle<engine::Toggle> hapticFeedbackToggle;
    engine::Handle<engine::Toggle> clearNotesAfterMissesToggle;
    engine::Handle<engine::RichTextUI> debugInfo;
    engine::Handle<engine::RichTextUI> hardwareInfo;
    engine::Handle<engine::GameObject> userIdContainer;
    engine::Handle<TranslatedRichTextUI> userIdText;
    engine::Handle<engine::Dropdown> languageDropdown;
    engine::Handle<engine::Button> feedbackButton;
    engine::Handle<engine::Button> CloseOptionsButton;
    MidiHookups midiHookups;

    // Kept for the run, not stored.
    static inline bool forcePhoneSpeakers = false;
    std::vector<LanguageInfo> availableLanguages;

    // Opens a link; none: the player services' link opener.
    static inline std::function<void(const std::string&)> LinkOpener;

    // The layout's buttons, by the names of their objects.
    struct LayoutButtonNames {
        static constexpr const char* CloseOptions = "Close Options";
        static constexpr const char* PrivacyPolicy = "Privacy Policy";
        static constexpr const char* TermsOfService = "Terms Of Service";
        static constexpr const char* CopyUserId = "Copy User Id";
        static constexpr const char* Version = "Version";
        static constexpr const char* ControllerConfig = "Controller Config";
        static constexpr const char* Controls = "Controls";
        static constexpr const char* Calibrate = "Calibrate";
    };

    // Bound to the layout.
    void CloseOptions();
    void OpenPrivacyPolicy();
    void OpenTermsOfService();
    void CopyUserIdToClipboard();
    void TryToOpenNetworkDiagnoseMenu();
    void OpenExternalControllerConfig();
    void LaunchCalibrationTrack();
    // The controls button: the controller binding menu.
    void OpenControlsBindingMenu();

    // Subscribed by the page.
    void LaunchTweakGameplayTrack();
    void GraphicsQualityChanged(int selectedIndex);
    void AudioLatencySliderChanged(float value);
    void VolumeSliderChanged(float value);
    void LanguageChanged(int index);
    void RefreshUIOnLanguageChanged();
    void ProvideFeedback();
    void MidiEnableChange(bool value);
    void MidiSensitivityChanged(float value);
    void ForcePhoneSpeakersChange(bool value);

    void UpdateLatencyText();
    void SetupMidiUI();
    void UpdateMidiHookups();
    void RemoveMidiListeners();

    // The server client's user id, else the last stored one; empty without a server client.
    static std::string UserId();
    static MixerSettings* mixerSettings();
    // The bundle version, with " (" build number ")" when there is one.
    static std::string VersionText();
    // The lines the feedback mail carries below the player's text.
    static std::string FeedbackInformation();
    // "mailto:" address "?subject=" subject "&body=" body, both escaped.
    static std::string FeedbackMailLink(const std::string& address, const std::string& subject,
                                        const std::string& body);
    // Query escaping with blanks as "%20" and line breaks as "%0D%0A".
    static std::string MyEscapeURL(const std::string& text);
    // The object of the nearest layout element among the component's parents, or null.
    static engine::GameObject* GetParentLayoutElementSceneObject(engine::Component* component);

    int versionClickCount() const { return _versionClickCount; }

    static void DescribeFields(engine::FieldList<OptionsMenu>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void WireLayoutButtons();
    void WireSettingToggles();
    void SetupGraphicsDropdown();
    void SetupSliders();
    void SetupVersionAndUserId();
    void SetupLanguages();
    void LaunchUtilityTrack(int trackId, const std::string& analyticSource);
    void OpenLink(const std::string& url);
    // The parent of the component's object: the row it sits in.
    static engine::GameObject* GetParentObject(engine::Component* component);
    const std::vector<MidiInputService*>& MidiServices();

    int _versionClickCount = 0;
    float _versionFirstClickTime = 0.0f;

    std::vector<engine::EventSubscription> m_wiredOnce;
    std::vector<engine::EventSubscription> m_enabledListeners;
    std::vector<engine::EventSubscription> m_midiListeners;
    std::vector<MidiInputService*> m_midiServices;
    std::uint64_t m_midiServicesVersion = ~std::uint64_t{0};
};

namespace detail {
inline const engine::RegisterType<OptionsMenu, TourTabMenu> optionsMenuRegistration{"vurn::OptionsMenu"};
} // namespace detail

} // namespace vurn
