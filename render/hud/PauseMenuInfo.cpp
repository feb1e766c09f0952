// PauseMenuInfo and its TrackInfoSetter.
#include "render/hud/PauseMenuInfo.h"

#include <cmath>
#include <cstdio>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/TrackInfoMetadata.h"
#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "play/PlayState.h"
#include "play/Track.h"

namespace vurn {

namespace {

void SetText(engine::RichTextUI* text, const std::string& value) {
    if (text && text->text() != value) text->SetText(value);
}

std::string Upper(std::string value) {
    for (char& c : value)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return value;
}

} // namespace

void TrackInfoSetter::Setup(engine::RichTextUI* name, engine::RichTextUI* time, engine::RichTextUI* artist,
                            engine::RichTextUI* charter, engine::Transform* icons, bool uppercase,
                            engine::Image* cover, engine::GameObject* energy) {
    trackName = name;
    trackTime = time;
    trackArtist = artist;
    trackCharter = charter;
    difficultyIcons = icons;
    toUppercase = uppercase;
    albumCover = cover;
    energyObject = energy;
}

std::string TrackInfoSetter::TimeText(float elapsed, float total) {
    const auto clock = [](float seconds) {
        const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%d:%02d", whole / 60, whole % 60);
        return std::string(buffer);
    };
    return clock(elapsed) + " / " + clock(total);
}

void TrackInfoSetter::SetInfo() {
    Track* track = Track::Instance();
    const PlayState* playState = track ? track->FirstPlayState() : nullptr;
    const PlayableTrackData* chart = playState ? playState->trackData() : nullptr;
    if (!chart) return;
    const PlayableTrackDataSetup* setup = playState->TrackDataSetup();
    const auto* tour = setup ? dynamic_cast<const StandardPlayableTrackSetupUserData*>(setup->userData.get()) : nullptr;
    MetadataHandle* handle = tour ? tour->trackMetaData.get() : nullptr;
    const TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;

    const std::string name = metadata ? metadata->translatedTitle() : chart->Name();
    SetText(trackName.Get(), toUppercase ? Upper(name) : name);
    SetText(trackTime.Get(), TimeText(track->currentRenderingTrackTime(), chart->SoundEndTime()));
    SetText(trackArtist.Get(), metadata ? metadata->artistName : "");
    SetText(trackCharter.Get(), metadata ? metadata->charter : "");
    // One icon per difficulty, lit up to the current checkpoint.
    if (engine::Transform* icons = difficultyIcons.Get())
        for (int i = 0; i < icons->childCount(); ++i)
            icons->GetChild(i)->gameObject()->SetActive(i <= playState->currentCheckpoint);
    if (engine::Image* cover = albumCover.Get()) {
        if (engine::Sprite* art = MetadataHandleHelpers::GetAlbumArt(handle)) cover->SetSprite(art);
    }
    if (engine::GameObject* energy = energyObject.Get()) energy->SetActive(tour && !tour->forceNoEnergyCost);
}

void PauseMenuInfo::Awake() {
    TourWorldSpaceMenu::Awake();
    TrackInfoSetter* made = GetComponent<TrackInfoSetter>();
    if (!made) made = gameObject()->AddComponent<TrackInfoSetter>();
    setter = made;
    if (!made) return;
    engine::GameObject* cover = albumCover.Get();
    made->Setup(trackName.Get(), trackTime.Get(), trackArtist.Get(), trackCharter.Get(), difficultyIcons.Get(),
                toUppercaseFont, cover ? cover->GetComponent<engine::Image>() : trackCoverArt.Get(),
                energyObject.Get());
}

void PauseMenuInfo::OnEnable() {
    TourWorldSpaceMenu::OnEnable();
    if (TrackInfoSetter* shown = setter.Get()) shown->SetInfo();
}

void PauseMenuInfo::PlaceForInAmount() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    const float in = InAmount();
    rect->SetAnchorMin({0.0f, 1.5f * in - 1.5f});
    rect->SetAnchorMax({1.0f, 1.5f * in - 0.5f});
}

void PauseMenuInfo::Update() {
    const float k = std::pow(0.8f, Time::unscaledDeltaTime() * 60.0f);
    SetInAmount(engine::Mathf::LerpUnclamped(DesiredInAmount(), InAmount(), k));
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
