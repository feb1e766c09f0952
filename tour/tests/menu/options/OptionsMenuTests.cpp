// Tests of the options page, made from its authored template: the graphics level, latency and volume
// sliders, the MIDI rows, the feedback mail, the version taps, the version and user id rows, the
// utility-track buttons, listeners only while the page is open, and the links and copied user id.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "chart/TrackInfo.h"
#include "chart/lists/TrackList.h"
#include "chart/tests/TrackListTestSupport.h"
#include "core/platform/AudioUtils.h"
#include "engine/application/Application.h"
#include "engine/audio/AudioSettings.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/input/MidiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "framework/game/VurnBuildInfo.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "input/MappingAssets.h"
#include "input/MidiInputService.h"
#include "input/SerializableControls.h"
#include "input/UserInputMapping.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "playerdata/graphics/GraphicsQualitySettingsCollection.h"
#include "playerdata/graphics/HardwareSettings.h"
#include "playerdata/settings/MixerSettings.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "progression/QelmoGMVurn.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/options/ControllerBindingMenuSeam.h"
#include "tour/menu/options/OptionsMenu.h"
#include "tour/tests/menu/TourMenuTestSupport.h"

namespace vurn {
namespace {

// Stands in for the server client once ServerClient has registered it; until then the page runs
// without one. The id is handed back as set, so a test can tell an empty id from no client at all.
class FakeOptionsServer : public IQelmoGMVurn {
public:
    std::optional<std::string> userId;
    int diagnosisOpened = 0;
    std::optional<std::string> ServerClientUserId() override { return userId; }
    void OpenNetworkDiagnoseMenu() override { ++diagnosisOpened; }
};

class CountingGraphicsAnalytics : public IAnalyticsFront {
public:
    // One entry per event, so comparing the vector checks both how many events were logged and
    // which flag they carried.
    std::vector<bool> graphicsEvents;
    void logGraphicsData(bool isDefault) override { graphicsEvents.push_back(isDefault); }
};

class CountingBindingMenu : public IControllerBindingMenu {
public:
    int opened = 0;
    void OpenBindingMenu() override { ++opened; }
};

// A phone whose table row gives graphics level 2.
class LevelTwoPhone : public IHardwareSettingsAccessor {
public:
    // Levels count from 1 and dropdown options from 0, so level 2 shows up as option 1. Tests that
    // store no choice of their own get this level.
    HardwareSettings TryGetSettings() override {
        HardwareSettings settings;
        settings.isValid = true;
        settings.hardwareIdentifier = "Test Phone";
        settings.settingsVerified = true;
        settings.defaultQuality = 2;
        return settings;
    }
};

// The MIDI endpoints a test lists.
class OptionsScriptedMidi final : public engine::IMidiInput {
public:
    // Delivers no events: the MIDI rows depend on which ports are listed, not on notes being
    // played.
    void ReadEvents(std::vector<engine::MidiEvent>&) override {}
    const std::vector<engine::MidiPort>& Ports() const override { return ports; }
    std::vector<engine::MidiPort> ports;
};

// The stored MIDI mappings as the test's text.
class OptionsStoredText final : public ILargeStringOrJson {
public:
    // The key is fixed, and the value source in the MIDI test ignores the key it is asked for, so
    // this one text answers all requests made through it.
    std::string Key() const override { return "MidiUserInputMapping"; }
    void ResetData() override { text.clear(); }
    void OnRemovedValue() override {}
    std::string Value() const override { return text; }
    void Value(const std::string& value) override { text = value; }
    std::string text;
};

// Registers its own members as process-wide services by address, so TearDown has to take them out
// again before the fixture is destroyed. No server client is registered by default; tests that
// need one call ServerClient.
class OptionsMenuTest : public testing::TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        // LoadIntoPlayingGameState is part of the tree because the track buttons put their request
        // there; the utility-track test reads it back from that state.
        CreateManager({"Root", {{"WorldMenu", {{"Options"}}}, {"LoadIntoPlayingGameState"}}});
        ASSERT_NE(PlayerSettingsData::Instance(), nullptr);
        settings = PlayerSettingsData::Instance();
        // Links are collected in order instead of being opened. The function is static and
        // captures this fixture, so it would dangle if TearDown did not clear it.
        OptionsMenu::LinkOpener = [this](const std::string& link) { links.push_back(link); };
        OptionsMenu::forcePhoneSpeakers = false;
        GraphicsQualitySettings::ResetActiveSettings();
        // The active index equals the level, as choosing level 1 makes it 1, so the page's levels
        // 1 to 3 need entries up to index 3, four in all.
        collection.graphicsSettings.resize(4);
        engine::ProcessInstance<GraphicsQualitySettingsCollection>::Install(&collection);
        HardwareSettings::Init(phone, nullptr);
        buildInfo.bundleVersion = "1.2.3";
        buildInfo.buildNumber = "45";
        engine::ProcessInstance<VurnBuildInfo>::Install(&buildInfo);
        engine::ProcessInstance<IAnalyticsFront>::InstallSelf(&analytics);
        engine::ProcessInstance<IControllerBindingMenu>::InstallSelf(&bindingMenu);
        Make("Mixer")->AddComponent<MixerSettings>();
    }
    // Runs after failed tests too, so it repeats the MIDI clean-up that a fatal failure inside the
    // MIDI test's loop would skip. Removing the server is done whether or not the test registered
    // it.
    void TearDown() override {
        OptionsMenu::LinkOpener = {};
        OptionsMenu::forcePhoneSpeakers = false;
        engine::ProcessInstance<IQelmoGMVurn>::Remove(&server);
        engine::ProcessInstance<IAnalyticsFront>::Remove(&analytics);
        engine::ProcessInstance<IControllerBindingMenu>::Remove(&bindingMenu);
        engine::ProcessInstance<VurnBuildInfo>::Clear();
        engine::ProcessInstance<GraphicsQualitySettingsCollection>::Clear();
        engine::ProcessInstance<IHardwareSettingsAccessor>::Clear();
        engine::MidiDriver::Instance().SetInput(nullptr);
        MidiUserInputMapping::SetValueSource({});
        MidiUserInputMapping::ResetInstance();
        TourMenuTest::TearDown();
        // Graphics and mixer state are static, and they are reset after the base teardown so that
        // a value written during it doesn't reach the next test.
        GraphicsQualitySettings::ResetActiveSettings();
        engine::AudioSettings::mixer().ClearFloats();
    }

