#pragma once
// The metadata of one track: identity and order, texts and colours for the
// menus, links, how it unlocks in the tour, the audio clips it uses and one
// chart reference per difficulty. Built in, or the "TrackInfo" object of a
// custom track bundle file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/AudioClipAssetReference.h"
#include "chart/Note.h"
#include "chart/TrackData.h"
#include "chart/TrackDataAssetReference.h"
#include "chart/TrackType.h"
#include "core/values/EnumUtils.h"
#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Event.h"
#include "framework/assets/AssetReference.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "framework/assets/SpriteAssetReference.h"

namespace vurn {

enum class TrackUnlockType : std::int32_t { LevelUp = 0, DailyReward = 1, Activity = 2 };

// Platforms on which a track is listed (flags).
enum class TrackPlatformFilter : std::int32_t { None = 0, Standalone = 1, iOS = 2, Android = 4, Switch = 8, All = -1 };

// What a track needs of the custom track bundle file it lives in.
class ICustomTrackBundleFile {
public:
    virtual ~ICustomTrackBundleFile() = default;
    // Adds a chart for the difficulty when the bundle has none, then switches it on or off.
    virtual void SetTrackDataActive(TrackData::DifficultyType difficultyType, bool active) = 0;
};

class TrackInfo : public engine::Asset, public ICustomSaveData {
public:
    struct TourSettings {
        std::int32_t firstCalendarDayAvailable = 0;
        std::int32_t activityIconDays = 0;
        std::int32_t coinCost = 0;

        friend bool operator==(const TourSettings&, const TourSettings&) = default;

        static void DescribeFields(engine::FieldList<TourSettings>& f) {
            f.Add("firstCalendarDayAvailable", &TourSettings::firstCalendarDayAvailable);
            f.Add("activityIconDays", &TourSettings::activityIconDays);
            f.Add("coinCost", &TourSettings::coinCost);
        }
    };

    TrackInfo() = default;
    explicit TrackInfo(std::string name) : engine::Asset(std::move(name)) {}

    // Stored, in this order.
    std::int32_t trackOrder = 0;
    std::int32_t trackId = 0;
    std::shared_ptr<SpriteAssetReference> albumArtReference;
    std::string artistName;
    std::string featArtists;
    std::string title;
    std::string subtitle;
    std::string trackLabel;
    std::string charter;
    std::string description;
    engine::Color titleTextColor;
    engine::Color subtitleTextColor;
    float titleOffsetY = 0.0f;
    std::string spotifyLink;
    std::string appleMusicLink;
    float countdownOffset = 1.0f;
    TrackUnlockType unlockType = TrackUnlockType::LevelUp;
    TourSettings tourSettings;
    std::vector<AudioClipAssetReference> usedAudioClips;
    std::vector<std::shared_ptr<TrackDataAssetReference>> difficulties;
    std::vector<TutorialMechanic> difficultyTutorialMechanics;
    TrackPlatformFilter platformFilter = TrackPlatformFilter::All;
    TrackType trackType = TrackType::Song;
    std::string editorFunction;
    bool isReleasable = false;

    static void DescribeFields(engine::FieldList<TrackInfo>& f) {
        f.Base<engine::Asset>();
        f.Add("trackOrder", &TrackInfo::trackOrder);
        f.Add("trackId", &TrackInfo::trackId);
        f.Add("albumArtReference", &TrackInfo::albumArtReference);
        f.Add("artistName", &TrackInfo::artistName);
        f.Add("featArtists", &TrackInfo::featArtists);
        f.Add("title", &TrackInfo::title);
        f.Add("subtitle", &TrackInfo::subtitle);
        f.Add("trackLabel", &TrackInfo::trackLabel);
        f.Add("charter", &TrackInfo::charter);
        f.Add("description", &TrackInfo::description);
        f.Add("titleTextColor", &TrackInfo::titleTextColor);
        f.Add("subtitleTextColor", &TrackInfo::subtitleTextColor);
        f.Add("titleOffsetY", &TrackInfo::titleOffsetY);
        f.Add("spotifyLink", &TrackInfo::spotifyLink);
        f.Add("appleMusicLink", &TrackInfo::appleMusicLink);
        f.Add("countdownOffset", &TrackInfo::countdownOffset);
        f.Add("unlockType", &TrackInfo::unlockType);
        f.Add("tourSettings", &TrackInfo::tourSettings);
        f.Add("usedAudioClips", &TrackInfo::usedAudioClips);
        f.Add("difficulties", &TrackInfo::difficulties);
        f.Add("difficultyTutorialMechanics", &TrackInfo::difficultyTutorialMechanics);
        f.Add("platformFilter", &TrackInfo::platformFilter);
        f.Add("trackType", &TrackInfo::trackType);
        f.Add("editorFunction", &TrackInfo::editorFunction);
        f.Add("isReleasable", &TrackInfo::isReleasable);
    }

    // Raised by SignalChange once the track info has been loaded.
    static inline engine::Event<TrackInfo&> OnTrackInfoChanged;

    // A custom track's file is renamed first, to the title made safe as a
    // file name; a refused rename changes nothing. The title keeps what was typed.
    bool Rename(const std::string& newTitle);
    void SetDifficultyActive(TrackData::DifficultyType difficultyType, bool active);

    int RawDifficultyCount() const { return static_cast<int>(difficulties.size()); }
    TrackDataAssetReference* GetRawTrackDataForIndex(int rawIndex) const;
    int RawTrackDataIndexToActiveIndex(int rawIndex) const;
    int ActiveDifficultyCount() const;
    TrackDataAssetReference* GetActiveTrackDataForIndex(int activeIndex) const;

    void SetDirty();
    void SignalChange();
    // Writes the custom file when dirty and archives it with its album art and
    // audio as "BACKUP_<file>.zip" in the custom content folder. Nothing to do
    // for a built-in track; a failed archive says why.
    engine::Status BackupToZip();

    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() { SignalChange(); }
    bool IsCustom() const override { return !customFile.expired(); }
    std::shared_ptr<IMultiAssetSaveFile> CustomFile() const override { return customFile.lock(); }
    void OnFirstLoaded(const std::shared_ptr<IMultiAssetSaveFile>& file) override;
    bool HasBeenLoaded() const { return hasBeenLoaded; }

private:
    std::weak_ptr<IMultiAssetSaveFile> customFile;
    bool hasBeenLoaded = false;
};

inline const engine::RegisterType<TrackInfo, engine::Asset> trackInfoType{"vurn::TrackInfo"};

}  // namespace vurn

template <>
struct engine::EnumNames<vurn::TrackUnlockType> {
    using U = vurn::TrackUnlockType;
    static constexpr EnumEntry<U> table[] = {{U::LevelUp, "LevelUp"}, {U::DailyReward, "DailyReward"},
                                             {U::Activity, "Activity"}};
};
