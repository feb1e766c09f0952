// NoteSoundPlayer: choosing each note's sound, scheduling it ahead and the hold slide loops.
#include "play/NoteSoundPlayer.h"

#include <algorithm>

#include "chart/PlayableTrackData.h"
#include "core/math/RandomUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "framework/game/SoundEffectAssets.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {

// Turns upcoming chart notes into sounds scheduled ahead on the audio clock. UpdateNoteSounds
// drives it: it creates the scene object and its sources when needed, works out the window of
// notes to sound, retires what no longer belongs, hands each note in the window to
// PlayOrQueueNote, then pans and levels what is playing. PlayOrQueueNote lets one note per moment
// sound and either starts it through PlayNote or moves its start through QueueNote. Sources travel
// between the unused and the playing list, and playingNoteInfos must gain and lose entries in step
// with the playing list.
bool IsInvalidated(const PlayState& playState, int noteIndex) { return playState.IsNoteInvalidated(noteIndex); }

// The hold section that a note belongs to; -1 for none.
int HoldSectionOf(const PlayableTrackData& trackData, int noteIndex) {
    const std::vector<int>& index = trackData.NoteData().freestyleSectionIndexForNoteIndex();
    return noteIndex >= 0 && noteIndex < static_cast<int>(index.size()) ? index[static_cast<std::size_t>(noteIndex)]
                                                                        : -1;
}

// A continuation note sounds as a release only when its m_size is 2 and it is the very note its
// hold section names as endNoteIndex; other continuation notes stay silent.
bool SoundsAsRelease(const PlayableTrackData& trackData, int noteIndex, const Note& note) {
    if (note.type != Note::SectionContinuationCode || note.m_size != 2) return false;
    const int section = HoldSectionOf(trackData, noteIndex);
    const auto& sections = trackData.NoteData().freestyleSections();
    // The range test comes first, so a section of -1 ends the expression before the list is
    // indexed.
    return section >= 0 && section < static_cast<int>(sections.size()) &&
           sections[static_cast<std::size_t>(section)].endNoteIndex == noteIndex;
}

} // namespace

// The scene object is kept across scene loads, so it has to be destroyed here. A player that was
// never updated has no object and nothing to destroy.
NoteSoundPlayer::~NoteSoundPlayer() {
    if (engine::GameObject* object = noteSoundsSceneObject.Get()) engine::Destroy(object);
}

// An index outside the chart and an invalidated note both give None, the lowest kind, so neither
// can win the choice made in PlayOrQueueNote.
NoteSoundPlayer::NoteSoundType NoteSoundPlayer::GetNoteSoundTypeForNote(int noteIndex, const PlayState& playState,
                                                                        const PlayableTrackData& trackData) {
    if (noteIndex < 0 || noteIndex >= trackData.NoteCount() || IsInvalidated(playState, noteIndex))
        return NoteSoundType::None;
    const Note note = trackData.GetNote(noteIndex);
    switch (note.type) {
        case Note::NormalNoteCode: return NoteSoundType::MatchNote;
        case Note::HitCode: return NoteSoundType::DrumHit;
        // A hold start sounds like a coloured hit here; its looping slide is a second sound that
        // PlayOrQueueNote adds.
        case Note::FreestyleSectionStart:
        case Note::ColoredNoteToHit: return NoteSoundType::NoteToHit;
        case Note::NegativeSpinCode:
        case Note::PositiveSpinCode: return NoteSoundType::Spin;
        case Note::ScratchSectionStartCode: return NoteSoundType::ScratchSection;
        case Note::HitExtendCode: return NoteSoundType::DrumHitRelease;
        case Note::SectionContinuationCode:
            return SoundsAsRelease(trackData, noteIndex, note) ? NoteSoundType::Release : NoteSoundType::None;
        default: return NoteSoundType::None;
    }
}

