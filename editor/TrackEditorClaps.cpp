// TrackEditorGUI: claps of the notes ahead of the cursor, scheduled on the audio clock.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "editor/TrackEditorGUI.h"
#include "engine/audio/AudioSettings.h"
#include "framework/game/SoundEffectAssets.h"
#include "input/InputMapping.h"
#include "play/Track.h"

namespace vurn {

namespace {

// A note claps unless it continues a section; a freestyle section's release end claps too.
bool NoteClaps(const PlayableTrackData& chart, int noteIndex) {
    const Note& note = chart.GetNote(noteIndex);
    if (!note.IsSectionContinuation()) return true;
    if (note.FreestyleEndType() != FreestyleSection::EndType::Release) return false;
    const std::vector<int>& sectionOf = chart.FreestyleSectionIndexForNoteIndex();
    // The lookup can be shorter than the note list; a note it does not cover stays silent.
    if (noteIndex >= static_cast<int>(sectionOf.size())) return false;
    // The index is checked against the sections before use, and only the note that is the
    // section's own end claps, not other continuations inside it.
    const int section = sectionOf[static_cast<std::size_t>(noteIndex)];
    const auto& sections = chart.FreestyleSections();
    return section >= 0 && section < static_cast<int>(sections.size()) &&
           sections[static_cast<std::size_t>(section)].endNoteIndex == noteIndex;
}

} // namespace

void TrackEditorGUI::HandleClapNotes() {
    if (InputMapping::GetKeyDown(InputMapping::VurnCommands::SwapColours) && IsMultipleSelectModifierKeyDown())
        EnableClapNotes = !EnableClapNotes;
    // Must come before the queueing, since QueueClap does nothing without the holder.
    EnsureClapNoteHolder();
    if (IsTrackDataMode() && frameInfo.trackData) QueueNoteClaps(*frameInfo.trackData);
    else StopAllClapNotes();
}

void TrackEditorGUI::EnsureClapNoteHolder() {
    // Called on each pass, but the holder and its sources are built only while the handle is
    // empty.
    if (clapNoteSceneObject) return;
    engine::GameObject* holder = engine::GameObject::Create("ClapNotes");
    holder->SetHideFlags(engine::HideFlags::HideAndDontSave);
    engine::DontDestroyOnLoad(holder);
    clapNoteSceneObject = engine::Handle<engine::GameObject>(holder);
    playingClapNoteSources.reserve(static_cast<std::size_t>(clapNotesToQueue));
    clapNotesPlaying.reserve(static_cast<std::size_t>(clapNotesToQueue));
    unusedClapNoteSources.reserve(static_cast<std::size_t>(clapNotesToQueue));
    const SoundEffectAssets* assets = SoundEffectAssets::Instance();
    for (int i = 0; i < clapNotesToQueue; ++i) {
        auto* source = holder->AddComponent<engine::AudioSource>();
        if (assets) source->SetOutputAudioMixerGroup(assets->clapNote.Mixer());
        unusedClapNoteSources.emplace_back(source);
    }
}

// Keeps a sliding window of notes scheduled: claps that left it are stopped, those still in it are
// rescheduled, and new ones are queued. When clapping is inactive, all of them are stopped.
void TrackEditorGUI::QueueNoteClaps(const PlayableTrackData& chart) {
    const Track* track = Track::Instance();
    const bool active = EnableClapNotes && Track::IsEditing() && track && track->IsPlayingTrackMusic();
    const double editing = frameInfo.currentTimeNoLatency;
    const int count = chart.NoteCount();
    // The window starts at the last note before the current time, not at the next one, so the clap
    // of a note just passed can ring on until another note passes. The maximum covers the time
    // before the first note.
    const int first = std::max(chart.GetLastNoteIndexBeforeTime(static_cast<float>(editing)), 0);
    const int last = std::min(first + clapNotesToQueue, count);
    // Runs backwards because StopClapNote erases entry i, which shifts only the entries after it.
    // Testing before the decrement also ends the loop correctly for an empty list.
    for (std::size_t i = clapNotesPlaying.size(); i-- > 0;)
        if (!active || clapNotesPlaying[i] < first || clapNotesPlaying[i] >= last) StopClapNote(i);
    if (!active) return;
    const double now = engine::AudioSettings::dspTime();
    const double pitch = frameInfo.basePitch > 0.0 ? frameInfo.basePitch : 1.0;
    for (int n = first; n < last; ++n) {
        if (!NoteClaps(chart, n)) continue;
        const float noteTime = chart.GetNote(n).time;
        // Track seconds become audio clock seconds: a note at 12.0 with the cursor at 10.0 and
        // pitch 2 is due in 1 s. A pitch of zero or below was replaced by 1, so the division is
        // always defined.
        const double delay = (noteTime - editing) / pitch;
        const auto queued = std::find(clapNotesPlaying.begin(), clapNotesPlaying.end(), n);
        if (queued != clapNotesPlaying.end()) {
            if (engine::AudioSource* source = playingClapNoteSources[static_cast<std::size_t>(queued - clapNotesPlaying.begin())].Get())
                source->SetScheduledStartTime(now + delay);
            continue;
        }
        // Notes at one time clap once.
        const bool sameTime = std::any_of(clapNotesPlaying.begin(), clapNotesPlaying.end(), [&](int other) {
            return std::fabs(chart.GetNote(other).time - noteTime) < 0.001f;
        });
        // A note already behind the cursor has a negative delay and is not queued late.
        if (!sameTime && delay >= 0.0) QueueClap(n, now + delay);
    }
}

// Returns false without queueing anything when the assets, the holder or a clip is missing. The
// note then does not enter clapNotesPlaying, so the next pass tries it again.
bool TrackEditorGUI::QueueClap(int noteIndex, double startTime) {
    const SoundEffectAssets* assets = SoundEffectAssets::Instance();
    if (!assets || !clapNoteSceneObject) return false;
    assets->clapNote.LoadedClips(m_clapClips);
    if (m_clapClips.empty()) return false;
    engine::Handle<engine::AudioSource> source;
    // Takes sources from the end of the pool and drops handles whose source no longer exists,
    // until a live one turns up.
    while (!source && !unusedClapNoteSources.empty()) {
        source = unusedClapNoteSources.back();
        unusedClapNoteSources.pop_back();
    }
    // An exhausted pool grows by one source, which joins it once StopClapNote hands it back.
    if (!source) {
        auto* added = clapNoteSceneObject->AddComponent<engine::AudioSource>();
        added->SetOutputAudioMixerGroup(assets->clapNote.Mixer());
        source = engine::Handle<engine::AudioSource>(added);
    }
    source->SetClip(m_clapClips.front());
    source->PlayScheduled(startTime);
    // The two lists run in parallel: entry i of one belongs to entry i of the other, so they must
    // be extended and erased together.
    playingClapNoteSources.push_back(source);
    clapNotesPlaying.push_back(noteIndex);
    return true;
}

void TrackEditorGUI::StopClapNote(std::size_t queued) {
    // Copied before the erase, which destroys the list's own handle. A source that no longer
    // exists is removed from both lists but not returned to the pool.
    engine::Handle<engine::AudioSource> source = playingClapNoteSources[queued];
    playingClapNoteSources.erase(playingClapNoteSources.begin() + static_cast<std::ptrdiff_t>(queued));
    clapNotesPlaying.erase(clapNotesPlaying.begin() + static_cast<std::ptrdiff_t>(queued));
    if (!source) return;
    source->Stop();
    unusedClapNoteSources.push_back(source);
}

void TrackEditorGUI::StopAllClapNotes() {
    for (std::size_t i = clapNotesPlaying.size(); i-- > 0;) StopClapNote(i);
}

} // namespace vurn
