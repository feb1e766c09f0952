#pragma once
// Plays a sound at the time of every upcoming note, scheduled on the audio clock, and hold slides.
#include <cstdint>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "framework/game/SoundEffect.h"

namespace engine {
class AudioSource;
class GameObject;
}

namespace vurn {

class PlayableTrackData;
class PlayState;
class SoundEffectAssets;
class Track;

// Plays a short sound of its kind at the time of every upcoming note, scheduled
// ahead on the audio clock, plus a looping slide sound over each hold; each is
// panned by the note's lateral position. Main thread only.
class NoteSoundPlayer {
public:
    // In rising priority: of several notes at one time only the highest sounds.
    enum class NoteSoundType : std::int32_t {
        None = 0,
        MatchNote = 1,
        ScratchSection = 2,
        Spin = 3,
        NoteToHit = 4,
        Release = 5,
        DrumHitRelease = 6,
        DrumHit = 7,
    };

    struct PlayingNoteInfo {
        std::int32_t id = 0;  // a note index, or a hold section index for a slide sound
        bool isWorm = false;  // a looping slide sound
        float volume = 1.0f;
    };

    NoteSoundPlayer() = default;
    ~NoteSoundPlayer();
    NoteSoundPlayer(const NoteSoundPlayer&) = delete;
    NoteSoundPlayer& operator=(const NoteSoundPlayer&) = delete;

    static NoteSoundType GetNoteSoundTypeForNote(int noteIndex, const PlayState& playState,
                                                 const PlayableTrackData& trackData);
    static SoundEffect GetSoundEffectForNoteSoundType(NoteSoundType noteSoundType,
                                                      const SoundEffectAssets* soundEffectAssets);

    void UpdateNoteSounds(const Track& track, const PlayState& playState, const SoundEffectAssets* soundEffectAssets);
    void PlayOrQueueNote(int noteIndex, double currentTime, const Track& track, const PlayState& playState,
                         const PlayableTrackData& trackData, const SoundEffectAssets* soundEffectAssets);
    void PlayNote(const SoundEffect& soundEffect, bool loop, PlayingNoteInfo newPlayingNoteInfo, double delay);
    void QueueNote(int foundIndex, double delay);
    void UpdateNotePlayback(engine::AudioSource& audioSource, const PlayingNoteInfo& noteInfo,
                            const PlayableTrackData& trackData, const PlayState& playState, double currentTime);

    int noteSoundsToQueue = 10;
    float stereoRange = 0.5f;

    const std::vector<engine::AudioSource*>& PlayingNoteSoundSources() const { return playingNoteSoundSources; }
    const std::vector<PlayingNoteInfo>& PlayingNoteInfos() const { return playingNoteInfos; }
    const std::vector<engine::AudioSource*>& UnusedNoteSoundSources() const { return unusedNoteSoundSources; }

private:
    engine::AudioSource* NewSource();
    void Retire(std::size_t index);

    engine::Handle<engine::GameObject> noteSoundsSceneObject;
    // Parallel lists: the same index in both stands for one sound.
    std::vector<engine::AudioSource*> playingNoteSoundSources;
    std::vector<engine::AudioSource*> unusedNoteSoundSources;
    std::vector<PlayingNoteInfo> playingNoteInfos;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::NoteSoundPlayer::NoteSoundType> {
    using T = vurn::NoteSoundPlayer::NoteSoundType;
    static constexpr EnumEntry<T> table[] = {
        {T::None, "None"},       {T::MatchNote, "MatchNote"}, {T::ScratchSection, "ScratchSection"},
        {T::Spin, "Spin"},       {T::NoteToHit, "NoteToHit"}, {T::Release, "Release"},
        {T::DrumHitRelease, "DrumHitRelease"}, {T::DrumHit, "DrumHit"},
    };
};