// Several kinds share one effect. Release and NoteToHit sound alike but remain separate kinds
// because their rank differs when notes coincide.
SoundEffect NoteSoundPlayer::GetSoundEffectForNoteSoundType(NoteSoundType noteSoundType,
                                                            const SoundEffectAssets* soundEffectAssets) {
    if (!soundEffectAssets) return {};
    switch (noteSoundType) {
        case NoteSoundType::MatchNote: return soundEffectAssets->coloredNoteSoundEffect;
        case NoteSoundType::ScratchSection: return soundEffectAssets->scratchNoteSoundEffect;
        case NoteSoundType::Spin: return soundEffectAssets->spinnerNoteSoundEffect;
        case NoteSoundType::NoteToHit:
        case NoteSoundType::Release: return soundEffectAssets->coloredHitNoteSoundEffect;
        case NoteSoundType::DrumHitRelease:
        case NoteSoundType::DrumHit: return soundEffectAssets->drumHitSoundEffect;
        case NoteSoundType::None: break;
    }
    return {};
}

// The new source is put in neither list: the caller must file it and must handle null, which means
// the scene object is gone.
engine::AudioSource* NoteSoundPlayer::NewSource() {
    engine::GameObject* object = noteSoundsSceneObject.Get();
    if (!object) return nullptr;
    engine::AudioSource* source = object->AddComponent<engine::AudioSource>();
    return source;
}

// The index is a position in the playing lists, not a note index. Erasing moves later entries down
// by one, so a loop that retires must run from the back.
void NoteSoundPlayer::Retire(std::size_t index) {
    engine::AudioSource* source = playingNoteSoundSources[index];
    source->Stop();
    unusedNoteSoundSources.push_back(source);
    playingNoteSoundSources.erase(playingNoteSoundSources.begin() + static_cast<std::ptrdiff_t>(index));
    playingNoteInfos.erase(playingNoteInfos.begin() + static_cast<std::ptrdiff_t>(index));
}

// Runs its retire pass even when sounds should not play, which is how leaving the playing state or
// switching the setting off silences everything already scheduled.
void NoteSoundPlayer::UpdateNoteSounds(const Track& track, const PlayState& playState,
                                       const SoundEffectAssets* soundEffectAssets) {
    auto block = ProfilerBlock::Start("NoteSoundPlayer.UpdateNoteSounds");
    if (!noteSoundsSceneObject.Get()) {
        engine::GameObject* object = engine::GameObject::Create("Track Notes");
        // Without an object this call does nothing, and the next call tries again.
        if (!object) return;
        object->SetHideFlags(engine::HideFlags::HideAndDontSave);
        engine::DontDestroyOnLoad(object);
        noteSoundsSceneObject = object;
        // Fills the pool up front, 10 sources by default. Slides and ringing sounds can need more,
        // and PlayNote then adds sources one at a time.
        for (int i = 0; i < noteSoundsToQueue; ++i)
            if (engine::AudioSource* source = NewSource()) unusedNoteSoundSources.push_back(source);
    }

    const double t = track.GetCurrentTrackTime(0, Track::MusicContext::Game);
    const PlayableTrackData* trackData = playState.trackData();
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    const bool tickSoundsOn = settings && PlayerValueHelper::GetValue(settings->PlayNoteTickSFX, 0) > 0;
    const bool active = trackData && playState.previewState() == PreviewState::NotPreview && tickSoundsOn &&
                        track.IsInGameState(Track::TrackGameState::PlayingTrack) &&
                        trackData->TrackType() != TrackType::Calibration;
    // An inactive update leaves this window empty; the retire loop then drops every entry without
    // looking at it.
    int first = 0, last = 0;
    if (active) {
        // The window starts at the last note before t, or at 0 when the lookup gives a negative
        // index. With that note at 41 and 10 to queue it covers 41 to 50, and last is 51, one past
        // the end.
        first = std::max(trackData->GetLastNoteIndexBeforeTime(static_cast<float>(t)), 0);
        last = std::min(first + noteSoundsToQueue, trackData->NoteCount());
    }

    // Walks backwards because Retire erases from both lists: the entries still to be visited keep
    // their positions.
    for (std::size_t i = playingNoteInfos.size(); i-- > 0;) {
        const PlayingNoteInfo& info = playingNoteInfos[i];
        bool retire = !active;
        if (!retire && info.isWorm) {
            const auto& states = playState.freestyleSectionState();
            retire = info.id < 0 || info.id >= static_cast<int>(states.size()) ||
                     states[static_cast<std::size_t>(info.id)].IsDoneWith();
        } else if (!retire) {
            // Reaching this branch means active is true, so trackData is not null.
            const float noteTime = trackData->GetNote(info.id).time;
            // A note ahead of the window is dropped, as after a jump back: id 41 goes when the
            // window becomes 20 to 29. A note behind the window may ring out and is retired once
            // its source stops.
            retire = info.id >= last || IsInvalidated(playState, info.id) ||
                     (info.id < first && (noteTime > t || !playingNoteSoundSources[i]->isPlaying()));
        }
        if (retire) Retire(i);
    }
    // Comes after the retire pass so that the sources just freed can be reused in this same
    // update.
    if (active)
        for (int note = first; note < last; ++note) PlayOrQueueNote(note, t, track, playState, *trackData, soundEffectAssets);
    // Needs only a chart, not active: when inactive the lists are already empty here.
    if (trackData)
        for (std::size_t i = 0; i < playingNoteInfos.size(); ++i)
            UpdateNotePlayback(*playingNoteSoundSources[i], playingNoteInfos[i], *trackData, playState, t);
}

