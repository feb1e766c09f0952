// The options page in the booted game, headless: the utility list's tracks load from the built-in
// bundles, the volume slider lowers the mixer's master, and the calibrate button plays track 99002.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/GameBoot.h"
#include "app/GameSceneConductor.h"
#include "app/TemporaryDataFolder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "framework/game/StartupScene.h"
#include "chart/lists/TrackList.h"
#include "chart/lists/TrackListHelpers.h"
#include "framework/states/GameStates.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "tour/menu/options/OptionsMenu.h"

namespace vurn {
namespace {

// Boots the whole game without drawing or sound and drives it one fixed frame at a time, so every
// wait is a number of frames and not wall-clock time. The fixture brings up the data folder,
// services, audio and engine in that order and takes them down again. The test then goes through
// start-up, the conductor, the options page and the calibration play, each stage relying on the
// state the one before it left in the game's global objects.
constexpr double kOptionsFrameSeconds = 1.0 / 60.0;

class OptionsPageGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto folder = TemporaryDataFolder::Create();
        ASSERT_TRUE(folder) << folder.status.message;
        engine::Graphics::SetDrawsNothing(true);
        GameBoot::InstallServices();
        engine::AudioConfiguration audio;
        audio.sampleRate = 48000;
        // 800 samples at 48000 Hz last 1/60 s, the same as one game frame, so audio and game time
        // advance at one rate.
        audio.dspBufferSize = 800;
        ASSERT_TRUE(engine::AudioSettings::Open(std::make_unique<engine::NullAudioBackend>(), audio).Ok());
        engine::EngineConfig config;
        config.clock = engine::ClockMode::Virtual;
        config.firstScene = StartupScene::SceneName;
        ASSERT_TRUE(engine::Engine::Boot(config).Ok());
        // Reached only when every assertion above held; otherwise TearDown, which still runs, must
        // not shut down an engine that never booted.
        booted = true;
    }
    void TearDown() override {
        // The conductor is released while the engine is still running, before Shutdown takes the
        // scene away.
        conductor.reset();
        if (booted) {
            engine::Engine::Shutdown();
            engine::AudioSettings::Close();
        }
        engine::Graphics::SetDrawsNothing(false);
        TemporaryDataFolder::Remove();
    }
    static void StepGame() {
        engine::Engine::StepFrame(kOptionsFrameSeconds);
        if (engine::NullAudioBackend* silent = engine::AudioSettings::nullBackend()) silent->Step(1);
        engine::AudioSettings::Update();
    }
    // Steps the game until done() holds, at most the given number of frames. The condition is
    // tested before each step, so one that already holds costs no frame, and once more after the
    // last step. A limit of 60 * 30 is 1800 frames, or 30 s of game time.
    template <class Done>
    static bool StepUntil(int frames, Done done) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            StepGame();
        }
        return done();
    }
    // Builds the page from its JSON asset, found relative to the working directory, under a new
    // canvas object. Returns null when the asset cannot be read or the page lacks an OptionsMenu.
    OptionsMenu* PlacePage() {
        std::ifstream file("../assets/common/menus_b/Options Page.json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text);
        EXPECT_TRUE(read.status.Ok()) << read.status.message;
        if (!read.status.Ok()) return nullptr;
        pageTemplate = std::move(read.value);
        engine::GameObject* screen = engine::GameObject::Create("Options Screen");
        screen->AddComponent<engine::RectTransform>();
        screen->AddComponent<engine::Canvas>();
        engine::GameObject* page = engine::Instantiate(pageTemplate.get(), screen->transform());
        return page ? page->GetComponent<OptionsMenu>() : nullptr;
    }

    bool booted = false;
    std::unique_ptr<GameSceneConductor> conductor;
    // Owns the template beyond PlacePage, which only passes a raw pointer to Instantiate.
    std::unique_ptr<engine::ObjectTemplate> pageTemplate;
};

TEST_F(OptionsPageGameTest, TheVolumeSliderLowersTheMasterAndCalibratePlaysTheCalibrationTrack) {
    engine::testing::LogCapture quiet;
    ASSERT_TRUE(StepUntil(60 * 60, [] {
        const GameState* menu = GameStates::WorldMenu.Get();
        return menu && menu->IsActive() && menu->activationCount() > 0;
    })) << "the start-up did not reach the world menu";
    conductor = std::make_unique<GameSceneConductor>();
    // A failed result counts as not ready, so the conductor is asked again each frame until the
    // limit runs out.
    ASSERT_TRUE(StepUntil(60 * 30, [this] {
        engine::Result<bool> ready = conductor->EnsureConductor();
        return ready.Ok() && ready.value;
    })) << "no conductor in the game scene";

    OptionsMenu* page = PlacePage();
    ASSERT_NE(page, nullptr);
    page->OpenMenu(true);
    StepGame();
    EXPECT_FALSE(page->calibrateButton->interactable()) << "not before the utility list has loaded";
    // Waits for both the loaded tracks and the enabled button, since the click below relies on the
    // two together.
    ASSERT_TRUE(StepUntil(60 * 30, [page] {
        return TrackListHelpers::GetLoadedCount(TrackList::UtilityList()) > 0 && page->calibrateButton->interactable();
    })) << "the utility list's tracks did not load: list " << (TrackList::UtilityList() != nullptr);
    EXPECT_TRUE(page->tweakSettingsInGameButton->interactable());

    // No frame is stepped before the checks, so the slider's change has to reach the player
    // setting and the mixer within this call.
    page->volumeSlider->SetValue(25.0f);
    EXPECT_EQ(PlayerSettingsData::Instance()->MasterVolume->Value(), 25);
    auto master = engine::AudioSettings::mixer().GetFloat("MasterVolume");
    ASSERT_TRUE(master.Ok());
    // The mixer works in decibels: 25 of 100 is a gain of 0.25, and 20 * log10(0.25) is about
    // -12.0412.
    EXPECT_NEAR(master.value, -12.0412f, 1e-3);

    // The button is found by its layout name, inactive children included, and its click event is
    // raised directly, so no pointer input is needed.
    for (engine::Button* button : page->gameObject()->GetComponentsInChildren<engine::Button>(true))
        if (button->gameObject()->name() == OptionsMenu::LayoutButtonNames::Calibrate) button->onClick.Raise();
    LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->ActiveRequest(), nullptr) << "the calibrate button asked for no play";
    // The outcome is kept instead of asserted at once, so that the deepest active state can be
    // looked up for the failure message.
    const bool started = StepUntil(60 * 30, [] {
        Track* track = Track::Instance();
        return Track::IsPlaying() && track && track->FirstPlayState();
    });
    GameState* deepest = GameStates::Root.Get() ? GameStates::Root->GetDeepestActiveState() : nullptr;
    ASSERT_TRUE(started) << "the calibration track did not start: request at "
                         << static_cast<int>(loading->ActiveRequest()->prepareState()) << ", failure "
                         << static_cast<int>(loading->ActiveRequest()->failureReason()) << ", state "
                         << (deepest ? deepest->Name() : std::string("none"));
    // Both pointers are known to be set here, because the wait succeeded only with a track and its
    // first play state present.
    PlayState* play = Track::Instance()->FirstPlayState();
    EXPECT_EQ(play->trackType(), TrackType::Calibration);
}

} // namespace
} // namespace vurn
