// GameBoot: the services, scenes and hooks installed before the engine boots.
#include "app/GameBoot.h"

#include <memory>

#include "chart/PlayableTrackDataHandle.h"
#include "chart/custom/CustomAssetLoadingHelper.h"
#include "chart/custom/CustomFileLoaders.h"
#include "chart/lists/TrackListManager.h"
#include "chart/metadata/MetadataHandleServices.h"
#include "ads_analytics/ads/AdsServices.h"
#include "ads_analytics/analytics/AnalyticsServices.h"
#include "editor/NoteSelectionContext.h"
#include "engine/SeamRegistry.h"
#include "engine/haptics/LoggingHaptics.h"
#include "framework/game/StartupScene.h"
#include "framework/game/StartupServices.h"
#include "framework/states/GameStateManager.h"
#include "input/InputMapping.h"
#include "input/InputServices.h"
#include "judging/TrackGameplayAdapter.h"
#include "play/GameplayVariables.h"
#include "play/PlayChartLoading.h"
#include "play/SoundEffectPlayer.h"
#include "progression/ProgressionServices.h"
#include "playmenus/binding/BindingMenuScreen.h"
#include "playmenus/itemselect/ItemSelectMenuServices.h"
#include "render/colors/GameplayColorBlender.h"
#include "render/effects/TrackEffect.h"
#include "render/effects/TrackParticles.h"
#include "server/facade/QelmoGMVurn.h"
#include "server/net/EngineHttpsTransport.h"
#include "text/TranslationSystem.h"
#include "text/components/MenuTextServices.h"
#include "text/icons/SceneObjectsToRenderTexture.h"
#include "tour/mailbox/RewardFlights.h"
#include "tour/menu/levelup/OverlayMenuPlacement.h"
#include "tour/menu/options/ControllerBindingMenuSeam.h"
#include "tour/results/TourResultsServices.h"
#include "ui/disc/FallbackAlbumArt.h"
#include "ui/messages/MenuFrameworkInstall.h"
#include "ui/tutorials/TutorialTrackName.h"
#include "world/WorldServices.h"
#include "world/background/BackgroundTrackWorld.h"

namespace vurn {

namespace {

// The tuning values name the game-state tree once their template has loaded.
class BootGameplayVariables final : public IStartupGameplayVariables {
public:
    SceneObjectAssetReference* CreateGameplayVariables() override {
        if (!GameplayVariables::CreateInstance()) return nullptr;
        return &GameplayVariables::Instance()->gameStateHeirarchy;
    }
};

// The tutorial hand tells the tutorial charts by the track effects' custom name.
class TrackEffectTrackName final : public ITutorialTrackName {
public:
    std::string CurrentTrackCustomName() override { return TrackEffect::CurrentTrackCustomName(); }
};

// Plays begun from a track's metadata cost energy once the start-up's scenes are all active.
class StateTreeStartupProgress final : public IStartupProgress {
public:
    bool AllScenesActivated() override { return GameStateManager::AllScenesLoadedAndActivated(); }
};

// The options page's controls button opens the binding menu on its own screen.
class BindingMenuOpener final : public IControllerBindingMenu {
public:
    void OpenBindingMenu() override { BindingMenuScreen::Open(); }
};

} // namespace

void GameBoot::InstallServices() {
    // The start-up scene is the first and only scene the game opens.
    StartupScene::RegisterStartupScene();
    static const auto variables = std::make_shared<BootGameplayVariables>();
    engine::ProcessInstance<IStartupGameplayVariables>::Install(variables);
    SoundEffectPlayer::InstallAsSoundEffectPlayer();
    PlayChartLoading::Install();
    PlayableTrackDataHandle::InstallServices();
    // The start-up waits for the primary track list's metadata.
    TrackListManager::InstallServices();
    // The translation system in the start-up list, and the texts of every reference.
    TranslationSystem::InstallServices();
    // The menus' translated row labels and dropdown options.
    MenuTextServices::InstallServices();
    // The render-to-texture system last in the start-up list, and the font system's sprite asset for it.
    SceneObjectsToRenderTexture::InstallServices();
    // The gameplay colour table, made when the global references are installed.
    GameplayColorBlender::InstallGlobalReferencesMaker();
    // The wheels and note judging the conductor plays with.
    TrackGameplayAdapter::Install();
    // The conductor's pooled gameplay particles.
    TrackParticles::Install();
    static const auto trackName = std::make_shared<TrackEffectTrackName>();
    engine::ProcessInstance<ITutorialTrackName>::Install(trackName);
    // The global references' album art for tracks without their own.
    GlobalReferencesFallbackAlbumArt::InstallServices();
    static const auto startupProgress = std::make_shared<StateTreeStartupProgress>();
    engine::ProcessInstance<IStartupProgress>::Install(startupProgress);
    // Game-server requests go out through the engine's HTTPS client.
    EngineHttpsTransport::Install();
    // The server facade, made after the first scene when the game has server settings.
    QelmoGMVurn::InstallServices();
    // The screen transitioner template, the modal dialog and the toasts.
    MenuFrameworkInstall::Install();
    // The background manager the conductor creates and moves along the track.
    static const std::shared_ptr<BackgroundTrackWorld> trackWorld = BackgroundTrackWorld::Install();
    // The item select menu's start rule, camera, checkpoint and distance for the wheel, the world and the conductor.
    static const std::shared_ptr<ItemSelectMenuServices> itemSelect = ItemSelectMenuServices::Install();
    // The game states' backgrounds, main camera and bent meshes, and the ground's height-map camera.
    static const auto world = std::make_shared<WorldServices>();
    WorldServices::Install(world);
    // Command input: the player services hand out controllers only while it is enabled.
    InputMapping::InstallServices();
    // The keyboard, mouse, turntables and pads, and MIDI where the driver opens, as input services.
    InputServices::RegisterDesktop();
    // The custom tracks' folder service, made by the player services.
    CustomAssetLoadingHelper::RegisterDesktop();
    // The music and album-art lists a custom track picks from.
    RegisterDesktopCustomFileLoaders();
    // No vibration motor on the desktop: haptics go to a logging stand-in.
    engine::LoggingHapticsBackend::InstallStandIn();
    static const auto bindingMenu = std::make_shared<BindingMenuOpener>();
    engine::ProcessInstance<IControllerBindingMenu>::Install(bindingMenu);
    // The tour data's answers to play, the track lists and the tutorials, and its per-frame update.
    ProgressionServices::Install();
    TourResultsServices::Install();
    OverlayMenuPlacement::Install();
    TopBarRewardFlights::Install();
    AnalyticsServices::Install();
    AdsServices::Install();
    // Invalid notes a chart reports become the editor's note selection contexts.
    NoteSelectionContextStore::InstallServices();
    // Said once, so a missing layer is never a silent skip.
    engine::SeamRegistry::LogEmpty();
}

} // namespace vurn