    // The authored page, inactive until opened.
    OptionsMenu* Page() {
        std::ifstream file("../assets/common/menus_b/Options Page.json");
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. A file that can't be opened yields an empty text, which goes to
        // the parser like any other.
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text);
        EXPECT_TRUE(read.status.Ok()) << read.status.message;
        if (!read.status.Ok()) return nullptr;
        // Held by the fixture so that it outlives the copy. Another call frees the former
        // template, so tests that open pages in a loop destroy the old page first.
        pageTemplate = std::move(read.value);
        engine::GameObject* copy = engine::Instantiate(pageTemplate.get(), canvas);
        return copy ? copy->GetComponent<OptionsMenu>() : nullptr;
    }
    // Passes a null page on, so callers check the result before using it.
    OptionsMenu* OpenPage() {
        OptionsMenu* page = Page();
        if (page) page->OpenMenu(true);
        return page;
    }
    // Registers the member itself, so a later call changes the id seen by code that asks the
    // registered server again.
    void ServerClient(std::optional<std::string> userId) {
        server.userId = std::move(userId);
        engine::ProcessInstance<IQelmoGMVurn>::InstallSelf(&server);
    }
    // Searches inactive objects too and returns the first match, or null when no button has the
    // name.
    static engine::Button* ButtonNamed(OptionsMenu* page, const std::string& name) {
        for (engine::Button* button : page->gameObject()->GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject()->name() == name) return button;
        return nullptr;
    }
    // Looks at the object's own flag, not its parents', and counts an unset handle as hidden. An
    // expectation that a row is not shown therefore passes for an unwired row as well.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object.Get() && object->activeSelf(); }

    // Borrowed from the player settings instance; set in SetUp once that instance is known to
    // exist.
    PlayerSettingsData* settings = nullptr;
    std::vector<std::string> links;
    GraphicsQualitySettingsCollection collection;
    VurnBuildInfo buildInfo;
    FakeOptionsServer server;
    CountingGraphicsAnalytics analytics;
    CountingBindingMenu bindingMenu;
    std::shared_ptr<LevelTwoPhone> phone = std::make_shared<LevelTwoPhone>();
    std::unique_ptr<engine::ObjectTemplate> pageTemplate;
};

