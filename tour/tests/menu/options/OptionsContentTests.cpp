// Tests of the options page's authored content: every control of the page is wired, the utility list
// names the calibration and tweak-settings tracks with their ids and types, the calibration chart is
// evenly spaced beats on the click's tempo, and the page drawn offscreen matches its golden image.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "chart/ClipInfo.h"
#include "chart/TrackData.h"
#include "chart/TrackInfo.h"
#include "chart/lists/TrackList.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/game/StandardGameSystems.h"
#include "text/TranslationSystem.h"
#include "text/TranslationSystemSettings.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/options/DeploymentSettings.h"
#include "tour/menu/options/OptionsMenu.h"
#include "tour/tests/menu/TourMenuTestSupport.h"
#include "ui/tests/GoldenImageSupport.h"

namespace vurn {
namespace {

// A missing file or failed parse is recorded as a non-fatal expectation naming the path, so the
// calling test keeps running and has to check the returned pointer for null itself. The paths
// given are relative, so the tests depend on the working directory they are started from.
template <class T>
std::unique_ptr<T> ReadOptionsAsset(const std::string& path) {
    auto text = engine::FileSystem::ReadAllText(path);
    EXPECT_TRUE(text) << path;
    if (!text) return nullptr;
    auto read = engine::ReadAssetJson<T>(text.value);
    EXPECT_TRUE(read.status.Ok()) << path << ": " << read.status.message;
    return std::move(read.value);
}

TEST(OptionsContentTest, TheUtilityListHoldsTheCalibrationAndTweakTracksOverTheClick) {
    const std::string tracks = "../assets/common/tracks_b/";
    auto list = ReadOptionsAsset<TrackList>(tracks + "Utility Track List.json");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    for (auto& track : list->tracks) names.push_back(track.AssetName());
    // Comparing whole vectors fixes the order and the count as well as the names: a third track or
    // a swapped pair fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"Calibration Track Info", "Tweak Settings Track Info"}));

    struct Case {
        const char* info;
        int id;
        TrackType type;
        const char* chart;
        bool calibration;
    };
    // A row is followed from info to chart through one name: the info's difficulty must be called
    // c.chart, and that same name then forms the path of the chart file that is read.
    for (const Case& c : {Case{"Calibration Track Info", OptionsMenu::CALIBRATION_ID, TrackType::Calibration,
                               "Calibration Calibrate", true},
                          Case{"Tweak Settings Track Info", OptionsMenu::TWEAKGAMEPLAY_ID, TrackType::TweakSettings,
                               "Tweak Settings Normal", false}}) {
        auto info = ReadOptionsAsset<TrackInfo>(tracks + c.info + ".json");
        ASSERT_NE(info, nullptr) << c.info;
        EXPECT_EQ(info->trackId, c.id);
        EXPECT_EQ(info->trackType, c.type);
        // Fatal, because the next line indexes the first difficulty.
        ASSERT_EQ(info->difficulties.size(), 1u);
        EXPECT_EQ(info->difficulties[0]->AssetName(), c.chart);
        auto chart = ReadOptionsAsset<TrackData>(tracks + c.chart + ".json");
        ASSERT_NE(chart, nullptr) << c.chart;
        EXPECT_EQ(chart->isCalibration, c.calibration);
        // The two flags exclude each other: the calibration chart has true and false, the tweak
        // chart false and true.
        EXPECT_EQ(chart->isTweakSettings, !c.calibration);
        // The lower bound also keeps the loop below from passing on a chart without notes.
        ASSERT_GT(chart->notes.size(), 16u);
        for (const Note& note : chart->notes)
            EXPECT_EQ(note.type, c.calibration ? Note::HitCode : Note::NormalNoteCode) << c.chart;
    }

    // The calibration beats fall on every beat of the click's one tempo.
    auto clip = ReadOptionsAsset<ClipInfo>(tracks + "Calibration Click Clip Info.json");
    ASSERT_NE(clip, nullptr);
    // With exactly one marker, a single beat length holds for the whole clip, which is what lets
    // the last loop of this test compare all gaps with marker 0. At 100 BPM a beat lasts 60 / 100
    // = 0.6 seconds.
    ASSERT_EQ(clip->bpmMarkers.size(), 1u);
    EXPECT_FLOAT_EQ(clip->bpmMarkers[0].BPM(), 100.0f);
    ASSERT_NE(clip->clipAssetReference, nullptr);
    EXPECT_EQ(clip->clipAssetReference->assetName, "calibration_click");
    EXPECT_TRUE(std::filesystem::exists("../assets/music/calibration_click.ogg"));
    auto chart = ReadOptionsAsset<TrackData>(tracks + "Calibration Calibrate.json");
    ASSERT_NE(chart, nullptr);
    // Starts at the second note and compares neighbours, so the time of the first note is left
    // open. The tolerance applies to one gap, not to the drift summed over the chart.
    for (std::size_t i = 1; i < chart->notes.size(); ++i)
        EXPECT_NEAR(chart->notes[i].time - chart->notes[i - 1].time, clip->bpmMarkers[0].beatLength, 1e-4) << i;
}

// Owns the template, the translation settings and the translation system for one test. The last
// two stay null unless the test calls UseTranslations.
class OptionsPageContentTest : public testing::TourMenuTest {
protected:
    // The registrations hold a raw pointer to the system, so they are removed before it is freed.
    // The system goes before the settings because Init was given a raw pointer to them. Setting
    // the language back to Unknown keeps English from leaking into the next test.
    void TearDown() override {
        if (translations) {
            engine::ProcessInstance<TranslationSystem>::Remove(translations.get());
            engine::ProcessInstance<ITranslationProvider>::Clear();
            engine::ProcessInstance<ITranslationSystemAdder>::Clear();
            TranslationSystem::CurrentLanguage(SupportedLanguage::Unknown);
        }
        translations.reset();
        translationSettings.reset();
        TourMenuTest::TearDown();
    }
    // The game's translation table, in English.
    void UseTranslations() {
        translationSettings =
            ReadOptionsAsset<TranslationSystemSettings>("../assets/tour/settings_b/Translation System Settings.json");
        // A fatal failure here returns from this helper, not from the test that called it. The
        // translations pointer is then still null, and TearDown skips the unregistering.
        ASSERT_NE(translationSettings, nullptr);
        TranslationSystem::InstallServices();
        translations = std::make_unique<TranslationSystem>();
        engine::ProcessInstance<TranslationSystem>::InstallSelf(translations.get());
        // Set before Init, so that the table is initialised with English already current.
        TranslationSystem::CurrentLanguage(SupportedLanguage::English);
        translations->Init(translationSettings.get());
    }
    // Gives null when the asset can't be read or its root lacks the menu component. The template
    // is kept in a member so that it outlives the copy made from it; a second call replaces it.
    OptionsMenu* Page(engine::Transform* parent) {
        pageTemplate = ReadOptionsAsset<engine::ObjectTemplate>("../assets/common/menus_b/Options Page.json");
        if (!pageTemplate) return nullptr;
        engine::GameObject* copy = engine::Instantiate(pageTemplate.get(), parent);
        return copy ? copy->GetComponent<OptionsMenu>() : nullptr;
    }
    std::unique_ptr<engine::ObjectTemplate> pageTemplate;
    // Declared before the system that uses it, so that destruction in reverse order would also
    // free the system first.
    std::unique_ptr<TranslationSystemSettings> translationSettings;
    std::unique_ptr<TranslationSystem> translations;
};

TEST_F(OptionsPageContentTest, EveryControlOfThePageAndEveryLayoutButtonIsThere) {
    OptionsMenu* page = Page(canvas);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->graphicsQualityLevelStrings.size(), 3u);
    // These checks are non-fatal, so one run reports all the unwired references instead of
    // stopping at the first.
    EXPECT_NE(page->dspDropdown.Get(), nullptr);
    EXPECT_NE(page->graphicsQualityDropdown.Get(), nullptr);
    EXPECT_NE(page->audioLatencyTitle.Get(), nullptr);
    EXPECT_NE(page->audioLatencySlider.Get(), nullptr);
    EXPECT_NE(page->volumeSlider.Get(), nullptr);
    EXPECT_NE(page->calibrateButton.Get(), nullptr);
    EXPECT_NE(page->tweakSettingsInGameButton.Get(), nullptr);
    EXPECT_NE(page->playNoteSfxToggle.Get(), nullptr);
    EXPECT_NE(page->hapticFeedbackToggle.Get(), nullptr);
    EXPECT_NE(page->clearNotesAfterMissesToggle.Get(), nullptr);
    EXPECT_NE(page->debugInfo.Get(), nullptr);
    EXPECT_NE(page->hardwareInfo.Get(), nullptr);
    EXPECT_NE(page->userIdContainer.Get(), nullptr);
    EXPECT_NE(page->userIdText.Get(), nullptr);
    EXPECT_NE(page->languageDropdown.Get(), nullptr);
    EXPECT_NE(page->feedbackButton.Get(), nullptr);
    EXPECT_NE(page->CloseOptionsButton.Get(), nullptr);
    EXPECT_NE(page->midiHookups.enableToggle.Get(), nullptr);
    EXPECT_NE(page->midiHookups.forcePhoneSpeakersToggle.Get(), nullptr);
    EXPECT_NE(page->midiHookups.sensitivitySlider.Get(), nullptr);
    EXPECT_NE(page->midiHookups.midiToggleObject.Get(), nullptr);
    EXPECT_NE(page->midiHookups.midiForceSpeakersSceneObject.Get(), nullptr);
    EXPECT_NE(page->midiHookups.midiSensitivitySliderSceneObject.Get(), nullptr);
    EXPECT_EQ(page->userIdText->paramType, TranslatedRichTextUI::ParamType::String);
    // Each control sits in a row of the page's column.
    engine::GameObject* volumeRow = OptionsMenu::GetParentLayoutElementSceneObject(page->volumeSlider.Get());
    ASSERT_NE(volumeRow, nullptr);
    EXPECT_EQ(volumeRow->name(), "Volume Row");
    // A missing control gives a null row instead of being dereferenced.
    EXPECT_EQ(OptionsMenu::GetParentLayoutElementSceneObject(nullptr), nullptr);
    // The page has not been opened in this test, so the search passes true to take in inactive
    // objects too.
    std::vector<std::string> buttons;
    for (engine::Button* button : page->gameObject()->GetComponentsInChildren<engine::Button>(true))
        buttons.push_back(button->gameObject()->name());
    // A count of exactly 1 rejects both a missing button and a duplicated name; a lookup by name
    // would otherwise depend on which of the two came first.
    for (const char* name : {OptionsMenu::LayoutButtonNames::CloseOptions, OptionsMenu::LayoutButtonNames::PrivacyPolicy,
                             OptionsMenu::LayoutButtonNames::TermsOfService, OptionsMenu::LayoutButtonNames::CopyUserId,
                             OptionsMenu::LayoutButtonNames::Version, OptionsMenu::LayoutButtonNames::Controls,
                             OptionsMenu::LayoutButtonNames::Calibrate})
        EXPECT_EQ(std::count(buttons.begin(), buttons.end(), name), 1) << name;

