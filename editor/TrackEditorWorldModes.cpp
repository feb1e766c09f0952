// TrackEditorGUI: the visual (ground looks), clip section and clip info modes.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "chart/TrackData.h"
#include "chart/WorldReferences.h"
#include "core/time/Time.h"
#include "editor/TrackEditorGUI.h"
#include "editor/TrackEditorModeFrame.h"
#include "engine/input/Input.h"
#include "input/InputMapping.h"
#include "play/Track.h"

namespace vurn {

namespace {

using engine::Input;
using engine::KeyCode;
using Command = InputMapping::VurnCommands;
using NamedSetting = FacetedGroundSettingsOverTime::NamedSettingAtTime;

// Ground entries move and stretch by eighths of a tick.
constexpr float kGroundStepTicks = 0.125f;
// A new entry starts (and blends in) a quarter tick before the cursor.
constexpr float kInsertLeadTicks = 0.25f;
constexpr float kSameTime = 0.01f;
constexpr float kFadeStep = 0.1f;

int GroundSign(float value) { return (value > 0.0f) - (value < 0.0f); }
// Orders by start time alone; with the stable sort, entries of equal start keep their relative
// order.
const auto kGroundStartOrder = [](const NamedSetting& a, const NamedSetting& b) {
    return GroundSign(a.time - b.time) < 0;
};

bool CommandPressed(Command command) { return InputMapping::GetKeyDown(command); }

// +1 for `more` alone, -1 for `less` alone, 0 for both or neither.
int PressedDirection(Command more, Command less) {
    const bool up = CommandPressed(more);
    const bool down = CommandPressed(less);
    return up == down ? 0 : (up ? 1 : -1);
}

// Returns null if the chart, its reference or the loaded asset is absent; the caller then leaves
// the chart unedited.
FacetedGroundSettingsCollection* LoadedCollection(const TrackData* chart) {
    return chart && chart->groundSettingsToUse ? chart->groundSettingsToUse->assetWithoutLoading() : nullptr;
}

// The last entry starting by r (within 0.01 s), else the first.
std::size_t CurrentGroundEntry(const std::vector<NamedSetting>& entries, float r) {
    std::size_t current = 0;
    // There is no early exit, so the last match wins. With starts 0, 5 and 10 and r = 4.995, the
    // test 5 - 0.01 <= 4.995 holds and entry 1 is chosen. An empty list gives 0, which is not a
    // valid index, so callers must check the size.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].time - kSameTime <= r) current = i;
    return current;
}

} // namespace

// ---- Ground looks ----

void TrackEditorGUI::HandleVisualEditorInput() {
    MoveCursor(false);
    TrackEditorModeFrame f;
    if (!Track::IsEditing() || !TrackEditorModeFrame::Read(*this, f) || !f.sectionChart) return;
    int direction = Input::GetKeyDown(KeyCode::RightArrow) ? 1 : (Input::GetKeyDown(KeyCode::LeftArrow) ? -1 : 0);
    int transitionSteps = 0;
    // With the size modifier, the left and right arrows change the transition length instead of
    // the look. Zeroing direction keeps one press from doing both.
    if (IsSizeModifierKeyDown()) {
        transitionSteps = direction * (IsMultipleSelectModifierKeyDown() ? 8 : 1);
        direction = 0;
    }
    const bool deleting = Input::GetKeyDown(KeyCode::Delete);
    int timeSteps = 0;
    if (IsMovementModifierKeyDown()) {
        timeSteps = Input::GetKeyDown(KeyCode::UpArrow) ? 1 : (Input::GetKeyDown(KeyCode::DownArrow) ? -1 : 0);
        // Adding the size modifier makes the step eight eighths, one whole tick.
        timeSteps *= IsSizeModifierKeyDown() ? 8 : 1;
    }
    // Returning here keeps idle frames from reaching the get-or-create call below.
    if (direction == 0 && transitionSteps == 0 && timeSteps == 0 && !deleting) return;
    const FacetedGroundSettingsCollection* collection = LoadedCollection(f.sectionChart);
    FacetedGroundSettingsOverTime* overTime =
        f.chart->GetOrCreateGroundSettingsOverTimeFileIfPossible(f.c, f.sectionIndex);
    if (!collection || !overTime) return;

    std::vector<NamedSetting>& entries = overTime->settingsOverTime;
    std::size_t current = 0;
    // With fewer than two entries the list is brought to exactly one, so entry 0 exists for every
    // branch below.
    if (entries.size() < 2) entries.resize(1);  // the default look, which no edit records
    else current = CurrentGroundEntry(entries, f.r);
    // Entry times count from the section start, while GetTimeOffsetByTicks works on chart time. So
    // start is added before each such call and taken off the result.
    const float start = f.sectionStart;
    // The branches go by priority, move, transition, look, delete, and each returns, so one frame
    // makes at most one kind of edit.
    if (timeSteps != 0) {
        // The first entry is the base look: it can be neither moved nor given a transition.
        if (current == 0) return;
        BeginEditingJustObject(overTime);
        const float moved =
            f.chart->GetTimeOffsetByTicks(entries[current].time + start, kGroundStepTicks * timeSteps) - start;
        entries[current].time = moved;
        // A move can carry the entry past a neighbour, and CurrentGroundEntry relies on ascending
        // starts. After the sort, current may point at another entry, so the cursor below follows
        // the moved value instead.
        std::stable_sort(entries.begin(), entries.end(), kGroundStartOrder);
        SetCurrentTrackTime(moved + start, false, false);
        EndEditing();
        return;
    }
    if (transitionSteps != 0) {
        if (current == 0) return;
        NamedSetting& entry = entries[current];
        BeginEditingJustObject(overTime);
        // The end of the blend is moved by ticks and the length derived from it, so the step
        // follows the chart's tempo at that point. Shrinking stops at 0.
        const float end = f.chart->GetTimeOffsetByTicks(entry.time + entry.transitionLength + start,
                                                        kGroundStepTicks * transitionSteps) - start;
        entry.transitionLength = std::max(end - entry.time, 0.0f);
        EndEditing();
        return;
    }
    if (direction != 0) {
        BeginEditingJustObject(overTime);
        // A new entry is made only with the movement modifier and more than 0.01 s from the
        // current start; otherwise the arrows change the look of the current entry.
        if (IsMovementModifierKeyDown() && std::fabs(f.r - entries[current].time) > kSameTime) {
            const NamedSetting& from = entries[current];
            const float leadIn = f.chart->GetTimeOffsetByTicks(f.c, -kInsertLeadTicks) - start;
            // With r = 20, a lead-in at 19.5 and a previous blend ending at 12, the entry starts
            // at 19.5 and blends for 0.5. The max keeps it from starting inside the previous
            // entry's blend.
            NamedSetting inserted{std::max(leadIn, from.time + from.transitionLength), f.r - leadIn, from.name};
            // The insert may reallocate the vector, so the reference taken above must not be used
            // after it.
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(current) + 1, std::move(inserted));
            // Points at the new entry, so the look change below steps it on from the name it took
            // over and leaves the earlier entry as it was.
            ++current;
        }
        entries[current].name = collection->GetNext(entries[current].name, direction);
        EndEditing();
        return;
    }
    // Only a delete gets this far. Index current is valid here because the list holds at least one
    // entry.
    BeginEditingJustObject(overTime);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(current));
    EndEditing();
}

