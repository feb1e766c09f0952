// TrackEditorGUI: the view refresh: timelines, the info panel's rows and buttons, the legend and the help link.
#include <array>

#include "chart/ClipInfo.h"
#include "chart/PlayableTrackData.h"
#include "editor/DetailedTimelineUI.h"
#include "editor/TrackEditorGUI.h"
#include "editor/TrackEditorInfoPanel.h"
#include "editor/TrackEditorLegendPanel.h"
#include "playerdata/PlayerServiceManager.h"
#include "play/Track.h"
#include "text/CompositeFormat.h"
#include "text/Strings.h"

namespace vurn {

namespace {

// Refreshes what the editor shows: both timelines first, then the info panel, then the legend.
// UpdateRendering drives it and does nothing without a chart or outside editing. The child panels
// are looked up on first use and kept in handles. Both text panels are filled between
// StartPlacingText and EndPlacingText, so which rows appear is decided afresh from the current
// state on each refresh. Button actions run later, on the click, and therefore act on the editor's
// state at that moment.
struct LegendRow {
    TranslationReference* heading;
    const char* keys;
};

// The shipped bindings, as the legend shows them.
const std::array<LegendRow, 45> kLegendRows = {{
    {&Strings::TrackEditor_ToggleEditor, "r"},
    {&Strings::TrackEditor_ToggleClapNotes, "Shift + c"},
    {&Strings::TrackEditor_TogglePlayback, "Space/t"},
    {&Strings::TrackEditor_AddMatchNoteColor1, "1"},
    {&Strings::TrackEditor_AddMatchNoteColor2, "Shift + 1"},
    {&Strings::TrackEditor_AddTapNoteColor1, "2"},
    {&Strings::TrackEditor_AddTapNoteColor2, "Shift + 2"},
    {&Strings::TrackEditor_AddBeatNote, "3"},
    {&Strings::TrackEditor_AddBeatEnd, "Shift + 3"},
    {&Strings::TrackEditor_AddSlideNoteStart, "4"},
    {&Strings::TrackEditor_AddNoteEnd, "Shift + 4"},
    {&Strings::TrackEditor_AddSpinnerRight, "5"},
    {&Strings::TrackEditor_AddSpinnerLeft, "Shift + 5"},
    {&Strings::TrackEditor_AddScratchSection, "6"},
    {&Strings::TrackEditor_GotoNextMatchNote, "0 + 1"},
    {&Strings::TrackEditor_GotoPreviousMatchNote, "9 + 1"},
    {&Strings::TrackEditor_GotoNextTapNote, "0 + 2"},
    {&Strings::TrackEditor_GotoPreviousTapNote, "9 + 2"},
    {&Strings::TrackEditor_GotoNextBeatNote, "0 + 3"},
    {&Strings::TrackEditor_GotoPreviousBeatNote, "9 + 3"},
    {&Strings::TrackEditor_GotoNextSlideNote, "0 + 4"},
    {&Strings::TrackEditor_GotoPreviousSlideNote, "9 + 4"},
    {&Strings::TrackEditor_GotoNextSpinnerNote, "0 + 5"},
    {&Strings::TrackEditor_GotoPreviousSpinnerNote, "9 + 5"},
    {&Strings::TrackEditor_CopySelectedNotes, "Ctrl + c"},
    {&Strings::TrackEditor_PasteCopiedNotes, "Ctrl + v"},
    {&Strings::TrackEditor_MoveNotePosition, "Left/Right"},
    {&Strings::TrackEditor_ChangeSelectedNoteType, "Ctrl + Left/Right"},
    {&Strings::TrackEditor_MoveSelectionPosition, "Up/Down"},
    {&Strings::TrackEditor_MoveNoteTime, "Ctrl + Up/Down"},
    {&Strings::TrackEditor_SelectMultipleNotes, "Shift + Up/Down"},
    {&Strings::TrackEditor_LargeMovement, "Alt + Up/Down"},
    {&Strings::TrackEditor_JumpToNextNote, "d + Up"},
    {&Strings::TrackEditor_JumpToPreviousNote, "d + Down"},
    {&Strings::TrackEditor_SmallMovement, "f + Up/Down"},
    {&Strings::TrackEditor_ChangeSelectedNoteColor, "c"},
    {&Strings::TrackEditor_MirrorSelectedNotePosition, "m"},
    {&Strings::TrackEditor_DeleteSelectedNotes, "Delete"},
    {&Strings::TrackEditor_Undo, "Ctrl + z"},
    {&Strings::TrackEditor_Redo, "Shift + Ctrl + z"},
    {&Strings::TrackEditor_SelectAllNotes, "a"},
    {&Strings::TrackEditor_QuantizeSelectedNotes, "q"},
    {&Strings::TrackEditor_EvenlySpaceSelectedNotes, "e"},
    {&Strings::TrackEditor_DecreasePlaybackSpeed, "p"},
    {&Strings::TrackEditor_IncreasePlaybackSpeed, "Shift + p"},
}};

// "12.50", and " (2.50)" after it when the section starts after 0.
void FormatWithSectionOffset(std::string& out, std::string& part, double value, bool sectionStartsLater,
                             double sinceSectionStart) {
    const FormatArgument whole[] = {FormatArgument(value)};
    CompositeFormat::Format("{0:0.00}", whole, out);
    if (!sectionStartsLater) return;
    // The offset is formatted into the caller's second string and then joined on. Both strings
    // belong to the caller, which can lend them again for the next row.
    const FormatArgument offset[] = {FormatArgument(sinceSectionStart)};
    CompositeFormat::Format(" ({0:0.00})", offset, part);
    out += part;
}

} // namespace

DetailedTimelineUI* TrackEditorGUI::GetDetailedTimelineUI() {
    // The `true` includes inactive children, so a hidden timeline is found as well. When nothing
    // is found the handle stays empty and the next call searches again.
    if (!m_detailedTimeline)
        m_detailedTimeline = engine::Handle<DetailedTimelineUI>(GetComponentInChildren<DetailedTimelineUI>(true));
    return m_detailedTimeline.Get();
}

FullTimelineUI* TrackEditorGUI::GetFullTimelineUI() {
    if (!m_fullTimeline) m_fullTimeline = engine::Handle<FullTimelineUI>(GetComponentInChildren<FullTimelineUI>(true));
    return m_fullTimeline.Get();
}

TrackEditorInfoPanel* TrackEditorGUI::InfoPanel() {
    if (!m_infoPanel) m_infoPanel = engine::Handle<TrackEditorInfoPanel>(GetComponentInChildren<TrackEditorInfoPanel>(true));
    return m_infoPanel.Get();
}

TrackEditorLegendPanel* TrackEditorGUI::LegendPanel() {
    if (!m_legendPanel)
        m_legendPanel = engine::Handle<TrackEditorLegendPanel>(GetComponentInChildren<TrackEditorLegendPanel>(true));
    return m_legendPanel.Get();
}

// Without an info panel nothing blocks input. PreventInput also holds in the frame an edit ends,
// so the key press that closes a text field isn't taken as an editor shortcut too.
bool TrackEditorGUI::InputIsBlocked() {
    const TrackEditorInfoPanel* panel = InfoPanel();
    return panel && panel->PreventInput();
}

void TrackEditorGUI::UpdateRendering() {
    if (!frameInfo.trackData || !Track::IsEditing()) return;
    if (DetailedTimelineUI* detailed = GetDetailedTimelineUI()) {
        // The timeline takes in the editor's state before its vertices are rebuilt; the other
        // order would draw the previous refresh's state. The full timeline below follows the same
        // order.
        detailed->UpdateState(this);
        detailed->RebuildVertexUIVertexStream();
    }
    if (FullTimelineUI* full = GetFullTimelineUI()) {
        full->UpdateState(this);
        full->RebuildVertexUIVertexStream();
    }
    UpdateInfoPanel();
    UpdateLengendPanel();
}

void TrackEditorGUI::UpdateInfoPanel() {
    TrackEditorInfoPanel* panel = InfoPanel();
    PlayableTrackData* chart = frameInfo.trackData;
    if (!panel) return;
    panel->StartPlacingText();
    // The start and end calls still run as a pair when there is nothing to list, so that rows
    // placed in an earlier mode don't stay on screen.
    if (!chart || !IsTrackDataMode()) {
        panel->EndPlacingText();
        return;
    }
    panel->AddText(Strings::TrackEditor_TrackDataHeading, chart->Name());
    for (int i = 0; i < chart->IndividualClipInfoCount(); ++i) {
        ClipInfoAssetReference* reference = chart->GetIndividualClipInfoRefForIndex(i);
        // The clip is read without loading it, so refreshing the panel never starts a load here; a
        // clip that isn't loaded yet gets no row.
        const ClipInfo* clip = reference ? reference->assetWithoutLoading() : nullptr;
        if (!clip) continue;
        // The number is the clip's place in the chart, counted from 1, not the count of rows
        // shown. If the first of two clips isn't loaded, the single row is numbered 2. A clip
        // without an asset reference shows an empty value.
        panel->AddText(Strings::TrackEditor_AudioClipHeading,
                       clip->clipAssetReference ? std::string_view(clip->clipAssetReference->assetName) : std::string_view(), i + 1);
    }
    panel->AddButton(Strings::EditSong, [] { editorMode(EditorMode::ClipInfoEditor); });
    // A mode that has no translation gets no row.
    if (TranslationReference* mode = Strings::TranslationForEnum(editorMode()))
        panel->AddText(Strings::TrackEditor_EditorMode, mode->Translation());

    const float c = frameInfo.currentTimeWithLatency;
    // A chart without sections counts as starting at 0, which also leaves out the bracketed
    // offset. With the cursor at 12.5 and a section starting at 10, the row reads "12.50 (2.50)".
    const float sectionStart = chart->TrackDataSections().empty() ? 0.0f : chart->GetTrackDataSectionForTime(c).startTime;
    FormatWithSectionOffset(m_infoValue, m_infoPart, c, sectionStart > 0.0f, c - sectionStart);
    panel->AddText(Strings::TrackEditor_CurrentTime, m_infoValue);
    const Track* track = Track::Instance();
    // The beat offset is the difference of two beat positions, not a conversion of the elapsed
    // seconds. At beat 32 in a section that starts on beat 24 the row reads "32.00 (8.00)".
    // Without a track the beat counts as 0.
    const double beat = track ? track->currentBeatWithOffset() : 0.0;
    FormatWithSectionOffset(m_infoValue, m_infoPart, beat, sectionStart > 0.0f, beat - chart->GetBeatAtTime(sectionStart));
    panel->AddText(Strings::TrackEditor_CurrentBeat, m_infoValue);
    const FormatArgument pitch[] = {FormatArgument(frameInfo.basePitch)};
    // Time, beat and speed share one string member in turn, so each AddText has to come before the
    // next value is formatted.
    CompositeFormat::Format("{0:0.00}", pitch, m_infoValue);
    panel->AddText(Strings::TrackEditor_PlaybackSpeed, m_infoValue);
    panel->AddText(Strings::TrackEditor_ClapNotes,
                   (EnableClapNotes ? Strings::UI_Enabled : Strings::UI_Disabled).Translation());

    if (track && track->IsInEditMode()) {
        const PlayState* first = track->playStateFirst();
        const PlayableTrackData* playing = first ? first->trackData() : nullptr;
        // The mark looks at the chart of the first play state and covers both the chart's own
        // changes and its custom files. The button is there in edit mode either way; only the "*"
        // after its label depends on unsaved changes.
        const bool unsaved = playing && (playing->HasUnsavedChanges() || playing->AnyCustomFileIsDirty());
        panel->AddButton(Strings::TrackEditor_Save, [this] { SaveChanges(); }, unsaved ? "*" : "");
    }
    panel->AddButton(Strings::Command_ChangeDifficulty, [this] { ChangeDifficulty(); });
    panel->AddButton(Strings::TrackEditor_HelpSymbol, [this] { ShowEditorHelp(); });
    panel->EndPlacingText();
}

// Outside track data mode no row is placed between the two calls, which empties the legend instead
// of leaving the old shortcuts up. Otherwise the whole table is placed in its own order.
void TrackEditorGUI::UpdateLengendPanel() {
    TrackEditorLegendPanel* panel = LegendPanel();
    if (!panel) return;
    panel->StartPlacingText();
    if (IsTrackDataMode())
        for (const LegendRow& row : kLegendRows) panel->AddText(*row.heading, row.keys);
    panel->EndPlacingText();
}

void TrackEditorGUI::ShowEditorHelp() {
    // Without the player services the button does nothing.
    if (PlayerServiceManager* services = PlayerServiceManager::Instance())
        services->OpenURL(webSiteAddress + "/editor-guide", true);
}

} // namespace vurn