TEST_F(OptionsMenuTest, TheDeviceDefaultLevelIsSelectedAndAChosenLevelIsStoredAndAppliedAtOnce) {
    // -1 stands for no choice stored, which lets the phone's own level 2 decide.
    PlayerValueHelper::SetValue(settings->GraphicsQuality, -1);
    OptionsMenu* page = OpenPage();
    ASSERT_NE(page, nullptr);
    engine::Dropdown* graphics = page->graphicsQualityDropdown.Get();
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(graphics->options().size(), 3u);
    EXPECT_EQ(graphics->value(), 1);  // level 2, the second option

    // Option 0 is level 1: what gets stored and applied is the option index plus one.
    graphics->SetValue(0);
    EXPECT_EQ(settings->GraphicsQuality->Value(), 1);
    EXPECT_EQ(GraphicsQualitySettings::s_activeSettingsIndex, 1);
    // The exact comparison also shows that opening the page logged nothing; the one event comes
    // from the choice above.
    EXPECT_EQ(analytics.graphicsEvents, (std::vector<bool>{false}));

    // A stored level beyond the options selects the last one.
    PlayerValueHelper::SetValue(settings->GraphicsQuality, 9);
    // The page picks its option from the stored level when it is enabled, so switching it off and
    // on makes it read the new value. Level 9 would be option 8, and with three options it ends at
    // index 2.
    page->gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
    EXPECT_EQ(graphics->value(), 2);
}

TEST_F(OptionsMenuTest, TheLatencySliderStoresWholeMillisecondsAndTheTitleShowsThem) {
    OptionsMenu* page = OpenPage();
    ASSERT_NE(page, nullptr);
    engine::Slider* latency = page->audioLatencySlider.Get();
    ASSERT_NE(latency, nullptr);
    EXPECT_EQ(latency->minValue(), 0.0f);
    EXPECT_EQ(latency->maxValue(), 500.0f);
    EXPECT_TRUE(latency->wholeNumbers());
    EXPECT_EQ(latency->value(), 100.0f);
    EXPECT_EQ(page->audioLatencyTitle->textToAppend, " (100ms)");

    // One change has to reach both the stored setting and the title; no frame is stepped in
    // between.
    latency->SetValue(123.0f);
    EXPECT_EQ(settings->AudioLatency->Value(), 123);
    EXPECT_EQ(page->audioLatencyTitle->textToAppend, " (123ms)");
    // Halves go to the even neighbour.
    struct Case {
        float moved;
        int stored;
    };
    // Calls the handler directly, because the whole-number slider would round a half before the
    // handler saw it. The test clamps to the slider's range itself, so 600 arrives as 500 and -3
    // as 0; 122.5 goes down to 122 and 123.5 up to 124.
    for (const Case& c : {Case{122.5f, 122}, Case{123.5f, 124}, Case{600.0f, 500}, Case{-3.0f, 0}}) {
        page->AudioLatencySliderChanged(std::clamp(c.moved, 0.0f, 500.0f));
        EXPECT_EQ(settings->AudioLatency->Value(), c.stored) << c.moved;
    }
}

TEST_F(OptionsMenuTest, TheVolumeSliderShowsTheMixersMasterAndSetsItInDecibels) {
    // Half amplitude in decibels: 20 * log10(0.5) is about -6.0206, so the slider should open at
    // 50. It is set before the page opens because the slider takes its position from the mixer at
    // that point.
    ASSERT_TRUE(engine::AudioSettings::mixer().SetFloat("MasterVolume", -6.0206f).Ok());
    OptionsMenu* page = OpenPage();
    ASSERT_NE(page, nullptr);
    engine::Slider* volume = page->volumeSlider.Get();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->value(), 50.0f);

    // 80 comes first because the slider already stands at 50, so all three moves are real changes.
    // 80 gives 20 * log10(0.8), about -1.94 dB. 0 comes last because the check after the loop
    // reads what it left in the mixer: silence has no finite logarithm, and the floor is -80 dB.
    for (float moved : {80.0f, 50.0f, 0.0f}) {
        volume->SetValue(moved);
        EXPECT_EQ(settings->MasterVolume->Value(), static_cast<int>(moved));
        EXPECT_NEAR(engine::AudioSettings::mixer().GetFloat("MasterVolume").value,
                    AudioUtils::LinearToDecibel(moved / 100.0f), 1e-4)
            << moved;
    }
    EXPECT_EQ(engine::AudioSettings::mixer().GetFloat("MasterVolume").value, -80.0f);
}

