// TrackInfoSetter and TrackInfoPanelSetter: the track info panels.
#include "render/hud/TrackInfoSetter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/TrackInfoAssetReference.h"
#include "chart/TranslationReference.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/TrackInfoMetadata.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/BuildSettingsSystem.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "ui/widgets/MenuAlbumCover.h"

namespace vurn {

namespace {

// Fills track info panels from the running Track: names, times, difficulty and cover art. Both
// setters work the same way: Setup stores the targets and refreshes at once, and SetInfo borrows
// the first play state's metadata, writes the targets and gives the borrow back as it ends.
// Without metadata the texts are blanked and the cover is hidden. setInfo tells whether the shown
// details are final; it stays false while the album art is still loading. The small helpers accept
// null targets and skip values that have not changed, so a refresh can be repeated cheaply.
void SetText(engine::RichTextUI* text, const std::string& value) {
    if (text && text->text() != value) text->SetText(value);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetActive(engine::Component* component, bool active) {
    if (component) SetActive(component->gameObject(), active);
}

// Only ASCII letters change. The bytes of a multi-byte UTF-8 character lie outside a to z, so
// accented and non-Latin text passes through intact.
std::string Upper(std::string value) {
    for (char& c : value)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return value;
}

// The key's translation, or the text itself when it has none.
std::string TranslatedOrThis(const std::string& text) {
    // Empty text is returned before it can be looked up as a key.
    if (text.empty()) return text;
    TranslationReference reference(text);
    const std::string& translated = reference.Translation();
    return translated.empty() ? text : translated;
}

// Only the keys listed here are found; another key gives an empty string. A new label needs both a
// static reference and a place in the loop's list. The result refers to static storage, so callers
// may keep the reference.
const std::string& Translated(const char* key) {
    // One reference per key, kept so the lookup is cached.
    static TranslationReference track("Track"), artist("Artist"), charter("Charter");
    static TranslationReference easy("DifficultyEasy"), normal("DifficultyNormal"), hard("DifficultyHard");
    for (TranslationReference* reference : {&track, &artist, &charter, &easy, &normal, &hard})
        if (reference->Key() == key) return reference->Translation();
    static const std::string none;
    return none;
}

const std::string& DifficultyName(TrackData::DifficultyType difficulty) {
    using D = TrackData::DifficultyType;
    switch (difficulty) {
        case D::Easy: return Translated("DifficultyEasy");
        case D::Normal: return Translated("DifficultyNormal");
        // The three highest named cases share one label; a value not named here gives an empty
        // name.
        case D::Hard:
        case D::Expert:
        case D::QZ: return Translated("DifficultyHard");
        default: {
            static const std::string none;
            return none;
        }
    }
}

// The first play state's track metadata handle, borrowed from the asset
// loading system for one refresh and returned when it ends.
class BorrowedMetadata {
public:
    // The handle stays null when there is no loading system, play state or track reference, and
    // the accessors below then give null too.
    explicit BorrowedMetadata(const PlayState* playState) {
        m_system = AssetLoadingSystem::Instance();
        std::shared_ptr<TrackInfoAssetReference> reference = playState ? playState->TrackInfoRef() : nullptr;
        if (m_system && reference) m_handle = m_system->BorrowHandle<MetadataHandle>(*reference);
    }
    ~BorrowedMetadata() {
        if (m_system && m_handle) m_system->ReturnHandle(m_handle.get());
    }
    // A copy would return the same borrow a second time from its own destructor.
    BorrowedMetadata(const BorrowedMetadata&) = delete;
    BorrowedMetadata& operator=(const BorrowedMetadata&) = delete;

    MetadataHandle* handle() const { return m_handle.get(); }
    // The metadata belongs to the borrowed handle, so use it only while this object lives.
    const TrackInfoMetadata* metadata() const { return m_handle ? m_handle->TrackInfoMetadata() : nullptr; }

private:
    AssetLoadingSystem* m_system = nullptr;
    std::shared_ptr<MetadataHandle> m_handle;
};

// The album cover template's title: its local position and height, when the template has loaded.
bool TemplateTitle(engine::Vector3& position, float& height) {
    // Each step depends on the one before it, so a missing link anywhere ends in a null rect and
    // false, with both outputs untouched.
    BuildSettingsAsset* settings = BuildSettingsAsset::Instance();
    engine::ObjectTemplate* made = settings ? settings->albumCoverTemplate.asset() : nullptr;
    engine::GameObject* root = made ? made->Root() : nullptr;
    const MenuAlbumCover* cover = root ? root->GetComponentInChildren<MenuAlbumCover>(true) : nullptr;
    const engine::RichTextUI* title = cover ? cover->title.Get() : nullptr;
    const auto* rect = title ? dynamic_cast<const engine::RectTransform*>(title->transform()) : nullptr;
    if (!rect) return false;
    position = rect->localPosition();
    height = rect->rect().height;
    return true;
}

// The track's own art has loaded, or it has none that will (the fallback art then stays): until
// then a cover shows no art yet, so the panel is refreshed again.
bool AlbumArtSettled(MetadataHandle* handle) {
    SpriteAssetReference* art = handle ? handle->albumArtRef.get() : nullptr;
    // No handle or no art reference counts as settled, as does art that has loaded or failed. Only
    // art still on its way gives false.
    return !art || art->asset() || AssetReferenceHelpers::HasErrorOrNoAsset(art);
}

void ShowCover(MenuAlbumCover& cover, const TrackInfoMetadata& metadata, MetadataHandle* handle) {
    const bool song = metadata.trackType == TrackType::Song;
    engine::RichTextUI* title = cover.title.Get();
    engine::RichTextUI* subtitle = cover.subtitle.Get();
    // A song's art carries its own title.
    SetActive(title, !song);
    SetActive(subtitle, !song);
    if (!song) {
        SetText(title, TranslatedOrThis(metadata.title));
        SetText(subtitle, TranslatedOrThis(metadata.subtitle));
        if (title) title->SetColor(metadata.titleTextColor);
        if (subtitle) subtitle->SetColor(metadata.subtitleTextColor);
        engine::Vector3 position;
        float templateHeight = 0.0f;
        auto* rect = title ? dynamic_cast<engine::RectTransform*>(title->transform()) : nullptr;
        // The offset is scaled from the template's title height to this one's: with heights 120
        // and 60, an offset of -10 moves the title by -5. It is added to the template's position,
        // not the current one, so repeated refreshes do not add up. The height check avoids a
        // division by zero.
        if (rect && TemplateTitle(position, templateHeight) && templateHeight > 0.0f) {
            position.y += metadata.titleOffsetY * (rect->rect().height / templateHeight);
            rect->SetLocalPosition(position);
        }
    }
    SetActive(&cover, true);
    if (engine::Image* image = cover.coverImage.Get()) {
        // The image may have been disabled earlier, so it is enabled along with its new sprite.
        image->SetEnabled(true);
        image->SetSprite(MetadataHandleHelpers::GetAlbumArt(handle));
    }
}

} // namespace

// ---- TrackInfoSetter ----

void TrackInfoSetter::Setup(engine::RichTextUI* name, engine::RichTextUI* time, engine::RichTextUI* artist,
                            engine::RichTextUI* charterText, engine::Transform* icons, bool uppercase,
                            MenuAlbumCover* cover, engine::GameObject* energy) {
    // The difficulty text is not among the arguments and keeps whatever handle it has.
    trackName = name;
    trackTime = time;
    trackArtist = artist;
    charter = charterText;
    difficultyIconsParent = icons;
    toUppercaseFont = uppercase;
    albumCover = cover;
    energyObject = energy;
    // Comes last because the refresh writes to the handles stored above.
    SetInfo();
}

std::string TrackInfoSetter::TimeText(float elapsed, float total) {
    // The total is raised to 0 before it serves as the upper bound, since std::clamp needs its low
    // bound not to exceed its high one. For example, 75.9 of 200 gives "01:15 / 03:20", and an
    // elapsed time of -2 shows as 00:00.
    total = std::max(total, 0.0f);
    elapsed = std::clamp(elapsed, 0.0f, total);
    const auto clock = [](float seconds) {
        const long whole = static_cast<long>(std::floor(seconds));
        char buffer[32];
        // Minutes are not wrapped into hours: 3725 seconds gives 62:05.
        std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", whole / 60, whole % 60);
        return std::string(buffer);
    };
    return clock(elapsed) + " / " + clock(total);
}

void TrackInfoSetter::SetInfo() {
    Track* track = Track::Instance();
    // Without a Track the panel keeps its last contents and setInfo is unchanged.
    if (!track) return;
    const PlayState* playState = track->FirstPlayState();
    // Must stay in scope for the whole refresh, as metadata points into it. Its destructor returns
    // the borrow on the early return as well.
    const BorrowedMetadata borrowed(playState);
    const TrackInfoMetadata* metadata = borrowed.metadata();
    engine::Transform* icons = difficultyIconsParent.Get();
    if (!metadata || !playState) {
        // Blanked so that a previous track's details do not linger; setInfo is not raised on this
        // path.
        for (engine::RichTextUI* text : {trackName.Get(), trackArtist.Get(), trackTime.Get(), difficulty.Get(), charter.Get()})
            SetText(text, "");
        SetActive(albumCover.Get(), false);
        if (icons)
            for (int i = 0; i < icons->childCount(); ++i) SetActive(icons->GetChild(i)->gameObject(), false);
        return;
    }
    // Raised for now; the cover step at the end lowers it again if the art is still loading.
    setInfo = true;
    const PlayableTrackData* chart = playState->trackData();

    float total = track->chosenTrackDuration();
    float elapsed = track->currentTrackTimeWithOffset();
    // With two or more checkpoint sections the time covers the current checkpoint; with one, or
    // without a chart, it covers the whole chosen track.
    if (chart && chart->CheckpointSections().size() > 1) {
        total = track->currentCheckpointDuration();
        elapsed = track->timeIntoCurrentCheckpoint();
    }

    // Upper-cased, the tags kept as they are so the text still parses them.
    const auto cased = [this](const std::string& text) { return toUppercaseFont ? Upper(text) : text; };
    // Casing is applied to the label and title separately, before the tags are joined on.
    SetText(trackName.Get(),
            "<size=70%>" + cased(Translated("Track")) + "</size><br><b>" + cased(metadata->title) + "</b>");
    SetText(trackArtist.Get(), "<size=70%>" + Translated("Artist") + "</size><br>" + metadata->artistName);
    // A track without a charter gets an empty text instead of a bare label.
    SetText(charter.Get(), metadata->charter.empty() ? std::string()
                                                     : "<b>" + Translated("Charter") + "</b> " + metadata->charter);

    const bool rated = metadata->trackType == TrackType::Song || metadata->trackType == TrackType::Tutorial;
    // Child i stands for difficulty value i + 2, so a value of 4 shows child 2 and hides the
    // others. The -1 for a missing chart matches no child, and an unrated track type hides them
    // all.
    const int difficultyIndex = chart ? static_cast<int>(chart->Difficulty()) : -1;
    if (icons)
        for (int i = 0; i < icons->childCount(); ++i)
            SetActive(icons->GetChild(i)->gameObject(), rated && difficultyIndex == i + 2);

    const PlayableTrackDataSetup* setup = playState->TrackDataSetup();
    // Shown only for a setup with an energy cost above 0; a missing setup hides it.
    SetActive(energyObject.Get(), setup && setup->GetEnergyCost() > 0);
    // Calibration hides the time's object, though its text is still written below.
    SetActive(trackTime.Get(), !playState->IsCalibration());
    SetText(trackTime.Get(), TimeText(elapsed, total));
    // Without a chart the difficulty text is left as it was.
    if (chart) SetText(difficulty.Get(), DifficultyName(chart->Difficulty()));
    if (MenuAlbumCover* cover = albumCover.Get()) {
        ShowCover(*cover, *metadata, borrowed.handle());
        // Overrides the value set above: false asks for another refresh, as the sprite just set
        // may not be the track's own art yet.
        setInfo = AlbumArtSettled(borrowed.handle());
    }
}

// setInfo is run-time state and is left out.
void TrackInfoSetter::DescribeFields(engine::FieldList<TrackInfoSetter>& f) {
    f.Add("trackName", &TrackInfoSetter::trackName);
    f.Add("trackTime", &TrackInfoSetter::trackTime);
    f.Add("trackArtist", &TrackInfoSetter::trackArtist);
    f.Add("difficulty", &TrackInfoSetter::difficulty);
    f.Add("charter", &TrackInfoSetter::charter);
    f.Add("difficultyIconsParent", &TrackInfoSetter::difficultyIconsParent);
    f.Add("albumCover", &TrackInfoSetter::albumCover);
    f.Add("energyObject", &TrackInfoSetter::energyObject);
    f.Add("toUppercaseFont", &TrackInfoSetter::toUppercaseFont);
}

// ---- TrackInfoPanelSetter ----

void TrackInfoPanelSetter::Setup(engine::RichTextUI* name, engine::RichTextUI* time, engine::RichTextUI* artist,
                                 bool uppercase, engine::Image* coverArt) {
    // As in the other setter, the targets are stored before the refresh that uses them, and the
    // difficulty text is not passed in.
    trackName = name;
    trackTime = time;
    trackArtist = artist;
    toUppercaseFont = uppercase;
    trackCoverArt = coverArt;
    SetInfo();
}

void TrackInfoPanelSetter::SetInfo() {
    Track* track = Track::Instance();
    if (!track) return;
    const PlayState* playState = track->FirstPlayState();
    const BorrowedMetadata borrowed(playState);
    const TrackInfoMetadata* metadata = borrowed.metadata();
    engine::Image* cover = trackCoverArt.Get();
    if (!metadata || !playState) {
        for (engine::RichTextUI* text : {trackName.Get(), trackArtist.Get(), trackTime.Get(), difficulty.Get()})
            SetText(text, "");
        // Only the image is disabled here, not its object, so the song path below has to enable it
        // again.
        if (cover) cover->SetEnabled(false);
        return;
    }
    setInfo = true;
    const bool song = metadata->trackType == TrackType::Song;
    // The title is translated before it is upper-cased, because the raw text serves as the lookup
    // key. Other track types leave title and artist empty.
    const std::string title = song ? TranslatedOrThis(metadata->title) : std::string();
    SetText(trackName.Get(), toUppercaseFont ? Upper(title) : title);
    SetText(trackArtist.Get(), song ? metadata->artistName : std::string());
    // This panel uses the current checkpoint's times even when the track has a single section.
    SetText(trackTime.Get(),
            TrackInfoSetter::TimeText(track->timeIntoCurrentCheckpoint(), track->currentCheckpointDuration()));
    if (const PlayableTrackData* chart = playState->trackData())
        SetText(difficulty.Get(), DifficultyName(chart->Difficulty()));
    if (cover) {
        cover->SetEnabled(true);
        cover->SetSprite(MetadataHandleHelpers::GetAlbumArt(borrowed.handle()));
        // Without a cover image there is no art to wait for, and setInfo stays true from above.
        setInfo = AlbumArtSettled(borrowed.handle());
    }
}

void TrackInfoPanelSetter::DescribeFields(engine::FieldList<TrackInfoPanelSetter>& f) {
    f.Add("trackName", &TrackInfoPanelSetter::trackName);
    f.Add("trackArtist", &TrackInfoPanelSetter::trackArtist);
    f.Add("trackCoverArt", &TrackInfoPanelSetter::trackCoverArt);
    f.Add("trackTime", &TrackInfoPanelSetter::trackTime);
    f.Add("difficulty", &TrackInfoPanelSetter::difficulty);
    f.Add("toUppercaseFont", &TrackInfoPanelSetter::toUppercaseFont);
}

} // namespace vurn