// Runs for each note of the window on every update, so the first call starts the sound and later
// calls only correct its start time.
void NoteSoundPlayer::PlayOrQueueNote(int noteIndex, double currentTime, const Track& track,
                                      const PlayState& playState, const PlayableTrackData& trackData,
                                      const SoundEffectAssets* soundEffectAssets) {
    const Note note = trackData.GetNote(noteIndex);
    const IntRange group = trackData.GetNotesAtSameTime(noteIndex);
    int winner = -1;
    NoteSoundType winnerType = NoteSoundType::None;
    // The group's max is inclusive. The strict comparison lets the first of equal kinds win: with
    // MatchNote at 10 and DrumHit at 11 and 12, note 11 sounds while the calls for 10 and 12
    // return below. If all are None the winner stays -1 and matches no note.
    for (int i = group.min; i <= group.max; ++i) {
        const NoteSoundType type = GetNoteSoundTypeForNote(i, playState, trackData);
        if (type > winnerType) {
            winnerType = type;
            winner = i;
        }
    }
    // Converts chart time to real seconds: a note 1.0 ahead at a base pitch of 2 is due in 0.5. A
    // negative delay means the note has passed, so it is neither started late nor moved.
    const double delay = (note.time - currentTime) / track.basePitch();
    if (delay < 0 || IsInvalidated(playState, noteIndex) || winner != noteIndex) return;

    // Note indices and section indices overlap, so an entry is identified by its id together with
    // isWorm.
    auto find = [this](int id, bool worm) {
        for (std::size_t i = 0; i < playingNoteInfos.size(); ++i)
            if (playingNoteInfos[i].id == id && playingNoteInfos[i].isWorm == worm) return static_cast<int>(i);
        return -1;
    };
    if (const int found = find(noteIndex, false); found < 0) {
        const SoundEffect effect = GetSoundEffectForNoteSoundType(winnerType, soundEffectAssets);
        PlayNote(effect, false, {noteIndex, false, effect.Volume()}, delay);
    } else {
        QueueNote(found, delay);
    }
    // The slide uses the same delay as the hold's first note, so both begin together.
    if (note.type == Note::FreestyleSectionStart) {
        const int section = HoldSectionOf(trackData, noteIndex);
        if (const int found = find(section, true); found < 0) {
            const SoundEffect slide = soundEffectAssets ? soundEffectAssets->slideLoopingSoundEffect : SoundEffect{};
            PlayNote(slide, true, {section, true, slide.Volume()}, delay);
        } else {
            QueueNote(found, delay);
        }
    }
}

