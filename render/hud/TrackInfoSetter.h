#pragma once
// The panels that say which track is playing: the pause panel's fuller one
// (name, time, artist, difficulty, charter, difficulty icons, album cover,
// energy) and a compact one placed in scenes. Each reads the running play,
// borrowing the track's metadata handle for one refresh, and refreshes when
// enabled and every frame until the metadata has let it fill.

#include <string>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Image;
class RichTextUI;
class Transform;
}

namespace vurn {

class MenuAlbumCover;

class TrackInfoSetter : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RichTextUI> trackName, trackTime, trackArtist, difficulty, charter;
    // Child i is the icon of difficulty i + 2 (Easy first).
    engine::Handle<engine::Transform> difficultyIconsParent;
    engine::Handle<MenuAlbumCover> albumCover;
    engine::Handle<engine::GameObject> energyObject;
    bool toUppercaseFont = true;

    // `difficulty` keeps what the scene gave it.
    void Setup(engine::RichTextUI* name, engine::RichTextUI* time, engine::RichTextUI* artist,
               engine::RichTextUI* charterText, engine::Transform* icons, bool uppercase, MenuAlbumCover* cover,
               engine::GameObject* energy);
    void SetInfo();
    bool IsFilled() const { return setInfo; }

    // "mm:ss / mm:ss" of the elapsed and total times, the elapsed clamped to [0, total].
    static std::string TimeText(float elapsed, float total);

    static void DescribeFields(engine::FieldList<TrackInfoSetter>& f);

protected:
    void OnEnable() override { SetInfo(); }
    void Update() override {
        if (!setInfo) SetInfo();
    }

private:
    bool setInfo = false;
};

class TrackInfoPanelSetter : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RichTextUI> trackName, trackArtist;
    engine::Handle<engine::Image> trackCoverArt;
    engine::Handle<engine::RichTextUI> trackTime, difficulty;
    bool toUppercaseFont = true;

    void Setup(engine::RichTextUI* name, engine::RichTextUI* time, engine::RichTextUI* artist, bool uppercase,
               engine::Image* coverArt);
    void SetInfo();
    bool IsFilled() const { return setInfo; }

    static void DescribeFields(engine::FieldList<TrackInfoPanelSetter>& f);

protected:
    void OnEnable() override { SetInfo(); }
    void Update() override {
        if (!setInfo) SetInfo();
    }

private:
    bool setInfo = false;
};

namespace detail {
inline const engine::RegisterType<TrackInfoSetter, engine::MonoBehaviour> trackInfoSetterRegistration{
    "vurn::TrackInfoSetter"};
inline const engine::RegisterType<TrackInfoPanelSetter, engine::MonoBehaviour> trackInfoPanelSetterRegistration{
    "vurn::TrackInfoPanelSetter"};
} // namespace detail

} // namespace vurn
