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

class TrackInfoSetter;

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
inline const engine::RegisterType<PauseMenuInfo, TourWorldSpaceMenu> pauseMenuInfoRegistration{"vurn::PauseMenuInfo"};
} // namespace detail

} // namespace vurn