// Both early returns come before anything is recorded, so a note without a clip or source is not
// found by the next update and is tried again while it is still ahead.
void NoteSoundPlayer::PlayNote(const SoundEffect& soundEffect, bool loop, PlayingNoteInfo newPlayingNoteInfo,
                               double delay) {
    const std::vector<engine::AudioClip*> clips = soundEffect.LoadedClips();
    engine::AudioClip* clip = RandomUtils::GetRandomElementOrDefault(clips);
    if (!clip) return;
    engine::AudioSource* source = nullptr;
    // Takes the source that has been unused longest, since Retire appends at the back.
    if (!unusedNoteSoundSources.empty()) {
        source = unusedNoteSoundSources.front();
        unusedNoteSoundSources.erase(unusedNoteSoundSources.begin());
    } else {
        source = NewSource();
    }
    if (!source) return;
    playingNoteInfos.push_back(newPlayingNoteInfo);
    source->SetOutputAudioMixerGroup(soundEffect.Mixer());
    source->SetVolume(soundEffect.Volume());
    source->SetClip(clip);
    source->SetLoop(loop);
    playingNoteSoundSources.push_back(source);
    // The start is an absolute time on the audio clock, so it does not depend on when the next
    // frame falls.
    source->PlayScheduled(engine::AudioSettings::dspTime() + delay);
}

// foundIndex is a position in the playing lists. Recomputing the start from the current delay lets
// a change in track time or pitch reach a sound that is already scheduled.
void NoteSoundPlayer::QueueNote(int foundIndex, double delay) {
    playingNoteSoundSources[static_cast<std::size_t>(foundIndex)]->SetScheduledStartTime(engine::AudioSettings::dspTime() +
                                                                                         delay);
}

// Works out a lateral position, 0 being the centre, and turns it into a pan. Drum hits and
// scratches keep the centre, as does a slide whose section is out of range.
void NoteSoundPlayer::UpdateNotePlayback(engine::AudioSource& audioSource, const PlayingNoteInfo& noteInfo,
                                         const PlayableTrackData& trackData, const PlayState&, double currentTime) {
    float position = 0.0f;
    if (noteInfo.isWorm) {
        const auto& sections = trackData.NoteData().freestyleSections();
        if (noteInfo.id >= 0 && noteInfo.id < static_cast<int>(sections.size()))
            position = -sections[static_cast<std::size_t>(noteInfo.id)]
                            .GetMinMaxColumnForTime(static_cast<float>(currentTime), false)
                            .center;
    } else {
        const Note note = trackData.GetNote(noteInfo.id);
        switch (note.type) {
            case Note::NormalNoteCode:
            case Note::FreestyleSectionStart:
            case Note::ColoredNoteToHit: position = -static_cast<float>(note.column); break;
            // Spins have no column to follow; 4 is large enough to reach the clamp below and give
            // the widest pan.
            case Note::NegativeSpinCode: position = 4.0f; break;
            case Note::PositiveSpinCode: position = -4.0f; break;
            case Note::SectionContinuationCode:
                if (SoundsAsRelease(trackData, noteInfo.id, note)) position = -static_cast<float>(note.column);
                break;
            default: break;
        }
    }
    // With the default range of 0.5, column 1 gives -1 * 0.5 * 0.5 = -0.25, while column 3 is
    // clamped from -1.5 to -1 and gives -0.5.
    audioSource.SetPanStereo(std::clamp(position * 0.5f, -1.0f, 1.0f) * stereoRange);
    // The music's volume level scales the sounds once the volume processor exists; until then it is 1.
    audioSource.SetVolume(noteInfo.volume);
}

} // namespace vurn