TEST_F(OptionsMenuTest, SlidersTogglesAndDropdownsMovedWhileThePageIsClosedStoreNothing) {
    OptionsMenu* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->gameObject()->SetActive(false);
    // The values moved to differ from the defaults expected below, so a listener still attached
    // would show up as a changed setting.
    page->volumeSlider->SetValue(20.0f);
    page->audioLatencySlider->SetValue(300.0f);
    page->graphicsQualityDropdown->SetValue(2);
    page->midiHookups.sensitivitySlider->SetValue(2.0f);
    EXPECT_EQ(settings->MasterVolume->Value(), 100);
    EXPECT_EQ(settings->AudioLatency->Value(), 100);
    EXPECT_EQ(settings->GraphicsQuality->Value(), -1);
    EXPECT_EQ(settings->SensitivityMultiplierMidi->Value(), 100);
    EXPECT_TRUE(analytics.graphicsEvents.empty());

    // Reopened, each listens once: one change, one graphics event.
    page->gameObject()->SetActive(true);
    // A second round of closing and opening would double the listeners if closing did not detach
    // them.
    page->gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
    // With nothing stored, reopening selects option 1 for the phone's level 2, so option 0 is a
    // real change and raises the event.
    page->graphicsQualityDropdown->SetValue(0);
    EXPECT_EQ(analytics.graphicsEvents.size(), 1u);
}

TEST_F(OptionsMenuTest, TheSettingsTogglesShowAndStoreTheirSettingsEvenAfterReopening) {
    // One setting starts on, one off and one at its default, so a toggle that ignored its setting
    // would be caught in either position.
    PlayerValueHelper::SetValue(settings->PlayNoteTickSFX, 1);
    PlayerValueHelper::SetValue(settings->HapticFeedbackEnable, 0);
    OptionsMenu* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->playNoteSfxToggle->isOn());
    EXPECT_FALSE(page->hapticFeedbackToggle->isOn());
    EXPECT_TRUE(page->clearNotesAfterMissesToggle->isOn());  // its default is 1
    page->gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
    // All three are flipped from the state they showed, after the page was closed and reopened, so
    // the stored values can only match if the listeners came back.
    page->playNoteSfxToggle->SetIsOn(false);
    page->hapticFeedbackToggle->SetIsOn(true);
    page->clearNotesAfterMissesToggle->SetIsOn(false);
    EXPECT_EQ(settings->PlayNoteTickSFX->Value(), 0);
    EXPECT_EQ(settings->HapticFeedbackEnable->Value(), 1);
    EXPECT_EQ(settings->ClearNotesAfterConsecutiveMisses->Value(), 0);
}

