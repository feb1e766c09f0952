// PlayableTrackData: clip section, fade and cue point edits, and the sections' own assets.
#include <cmath>

#include "chart/ClipInfoAssetReference.h"
#include "chart/PlayableTrackData.h"

namespace vurn {

namespace {

// The earliest note time above `time` (at or above when inclusive); +inf when none.
float FirstNoteTimeFrom(const std::vector<Note>& notes, float time, bool inclusive) {
    // Infinity stands for "no such note", so the callers' less-than tests come out false for an
    // empty list without a special case.
    float first = INFINITY;
    // The list may be unsorted while an edit is open.
    for (const Note& note : notes)
        if ((inclusive ? note.time >= time : note.time > time) && note.time < first) first = note.time;
    return first;
}

}  // namespace

int PlayableTrackData::ClipSectionIndexForTimeNoTransition(float trackTime) const {
    for (std::size_t i = 0; i < m_clipSections.size(); ++i)
        if (m_clipSections[i].IsTimeInClipSectionNoTransition(trackTime)) return static_cast<int>(i);
    return -1;
}

// Changes the bars in the chart first, because only that call tells how many seconds each end
// moved; the notes are then checked against those seconds, and either the bar change is taken back
// or the notes are shifted to match.
void PlayableTrackData::ModifyClipSectionBarRange(int clipSectionIndex, int modifyStart, int modifyEnd) {
    if (!m_editorCache.isEditingAllowed || clipSectionIndex < 0 ||
        clipSectionIndex >= static_cast<int>(m_clipSections.size()))
        return;
    // These times come from the last build and do not follow the chart's change below, so `start`
    // and `end` are the positions before the edit.
    const ClipSection section = m_clipSections[static_cast<std::size_t>(clipSectionIndex)];
    TrackData* chart = section.trackDataIndex >= 0 && section.trackDataIndex < static_cast<int>(m_trackDataList.size())
                           ? m_trackDataList[static_cast<std::size_t>(section.trackDataIndex)].Get()
                           : nullptr;
    // clipDataIndex counts within the section's own chart, not within m_clipSections, so it is
    // checked against that chart's clipData.
    if (!chart || section.clipDataIndex < 0 || section.clipDataIndex >= static_cast<int>(chart->clipData.size()))
        return;
    const auto [ds, de] = chart->ChangeClipDataBarRange(section.clipDataIndex, modifyStart, modifyEnd);
    const float start = section.StartTrackTimeNoTransition();
    const float end = section.EndTrackTimeNoTransition();
    // Only taking bars away can cut notes, so an edit that just grows the section skips the check.
    if (modifyStart > 0 || modifyEnd < 0) {
        bool cut = false;
        // A negative ds is time lost at the start. With start 10 and ds -2 the lost span is 10 up
        // to but not including 12: a note at 11.5 blocks the edit, while one at 12 survives and
        // later moves to 10.
        if (ds < 0.0f) cut = FirstNoteTimeFrom(Notes(), start, true) < start - ds;
        // A positive de is time lost at the end. With end 20 and de 2 a note at 18 may stay, but
        // one at 18.5 or at 20 itself blocks the edit.
        if (de > 0.0f) cut = cut || FirstNoteTimeFrom(Notes(), end - de, false) <= end;
        if (cut) {
            // The negated bar counts put the chart back. No note or time range has been shifted
            // yet, so nothing else needs undoing.
            chart->ChangeClipDataBarRange(section.clipDataIndex, -modifyStart, -modifyEnd);
            return;
        }
    }
    if (modifyStart != 0) ShiftNotesFromTimeByAmount(section.trackDataIndex, start, ds);
    // The sign flips because a positive de shortens the section: de 2 pulls the notes from the
    // section's end on 2 s earlier, and a negative de pushes them later.
    if (modifyEnd != 0) ShiftNotesFromTimeByAmount(section.trackDataIndex, section.endTrackTime, -de);
    chart->RemoveClipDataIfEmpty(section.clipDataIndex);
}

void PlayableTrackData::InsertClipSection(float trackTime) {
    if (!m_editorCache.isEditingAllowed) return;
    const int index = ClipSectionIndexForTimeNoTransition(trackTime);
    if (index < 0) return;
    const ClipSection section = m_clipSections[static_cast<std::size_t>(index)];
    ClipInfo* clip = LoadedClipInfoForClipSection(section);
    TrackData* chart = section.trackDataIndex >= 0 && section.trackDataIndex < static_cast<int>(m_trackDataList.size())
                           ? m_trackDataList[static_cast<std::size_t>(section.trackDataIndex)].Get()
                           : nullptr;
    if (!clip || !chart || section.clipDataIndex < 0 ||
        section.clipDataIndex >= static_cast<int>(chart->clipData.size()))
        return;
    // Halves to even, as the default rounding does.
    const int bar = static_cast<int>(std::nearbyint(clip->GetBarAtTime(section.TrackTimeToClipTimeClamped(trackTime))));
    const float duration = chart->InsertClipSection(section.clipDataIndex, bar);
    // The shift starts at the rounded bar line, not at trackTime: a time at bar 4.3 gives bar 4,
    // so notes between that line and the given time move too. Without an added length nothing
    // moves.
    if (duration > 0.0f)
        ShiftNotesFromTimeByAmount(section.trackDataIndex,
                                   section.ClipTimeToTrackTime(clip->GetTimeForBar(static_cast<float>(bar))), duration);
}

// Changes only the chart's clip data; the fades in m_clipSections stay as they were built.
void PlayableTrackData::ModifyFadeTimesOfSectionAtTime(float trackTime, float timeToAddToStart,
                                                       float timeToAddToEnd) {
    if (!m_editorCache.isEditingAllowed) return;
    const int index = ClipSectionIndexForTimeNoTransition(trackTime);
    if (index < 0) return;
    const ClipSection& section = m_clipSections[static_cast<std::size_t>(index)];
    if (section.trackDataIndex < 0 || section.trackDataIndex >= static_cast<int>(m_trackDataList.size())) return;
    TrackData* chart = m_trackDataList[static_cast<std::size_t>(section.trackDataIndex)].Get();
    if (chart && section.clipDataIndex >= 0 && section.clipDataIndex < static_cast<int>(chart->clipData.size()))
        chart->ModifyClipDataFadeRanges(section.clipDataIndex, timeToAddToStart, timeToAddToEnd);
}

void PlayableTrackData::ModifyFadeTypesOfSectionAtTime(float trackTime, int startTypeDirection,
                                                       int endTypeDirection) {
    if (!m_editorCache.isEditingAllowed) return;
    const int index = ClipSectionIndexForTimeNoTransition(trackTime);
    if (index < 0) return;
    const ClipSection& section = m_clipSections[static_cast<std::size_t>(index)];
    if (section.trackDataIndex < 0 || section.trackDataIndex >= static_cast<int>(m_trackDataList.size())) return;
    TrackData* chart = m_trackDataList[static_cast<std::size_t>(section.trackDataIndex)].Get();
    if (chart && section.clipDataIndex >= 0 && section.clipDataIndex < static_cast<int>(chart->clipData.size()))
        chart->ModifyClipDataFadeTypes(section.clipDataIndex, startTypeDirection, endTypeDirection);
}

void PlayableTrackData::ShiftNotesFromTimeByAmount(int trackDataIndex, float time, float amount) {
    if (!m_editorCache.isEditingAllowed) return;
    std::vector<FloatRange>& ranges = m_editorCache.trackDataTimeRanges;
    // An index outside the ranges skips only this part; the notes below are still moved.
    if (trackDataIndex >= 0 && static_cast<std::size_t>(trackDataIndex) < ranges.size()) {
        // The edited section keeps its start and only its end moves, while the later ones move
        // whole. Ranges 0 to 10 and 10 to 30 with index 0 and amount 2 become 0 to 12 and 12 to
        // 32.
        ranges[static_cast<std::size_t>(trackDataIndex)].max += amount;
        for (std::size_t i = static_cast<std::size_t>(trackDataIndex) + 1; i < ranges.size(); ++i) {
            ranges[i].min += amount;
            ranges[i].max += amount;
        }
    }
    // The note data is held as const, so the edit works on a copy and hands it over once, which
    // also renews the derived tables.
    std::vector<Note> notes = Notes();
    bool moved = false;
    for (Note& note : notes) {
        // A note exactly at `time` moves. With a negative amount a moved note can land before an
        // unmoved one, so the list may be unsorted until EndEditing.
        if (note.time < time) continue;
        note.time += amount;
        moved = true;
    }
    if (moved) ReplaceNotes(std::move(notes));
}

// ---- Cue points ----

void PlayableTrackData::AddCuePointToTrack(float trackTime) {
    if (!m_editorCache.isEditingAllowed) return;
    const int index = ClipSectionIndexForTimeNoTransition(trackTime);
    if (index < 0) return;
    const ClipSection& section = m_clipSections[static_cast<std::size_t>(index)];
    // The cue point is stored in clip time, in the clip timing asset rather than in
    // m_editorTrackCuePoints. With the section starting at track time 10 and clip time 30, track
    // time 12 becomes 32.
    if (ClipInfo* clip = LoadedClipInfoForClipSection(section))
        clip->AddCuePoint(trackTime - section.StartTrackTimeNoTransition() + section.StartClipTimeNoTransition());
}

void PlayableTrackData::AddCuePointToClip(float clipTime) {
    if (!m_editorCache.isEditingAllowed) return;
    ClipInfoAssetReference* reference = GetEditorClipInfoRef();
    if (ClipInfo* clip = reference ? reference->assetWithoutLoading() : nullptr) clip->AddCuePoint(clipTime);
}

void PlayableTrackData::RemoveCurrentCuePointFromTrack() {
    // The empty check matters because CurrentTrackCuePoint() then returns an empty cue point,
    // whose time would be looked up like a real one.
    if (!m_editorCache.isEditingAllowed || m_editorTrackCuePoints.empty()) return;
    const float trackTime = CurrentTrackCuePoint().time;
    const int index = ClipSectionIndexForTimeNoTransition(trackTime);
    if (index < 0) return;
    const ClipSection& section = m_clipSections[static_cast<std::size_t>(index)];
    // Must convert the time just as AddCuePointToTrack does, or the removal would name a different
    // clip time from the one stored.
    if (ClipInfo* clip = LoadedClipInfoForClipSection(section))
        clip->RemoveCuePoint(trackTime - section.StartTrackTimeNoTransition() + section.StartClipTimeNoTransition());
}

void PlayableTrackData::RemoveCurrentCuePointFromClip() {
    if (!m_editorCache.isEditingAllowed) return;
    const std::vector<CuePoint>* cues = EditorClipCuePoints();
    // Null means the editor's clip timing is not loaded, empty that it has no cue points; either
    // way there is no current one to remove.
    if (!cues || cues->empty()) return;
    const float clipTime = CurrentClipCuePoint().time;
    ClipInfoAssetReference* reference = GetEditorClipInfoRef();
    if (ClipInfo* clip = reference ? reference->assetWithoutLoading() : nullptr) clip->RemoveCuePoint(clipTime);
}

// ---- The sections' own assets ----

SplinePathData* PlayableTrackData::GetOrCreateSplinePathDataFileIfPossible(double, int sectionIndex) {
    // The section index alone picks the asset; the edit time is unused.
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(m_trackDataSections.size())) return nullptr;
    return m_trackDataSections[static_cast<std::size_t>(sectionIndex)].splinePathData.Get();
}

FeverTimeData* PlayableTrackData::GetOrCreateFeverTimeDataFileIfPossible(double, int sectionIndex) {
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(m_trackDataSections.size())) return nullptr;
    return m_trackDataSections[static_cast<std::size_t>(sectionIndex)].feverTimeData.Get();
}

FacetedGroundSettingsOverTime* PlayableTrackData::GetOrCreateGroundSettingsOverTimeFileIfPossible(double,
                                                                                                  int sectionIndex) {
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(m_trackDataSections.size())) return nullptr;
    // The ground settings are reached through the section's chart, not held by the section like
    // the path and fever assets. The result is null without a chart, without a reference, or while
    // the asset is not loaded.
    const TrackData* chart = m_trackDataSections[static_cast<std::size_t>(sectionIndex)].trackData.Get();
    return chart && chart->groundSettingsOverTime ? chart->groundSettingsOverTime->assetWithoutLoading() : nullptr;
}

}  // namespace vurn
