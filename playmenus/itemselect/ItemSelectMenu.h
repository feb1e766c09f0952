#pragma once
// The menu a song's play waits in before it starts: the camera travels along
// the track to the chosen starting checkpoint (one already reached), the
// checkpoint's gold multiplier shows, items (shields) can be switched on, and
// a turn of the wheel once the menu is ready starts the play.

#include <vector>

#include "chart/OrientedPoint.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Event.h"
#include "ui/menus/VurnMenu.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RichTextUI;
class Transform;
}

namespace vurn {

class ItemSelector;
class PlayState;
class PlayableTrackData;
class Track;
class TranslatedRichTextUI;

class ItemSelectMenu : public VurnMenu {
public:
    std::vector<engine::Handle<ItemSelector>> itemSelectors;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::CanvasGroup> selectionsCanvasGroup;
    engine::Handle<engine::GameObject> standardGameSetup;
    engine::Handle<engine::Button> previousSectionButton;
    engine::Handle<engine::Button> nextSectionButton;
    engine::Handle<TranslatedRichTextUI> sectionTitle;
    engine::Handle<engine::RichTextUI> multiplierText;
    // The set list's panel of a career play (filled by the tour's menus).
    engine::Handle<engine::GameObject> setListInfo;
    engine::Handle<engine::Transform> cameraOverrideTransform;
    int trackIsAtCheckpoint = -1;
    int desiredCheckpointIndex = 0;
    int lastSelectableCheckpoint = 0;
    float timeOnMenuOpen = 0.0f;
    float currentSpeedClamp = 0.0f;
    bool isTrackAtRightTime = false;
    int updatedPositionOnFrame = -1;
    float wheelInputTime = 0.0f;
    float currentUnwrappedDistance = 0.0f;
    float currentCheckpointSmoothed = 0.0f;
    OrientedPoint currentUnwrappedPoint;
    OrientedPoint currentWrappedPoint;

    bool CanStartGame() const { return m_canStartGame; }
    bool GameStarted() const { return _gameStarted; }
    bool TempHpAdShown() const { return _tempHpAdShown; }

    static Track* trackInstance();
    static std::vector<PlayState*> GetPlayStates();
    static PlayState* GetPlayState();
    // The main wheel's last input, unscaled; 0 without conductor or wheel.
    static float lastMovedWheelAtTime();
    // The menu while it is the active menu of the item select state; none otherwise.
    static ItemSelectMenu* ActiveMenu();

    void OpenMenu(bool immediate) override;
    void ChangeTrackSection(int direction);
    void UpdateSectionButtons();
    void UpdateMultiplier();
    void ItemSelectionChanged(ItemSelector* selector);
    bool ItemSelectorWatchingAd() const;
    void StartGame();
    void BackToMenu();

    // At most once per frame: the camera's distance along the unwrapped track
    // eases to the desired checkpoint, the music follows it there, and the
    // selections fade while it travels.
    void UpdatePosition();
    // The poses at the current distance, between the checkpoints' begin poses.
    void CalculateUnwrappedPositions(const PlayableTrackData& trackData);
    void UpdateCameraTransform();
    // The menu's frame: its fade, the camera step, the readiness and the start by the wheel.
    void FrameUpdate();

    static void DescribeFields(engine::FieldList<ItemSelectMenu>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override { FrameUpdate(); }
    void LateUpdate() override { UpdatePosition(); }

private:
    // The menu's game state is active (the conductor's answer without a state tree).
    bool MenuStateActive() const;
    void UpdateTempHpOffer(PlayState& playState);

    bool m_canStartGame = false;
    bool _gameStarted = false;
    bool _tempHpAdShown = false;
    std::vector<engine::EventSubscription> m_subscriptions;
};

namespace detail {
inline const engine::RegisterType<ItemSelectMenu, VurnMenu> itemSelectMenuRegistration{"vurn::ItemSelectMenu"};
} // namespace detail

} // namespace vurn