TEST_F(OptionsMenuTest, MidiRowsFollowTheStoredChoiceAndConnectedMappedDevices) {
    struct Case {
        const char* what;
        // 0 means never chosen, 1 turned on and 2 turned off. Keeping 2 apart from 0 is what lets
        // the enable row stay visible after MIDI is switched off, even without a device.
        int storedMidi;
        bool mappedDevice;
        // The enable row shows when a choice is stored or a mapped device is connected. The
        // sensitivity row needs the stored value 1; a device with stored 0 brings up the enable
        // row alone.
        bool enableRow, sensitivityRow;
    };
    const Case cases[] = {
        {"never chosen, no device", 0, false, false, false},
        {"turned off once", 2, false, true, false},
        {"never chosen, a mapped device", 0, true, true, false},
        {"on", 1, false, true, true},
    };
    for (const Case& c : cases) {
        auto stored = std::make_shared<OptionsStoredText>();
        OptionsScriptedMidi* midi = nullptr;
        // Filled in the mapped-device case alone; the clean-up at the end of the loop uses it to
        // tell whether there is anything to undo.
        std::optional<MidiInputService> service;
        if (c.mappedDevice) {
            auto scripted = std::make_unique<OptionsScriptedMidi>();
            // The driver takes ownership below, so this pointer is good until the input is
            // replaced.
            midi = scripted.get();
            midi->ports = {{20, 0, "Deck A", "Deck"}};
            engine::MidiDriver::Instance().SetInput(std::move(scripted));
            MidiMappingAsset deck;
            // Has to equal the name of the port listed above, since this is what ties the
            // connected device to a stored mapping.
            deck.midiControllerName = "Deck A";
            engine::Json mappings = engine::Json::object();
            // The mapping is JSON within JSON: the list holds serialized assets as strings, and
            // the whole object is then dumped to text once more.
            mappings["userMappingAssetsJson"] = std::vector<std::string>{engine::ToJson(deck)};
            stored->text = engine::DumpJson(mappings);
            MidiUserInputMapping::SetValueSource([stored](const std::string&) -> LargeStringOrJsonPtr { return stored; });
            // Drops the mappings loaded earlier, so that the next access reads them from the
            // source just set. The service starts after this, with both device and mapping in
            // place.
            MidiUserInputMapping::ResetInstance();
            service.emplace();
            service->InitInputService();
            PlayerServiceManager::Instance()->RegisterService(&*service);
        }
        PlayerValueHelper::SetValue(settings->Midi, c.storedMidi);
        PlayerValueHelper::SetValue(settings->SensitivityMultiplierMidi, 125);
        OptionsMenu* page = OpenPage();
        ASSERT_NE(page, nullptr) << c.what;
        // The rows are checked after a frame has run; the same goes for the change made by the
        // toggle further down.
        Step();
        EXPECT_EQ(Shown(page->midiHookups.midiToggleObject), c.enableRow) << c.what;
        EXPECT_EQ(Shown(page->midiHookups.midiSensitivitySliderSceneObject), c.sensitivityRow) << c.what;
        // No platform here can change the audio output.
        EXPECT_FALSE(Shown(page->midiHookups.midiForceSpeakersSceneObject)) << c.what;
        EXPECT_EQ(page->midiHookups.enableToggle->isOn(), c.storedMidi == 1) << c.what;
        if (c.sensitivityRow) {
            // Stored as a percentage and shown as a factor: 125 becomes 1.25 here, and moving to
            // 1.5 stores 150.
            EXPECT_FLOAT_EQ(page->midiHookups.sensitivitySlider->value(), 1.25f);
            page->midiHookups.sensitivitySlider->SetValue(1.5f);
            EXPECT_EQ(settings->SensitivityMultiplierMidi->Value(), 150);
            // Turned off: stored 2, the enable row stays and the sensitivity row goes.
            page->midiHookups.enableToggle->SetIsOn(false);
            EXPECT_EQ(settings->Midi->Value(), 2);
            Step();
            EXPECT_TRUE(Shown(page->midiHookups.midiToggleObject));
            EXPECT_FALSE(Shown(page->midiHookups.midiSensitivitySliderSceneObject));
        }
        // The page goes first, and a frame runs to let the destruction finish, before the service
        // and input it may be using are taken away.
        engine::Destroy(page->gameObject());
        Step();
        if (service) {
            // The manager was given the address of the local service, so it is deregistered before
            // reset destroys it.
            PlayerServiceManager::Instance()->DeregisterService(&*service, false);
            service.reset();
            engine::MidiDriver::Instance().SetInput(nullptr);
            MidiUserInputMapping::SetValueSource({});
            MidiUserInputMapping::ResetInstance();
        }
    }
}