// ---- Clip sections ----

void TrackEditorGUI::HandleClipSectionEditorInput() {
    MoveCursor(false);
    PlayableTrackData* chart = frameInfo.trackData;
    if (!chart) return;
    const float c = frameInfo.currentTimeWithLatency;
    const int startBars = PressedDirection(Command::AddBarToBeginningOfClipSection,
                                           Command::RemoveBarFromBeginningOfClipSection);
    const int endBars = PressedDirection(Command::AddBarToEndOfClipSection, Command::RemoveBarFromEndOfClipSection);
    // Both bar commands of one end cancel out, yet still make an empty step.
    const bool anyBarCommand = CommandPressed(Command::AddBarToBeginningOfClipSection) ||
                               CommandPressed(Command::RemoveBarFromBeginningOfClipSection) ||
                               CommandPressed(Command::AddBarToEndOfClipSection) ||
                               CommandPressed(Command::RemoveBarFromEndOfClipSection);
    if (anyBarCommand) {
        BeginEditing();
        const std::vector<ClipSection>& sections = chart->ClipSections();
        for (std::size_t i = 0; i < sections.size(); ++i) {
            // Both ends are inclusive, so a time on the border of two sections picks the earlier
            // one in the list.
            if (sections[i].StartTrackTimeNoTransition() <= c && c <= sections[i].EndTrackTimeNoTransition()) {
                // The start count is negated because adding a bar at the beginning moves the start
                // back: +1 is passed as -1.
                if (startBars != 0 || endBars != 0)
                    chart->ModifyClipSectionBarRange(static_cast<int>(i), -startBars, endBars);
                // Leaving at once also means the list is not walked any further after it may have
                // changed.
                break;
            }
        }
        EndEditing();
    }
    if (CommandPressed(Command::InsertClipSection)) {
        BeginEditing();
        chart->InsertClipSection(c);
        EndEditing();
    }
    const int startFade =
        PressedDirection(Command::IncreaseBeginningClipSectionFade, Command::DecreaseBeginningClipSectionFade);
    const int endFade = PressedDirection(Command::IncreaseEndClipSectionFade, Command::DecreaseEndClipSectionFade);
    // Opposite presses on one end cancel to 0 here, and if nothing else remains no step is made,
    // unlike with the bar commands above.
    if (startFade != 0 || endFade != 0) {
        BeginEditing();
        chart->ModifyFadeTimesOfSectionAtTime(c, kFadeStep * startFade, kFadeStep * endFade);
        EndEditing();
    }
    // Fade types only step forward, so 1 means change and 0 means leave that end alone.
    const int startType = CommandPressed(Command::ChangeBeginningClipSectionFadeType) ? 1 : 0;
    const int endType = CommandPressed(Command::ChangeEndClipSectionFadeType) ? 1 : 0;
    if (startType != 0 || endType != 0) {
        BeginEditing();
        chart->ModifyFadeTypesOfSectionAtTime(c, startType, endType);
        EndEditing();
    }
}

// ---- Clip info ----

void TrackEditorGUI::HandleClipInfoEditorInput() {
    MoveCursor(false);
    if (CommandPressed(Command::TapBPM)) bpmTapper.Tap(Time::unscaledTime());
    // Handled after the tap, so if both commands come in one frame the tapper ends up cleared.
    if (CommandPressed(Command::StartTappingBPM)) bpmTapper.Clear();
}

} // namespace vurn
