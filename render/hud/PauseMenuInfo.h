#pragma once
// The pause panel: the running track's details and the replay, resume and
// home buttons, sliding up from one and a half screens below.

#include <string>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "ui/menus/TourWorldSpaceMenu.h"

namespace engine {
class GameObject;
class Image;
class RichTextUI;
class Transform;
}

namespace vurn {

class PlayState;

// Fills a pause panel's texts, difficulty icons, album cover and energy
// object from the running track.
class TrackInfoSetter : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RichTextUI> trackName, trackTime, trackArtist, trackCharter;
    engine::Handle<engine::Transform> difficultyIcons;
    bool toUppercase = true;
    engine::Handle<engine::Image> albumCover;
    engine::Handle<engine::GameObject> energyObject;

    void Setup(engine::RichTextUI* name, engine::RichTextUI* time, engine::RichTextUI* artist,
               engine::RichTextUI* charter, engine::Transform* icons, bool uppercase, engine::Image* cover,
               engine::GameObject* energy);
    void SetInfo();

    // "m:ss / m:ss".
    static std::string TimeText(float elapsed, float total);
};

class PauseMenuInfo : public TourWorldSpaceMenu {
public:
    engine::Handle<engine::RichTextUI> trackName, trackTime, trackArtist, trackCharter;
    engine::Handle<engine::GameObject> albumCover;
    engine::Handle<engine::Transform> difficultyIcons;
    engine::Handle<engine::GameObject> energyObject;
    engine::Handle<engine::Image> trackCoverArt;
    bool toUppercaseFont = true;
    engine::Handle<TrackInfoSetter> setter;

    void ReplayPressed();
    void PlayPressed();
    void HomePressed();

    // Anchors for an in-amount: the panel slides up from 1.5 screens below.
    void PlaceForInAmount();

    static void DescribeFields(engine::FieldList<PauseMenuInfo>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<TrackInfoSetter, engine::MonoBehaviour> trackInfoSetterRegistration{
    "vurn::TrackInfoSetter"};
inline const engine::RegisterType<PauseMenuInfo, TourWorldSpaceMenu> pauseMenuInfoRegistration{"vurn::PauseMenuInfo"};
} // namespace detail

} // namespace vurn