TEST_F(OptionsMenuTest, TheFeedbackMailEscapesItsTextAndCarriesTheDeviceInformation) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A lone line feed and a CR LF pair both become %0D%0A, so "a\r\nb" doesn't turn into two
    // breaks. A space is %20 and a real plus %2B. The last row is one character of three UTF-8
    // bytes, E4 BD A0, escaped byte by byte.
    for (const Case& c : {Case{"line one\nline two", "line%20one%0D%0Aline%20two"},
                          Case{"a\r\nb", "a%0D%0Ab"}, Case{"1+1=2 & more", "1%2B1%3D2%20%26%20more"},
                          Case{"safe-_.*", "safe-_.*"}, Case{"\xE4\xBD\xA0", "%E4%BD%A0"}}) {
        EXPECT_EQ(OptionsMenu::MyEscapeURL(c.text), c.escaped) << c.text;
    }
    const std::string link = OptionsMenu::FeedbackMailLink("help@example.com", "Vurn feedback", "Hi there\nThanks");
    // Subject and body are escaped but the address is not: its @ stays readable.
    EXPECT_EQ(link, "mailto:help@example.com?subject=Vurn%20feedback&body=Hi%20there%0D%0AThanks");
    // Mail links don't read a plus as a space the way web forms do, so one left in the link would
    // appear in the message.
    EXPECT_EQ(link.find('+'), std::string::npos);

    ServerClient(std::string("player-7"));
    // Differs from the phone's level on purpose: in "Graphics: 3 (2)" the first number is the
    // stored level and the one in brackets the device default.
    PlayerValueHelper::SetValue(settings->GraphicsQuality, 3);
    const std::string information = OptionsMenu::FeedbackInformation();
    EXPECT_EQ(information, "1.2.3\nBuild: 45\nUserId: player-7\nGraphics: 3 (2)\nHardware: Test Phone\nSystemInfo: " +
                               engine::Application::operatingSystem());

    // The page's button mails the support address of the deployment.
    OptionsMenu* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->feedbackButton->onClick.Raise();
    ASSERT_EQ(links.size(), 1u);
    // Checks just the start of the link, since the subject that follows comes from the page.
    EXPECT_EQ(links[0].rfind("mailto:support@vurn.game?subject=", 0), 0u) << links[0];
    // The escaped form of "Build: 45", a line break and "UserId: player-7", which shows that the
    // device information made it into the link.
    EXPECT_NE(links[0].find("Build%3A%2045%0D%0AUserId%3A%20player-7"), std::string::npos) << links[0];
    EXPECT_EQ(links[0].find('+'), std::string::npos);
}

TEST_F(OptionsMenuTest, FiveTapsWithinTwoSecondsOpenTheDiagnosisMenuAndTheCountSurvivesReopening) {
    ServerClient(std::string("player-7"));
    OptionsMenu* page = OpenPage();
    ASSERT_NE(page, nullptr);
    engine::Button* version = ButtonNamed(page, OptionsMenu::LayoutButtonNames::Version);
    ASSERT_NE(version, nullptr);
    Step(1, 5.0);  // well past the start-up's first window
    // The taps fall at 0, 0.3, 0.6 and 0.9 seconds, and the step after the last one brings the
    // time to 1.2.
    for (int tap = 1; tap <= 4; ++tap) {
        version->onClick.Raise();
        Step(1, 0.3);
    }
    EXPECT_EQ(server.diagnosisOpened, 0);
    page->gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
    // The count is kept on the page object, and enabling it again must not reset it; otherwise the
    // next tap would be the first of a new series.
    EXPECT_EQ(page->versionClickCount(), 4);
    version->onClick.Raise();  // the fifth, 1.2 s after the first
    EXPECT_EQ(server.diagnosisOpened, 1);
    Step(1, 0.5);
    version->onClick.Raise();  // a sixth in the same window opens it again
    EXPECT_EQ(server.diagnosisOpened, 2);
    // Brings the time from 1.7 to 2.2 seconds. The previous tap is just 0.5 seconds old, so the
    // new series shows that the window runs from the first tap, not from the latest.
    Step(1, 0.5);
    version->onClick.Raise();  // 2.2 s after the first: a new series
    EXPECT_EQ(page->versionClickCount(), 1);
    EXPECT_EQ(server.diagnosisOpened, 2);
}

