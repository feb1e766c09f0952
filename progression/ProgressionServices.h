#pragma once
// Progression's answers to the seams of the layers below it (track play's
// tour values, level health, the track lists' tour progress, the tutorials'
// shields and career), and the per-frame update of the tour data.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/metadata/MetadataHandleServices.h"
#include "engine/scene/Component.h"
#include "engine/content/TypeRegistry.h"
#include "play/ITrackTour.h"
#include "play/PlayStateLevelHealth.h"
#include "render/hud/HudSeams.h"
#include "ui/disc/RenderToTextureSeam.h"
#include "ui/tutorials/TutorialSeams.h"

namespace vurn {

class ProgressionServices final : public ITrackTour, public IPlayerLevelHealth, public ITourProgress,
                                  public ITutorialMenuServices, public ITourDiscTemplate, public IHudServices {
public:
    // Installs the seams (also the play set-up rules and the tour game's start-up)
    // and the per-frame driver (made at the first scene load).
    static void Install();
    // TourData::Update, at most once per frame: the server facade's update
    // calls it once it exists, and until then the driver does.
    static void UpdateTourDataOnce();

    // ITrackTour
    void UseBattery() override;
    // The top bar's battery pop, stopped when a play starts.
    void ClearUseBatteryAnimation() override;
    void MarkPlayedOnce() override;
    // The registered results screen, set up with the play and its chart.
    void SetupSongCompleteMenu(PlayState& playState) override;
    std::optional<int> MaxRevivalHpByLevel(int level) override;
    int TourValue(const std::string& name) override;
    bool NetWorkAndAdIsReady() override;
    void SetTourValue(const std::string& name, int value) override;
    void SaveCompletedTutorials(PlayState& playState) override;
    // The tour scene's offers manager.
    bool HasOffersManager() override;
    int TempMaxHpMenuDisplayInterval() override;
    bool HasTempMaxHpMenu() override;
    void ShowTempMaxHpMenu(float delaySeconds) override;
    void ClearTempMaxHpIgnored() override;
    bool AnyOfferMenusOpen() override;

    // IPlayerLevelHealth
    int CurrentMaxHpByLevel(int level) override;

    // ITourProgress
    int PlayerLevel() override;
    int DayRewardsReceived() override;
    MetadataHandle* FirstLevelUpTrack() override;
    int CurrentCalendarDay() override;
    bool HasLevelUpUnlocks() override;
    int GetTotalTrackCount() override;
    int GetUnlockLevelForTrackIndex(int index) override;
    int FirstNewTrackCoinCostOfLevel(int level) override;
    std::shared_ptr<IChangeCounter> DayUpdatedCounter() override;
    const std::vector<TrackUnlock>* TrackUnlocks() override;

    // ITutorialMenuServices
    // The tour game's blocking menus (a load into a level, the level-up overlay).
    bool AnyBlockingMenusUp() override;
    int ShieldCount() override;
    bool IsCareerUnlocked() override;

    // ITourDiscTemplate: the tour settings' disc once its reference has loaded.
    engine::ObjectTemplate* Disc3dIcon() override;

    // IHudServices: the set list's title key.
    std::string CareerSetListTitleKey(int setListId) override;
};

// Keeps the tour data updated each frame while no server facade does.
class TourDataDriver final : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<TourDataDriver>&) {}

protected:
    void Update() override;
};

inline const engine::RegisterType<TourDataDriver, engine::MonoBehaviour> tourDataDriverType{"vurn::TourDataDriver"};

} // namespace vurn
