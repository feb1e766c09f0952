// PauseMenuInfo: the pause panel, its slide and buttons.
#include "render/hud/PauseMenuInfo.h"

#include <cmath>

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "play/Track.h"
#include "render/hud/TrackInfoSetter.h"
#include "ui/widgets/MenuAlbumCover.h"

namespace vurn {

// Runs the pause panel: its slide, the details it shows and what its buttons ask of the Track.
// Awake finds or adds a TrackInfoSetter on the same object and hands it the panel's texts and
// icons; enabling the panel refreshes them. Update eases the in-amount toward its desired value
// and places the panel from it. The buttons do nothing when there is no Track.
void PauseMenuInfo::Awake() {
    TourWorldSpaceMenu::Awake();
    TrackInfoSetter* made = GetComponent<TrackInfoSetter>();
    if (!made) made = gameObject()->AddComponent<TrackInfoSetter>();
    setter = made;
    if (!made) return;
    engine::GameObject* cover = albumCover.Get();
    made->Setup(trackName.Get(), trackTime.Get(), trackArtist.Get(), trackCharter.Get(), difficultyIcons.Get(),
                toUppercaseFont, cover ? cover->GetComponent<MenuAlbumCover>() : nullptr, energyObject.Get());
}

void PauseMenuInfo::OnEnable() {
    TourWorldSpaceMenu::OnEnable();
    if (TrackInfoSetter* shown = setter.Get()) shown->SetInfo();
}

void PauseMenuInfo::PlaceForInAmount() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    // The anchors stay one parent height apart: 0 gives -1.5 to -0.5, 0.5 gives -0.75 to 0.25 and
    // 1 gives 0 to 1.
    const float in = InAmount();
    rect->SetAnchorMin({0.0f, 1.5f * in - 1.5f});
    rect->SetAnchorMax({1.0f, 1.5f * in - 0.5f});
}

void PauseMenuInfo::Update() {
    // k is the share of the gap that remains, which keeps the slide independent of frame rate: 0.8
    // for 1/60 s and 0.64 for 1/30 s, the same as two shorter frames. Unscaled time keeps it
    // moving at a time scale of 0.
    const float k = std::pow(0.8f, Time::unscaledDeltaTime() * 60.0f);
    SetInAmount(engine::Mathf::LerpUnclamped(DesiredInAmount(), InAmount(), k));
    // The easing nears 0 without landing on it, so a small threshold decides when the panel is
    // hidden.
    gameObject()->SetActive(InAmount() > 0.001f);
    PlaceForInAmount();
}

void PauseMenuInfo::ReplayPressed() {
    if (Track* track = Track::Instance()) track->RestartTrack();
}

void PauseMenuInfo::PlayPressed() {
    if (Track* track = Track::Instance()) track->UnPauseGame(true);
}

void PauseMenuInfo::HomePressed() {
    if (Track* track = Track::Instance()) track->HomePressed();
}

void PauseMenuInfo::DescribeFields(engine::FieldList<PauseMenuInfo>& f) {
    f.Base<VurnMenu>();
    f.Add("trackName", &PauseMenuInfo::trackName);
    f.Add("trackTime", &PauseMenuInfo::trackTime);
    f.Add("trackArtist", &PauseMenuInfo::trackArtist);
    f.Add("trackCharter", &PauseMenuInfo::trackCharter);
    f.Add("albumCover", &PauseMenuInfo::albumCover);
    f.Add("difficultyIcons", &PauseMenuInfo::difficultyIcons);
    f.Add("energyObject", &PauseMenuInfo::energyObject);
    f.Add("trackCoverArt", &PauseMenuInfo::trackCoverArt);
    f.Add("toUppercaseFont", &PauseMenuInfo::toUppercaseFont);
}

} // namespace vurn