TEST_F(OptionsMenuTest, VersionTextAndUserIdRow) {
    struct Case {
        const char* what;
        const char* buildNumber;
        bool client;
        const char* clientId;
        const char* lastStored;
        const char* version;
        const char* userId;
    };
    // An empty build number drops the brackets from the version. A client with an empty id falls
    // back to the last stored one, while without a client the id stays empty even though player-6
    // is stored.
    const Case cases[] = {
        {"signed in", "45", true, "player-7", "", "1.2.3 (45)", "player-7"},
        {"before login: the last id", "", true, "", "player-6", "1.2.3", "player-6"},
        {"no server client", "45", false, "", "player-6", "1.2.3 (45)", ""},
    };
    for (const Case& c : cases) {
        buildInfo.buildNumber = c.buildNumber;
        PlayerServiceManager::Instance()->GetStringValue("LastUserId")->Value(std::string(c.lastStored));
        // Takes out the client of the previous row, which the row without a client depends on.
        engine::ProcessInstance<IQelmoGMVurn>::Remove(&server);
        if (c.client) ServerClient(std::string(c.clientId));
        OptionsMenu* page = OpenPage();
        ASSERT_NE(page, nullptr) << c.what;
        EXPECT_EQ(page->debugInfo->text(), c.version) << c.what;
        EXPECT_FALSE(page->hardwareInfo->gameObject()->activeSelf()) << c.what;
        EXPECT_EQ(OptionsMenu::UserId(), c.userId) << c.what;
        EXPECT_EQ(Shown(page->userIdContainer), std::string(c.userId) != "") << c.what;
        EXPECT_EQ(page->userIdText->stringParam1, c.userId) << c.what;
        // The hidden rows stay hidden.
        EXPECT_FALSE(page->dspDropdown->transform()->parent()->gameObject()->activeSelf()) << c.what;
        EXPECT_FALSE(page->languageDropdown->transform()->parent()->gameObject()->activeSelf()) << c.what;
        // The next pass replaces the template, so this page is destroyed and a frame run before
        // then.
        engine::Destroy(page->gameObject());
        Step();
    }
}

TEST_F(OptionsMenuTest, CopyingTheUserIdPutsItOnTheClipboardAndTheLinksOpenTheDeploymentsPages) {
    ServerClient(std::string("player-7"));
    OptionsMenu* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Cleared first, so that text left on the clipboard can't satisfy the check.
    engine::Application::SetSystemCopyBuffer("");
    ButtonNamed(page, OptionsMenu::LayoutButtonNames::CopyUserId)->onClick.Raise();
    EXPECT_EQ(engine::Application::systemCopyBuffer(), "player-7");
    ButtonNamed(page, OptionsMenu::LayoutButtonNames::PrivacyPolicy)->onClick.Raise();
    ButtonNamed(page, OptionsMenu::LayoutButtonNames::TermsOfService)->onClick.Raise();
    // The collected links keep the order of the presses, so this also catches the two buttons
    // being swapped.
    EXPECT_EQ(links, (std::vector<std::string>{"https://vurn.game/privacy", "https://vurn.game/terms"}));
    ButtonNamed(page, OptionsMenu::LayoutButtonNames::Controls)->onClick.Raise();
    EXPECT_EQ(bindingMenu.opened, 1);
    // Closing slides the page out, not at once.
    ButtonNamed(page, OptionsMenu::LayoutButtonNames::CloseOptions)->onClick.Raise();
    // No frame has run since the press: the wish to close is recorded at once, while the object
    // stays active for the slide.
    EXPECT_FALSE(page->shouldBeEnabled);
    EXPECT_TRUE(page->gameObject()->activeSelf());
}

// The utility list of the build settings, over track infos held in memory.
class OptionsUtilityTracksTest : public OptionsMenuTest {
protected:
    void SetUp() override {
        OptionsMenuTest::SetUp();
        // The installer is replaced before the game is created, so that it gets the asset loading
        // system and no others, and is cleared afterwards so that later games don't inherit it.
        Game::SetSystemsInstallerForTests([](Game& game) { game.AddGameSystem<AssetLoadingSystem>(); });
        ASSERT_NE(Game::Create(), nullptr);
        Game::SetSystemsInstallerForTests({});
    }
    void TearDown() override {
        utility.reset();
        // Unregistered before the base teardown, so the build settings are no longer reachable
        // while the scene is being taken down.
        engine::ProcessInstance<BuildSettingsAsset>::Clear();
        OptionsMenuTest::TearDown();
    }
    // The one name serves as asset name, title and lookup key. The in-memory file owns the info,
    // and the list receives a reference that resolves through that file. Adding the same name
    // twice replaces the info but leaves two references in the list.
    void AddTrack(const std::string& name, int id, TrackType type) {
        auto info = std::make_unique<TrackInfo>(name);
        info->trackId = id;
        info->title = name;
        info->trackType = type;
        file->infos[name] = std::move(info);
        TrackInfoAssetReference reference("CUSTOM", name);
        reference.SetCustomFile(file);
        utility->tracks.push_back(reference);
    }
    // Called after the tracks are added, because the open page can start loading as soon as the
    // instance is set. The file gets a plain pointer to the list, which the fixture goes on
    // owning.
    void InstallUtilityList() {
        file->lists["Utility"] = utility.get();
        auto* build = Make("Build Settings")->AddComponent<BuildSettingsAsset>();
        build->utilityTrackList = AssetReference<>("CUSTOM", "Utility");
        build->utilityTrackList.SetCustomFile(file);
        BuildSettingsAsset::SetInstance(build);
    }