    DeploymentSettings* deployment = DeploymentSettings::Instance();
    ASSERT_NE(deployment, nullptr);
    EXPECT_EQ(deployment->supportEmailAddress.find('@') != std::string::npos, true);
    // Searching backwards from position 0 can match at index 0 alone, so this is a "starts with"
    // test: 0 for a match, npos otherwise.
    EXPECT_EQ(deployment->privacyPolicyAddress.rfind("https://", 0), 0u);
    EXPECT_EQ(deployment->termsOfServiceAddress.rfind("https://", 0), 0u);
}

TEST_F(OptionsPageContentTest, ThePageDrawnOffscreen) {
    testing::OffscreenGl gl;
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    // One tenth of the 1080 x 1920 reference resolution on both axes, so the scaler arrives at 0.1
    // whether it goes by width or by height.
    constexpr int width = 108, height = 192;
    engine::testing::ScriptedTouches screen(width, height);
    // Comes before the page is made, so that its translated texts find the English table when they
    // come up.
    UseTranslations();
    engine::RectTransform* root = MakeRect("Screen");
    root->gameObject()->AddComponent<engine::Canvas>();
    auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    OptionsMenu* page = Page(root);
    ASSERT_NE(page, nullptr);
    page->OpenMenu(true);
    Step(2);

    // The target is bound and cleared before the cameras draw, since a new texture has no defined
    // contents; pixels the page leaves uncovered come out black. It is unbound again before its
    // pixels are read.
    auto target = std::make_unique<engine::RenderTexture>(width, height);
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    clear.ClearRenderTarget(true, true, engine::Color::black);
    engine::Graphics::ExecuteCommandBuffer(clear);
    engine::RenderPipeline::RenderCameras();
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(target.get());
    // Stops on a short or empty read before anything is written: 108 * 192 = 20736 pixels are
    // expected.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    // Any value of the variable counts, even an empty one or "0", because only its presence is
    // tested. The comparison below then runs against the image just written.
    if (std::getenv("VURN_WRITE_GOLDEN"))
        testing::WritePpm("tests/golden/options_page_108x192.ppm", pixels, width, height);
    // Written on every run that gets this far, so a failed comparison leaves an image to look at.
    // The leading :: is needed because plain testing means vurn::testing here, not the GoogleTest
    // namespace.
    testing::WritePpm(::testing::TempDir() + "options_page_108x192.ppm", pixels, width, height);
    EXPECT_EQ(testing::CompareWithGolden("tests/golden/options_page_108x192.ppm", pixels, width, height), 0);
}

} // namespace
} // namespace vurn