    std::shared_ptr<chart_testing::TrackListFile> file = std::make_shared<chart_testing::TrackListFile>();
    std::unique_ptr<TrackList> utility = std::make_unique<TrackList>("Utility");
};

TEST_F(OptionsUtilityTracksTest, TheTrackButtonsWorkOnlyWithALoadedUtilityTrackAndCalibrationRequestsItsTrack) {
    OptionsMenu* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Step();
    // No build settings are installed yet, so there is no utility list to find a track in.
    EXPECT_FALSE(page->calibrateButton->interactable());
    EXPECT_FALSE(page->tweakSettingsInGameButton->interactable());
    page->LaunchCalibrationTrack();  // no list: nothing
    LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    ASSERT_NE(loading, nullptr);
    // Shows that the launch above left no request behind, so the one found later must come from a
    // button.
    EXPECT_EQ(loading->ActiveRequest(), nullptr);

    AddTrack("Calibration Track Info", OptionsMenu::CALIBRATION_ID, TrackType::Calibration);
    AddTrack("Tweak Settings Track Info", OptionsMenu::TWEAKGAMEPLAY_ID, TrackType::TweakSettings);
    InstallUtilityList();
    // The page was opened before the list existed and has to notice it while running. Loading
    // takes an unspecified number of frames, so the loop waits up to 30 and stops early. It
    // watches the calibrate button alone; the tweak button must be ready by the same frame.
    for (int frame = 0; frame < 30 && !page->calibrateButton->interactable(); ++frame) Step();
    EXPECT_TRUE(page->calibrateButton->interactable());
    EXPECT_TRUE(page->tweakSettingsInGameButton->interactable());

    struct Case {
        engine::Button* button;
        const char* trackInfo;
        const char* source;
        PlayType playType;
    };
    // The first request is not cleared before the second press, so the track name and play type
    // checks also show that the second button replaced it.
    for (const Case& c : {Case{ButtonNamed(page, OptionsMenu::LayoutButtonNames::Calibrate), "Calibration Track Info", "",
                               PlayType::Calibrate},
                          Case{page->tweakSettingsInGameButton.Get(), "Tweak Settings Track Info", "tweak_gameplay",
                               PlayType::TweakSettings}}) {
        ASSERT_NE(c.button, nullptr) << c.trackInfo;
        c.button->onClick.Raise();
        ASSERT_NE(loading->ActiveRequest(), nullptr) << c.trackInfo;
        const LoadTrackRequest::Options& options = loading->ActiveRequest()->options();
        EXPECT_EQ(options.analyticSource, c.source);
        EXPECT_FALSE(options.showTrackInLevelSelectFirst);
        EXPECT_FALSE(options.showTrialAdFirst);
        EXPECT_EQ(options.preMadeHandle, nullptr);
        // The options hold the setup by its base type; the cast gives null for any other kind,
        // which the next line catches.
        auto* setup = dynamic_cast<PlayableTrackDataSetup*>(options.setup.get());
        ASSERT_NE(setup, nullptr);
        // Fatal, because the first segment is indexed next.
        ASSERT_EQ(setup->trackDataSegments.size(), 1u);
        EXPECT_EQ(setup->trackDataSegments[0].trackInfoRef->AssetName(), c.trackInfo);
        EXPECT_EQ(setup->setupParameters.playType, c.playType);
    }
}

} // namespace
} // namespace vurn
