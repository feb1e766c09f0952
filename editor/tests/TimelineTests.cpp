// Tests of the editor's timelines: grid lines and bar numbers, notes, bands by mode, and the pointer on both strips.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/ClipInfo.h"
#include "chart/FeverTimeData.h"
#include "chart/SplinePathData.h"
#include "editor/DetailedTimelineTextBar.h"
#include "editor/DetailedTimelineUI.h"
#include "editor/tests/EditorModeStatesSupport.h"
#include "editor/tests/NoteEditorTestSupport.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {
namespace {

using chart_testing::MakeNote;

// The rectangle of one drawn quad, in the same units as the strip's frameInfo.
struct TimelineQuad {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    engine::Color32 color;
    float width() const { return right - left; }
};

// Reads four vertices per quad, the first as the lower left corner and the third as the upper
// right. The colour is the first vertex's alone, and a trailing group of fewer than four is
// ignored.
std::vector<TimelineQuad> QuadsOf(const CodeControlledMaskableGraphic& graphic) {
    std::vector<TimelineQuad> quads;
    for (std::size_t i = 0; i + 3 < graphic.verts.size(); i += 4)
        quads.push_back({graphic.verts[i].position.x, graphic.verts[i + 2].position.x, graphic.verts[i].position.y,
                         graphic.verts[i + 2].position.y, graphic.verts[i].color});
    return quads;
}

// A drum hit held until its extension.
std::vector<Note> DrumHold(float time, float end) {
    return {MakeNote(time, Note::HitCode), MakeNote(end, Note::HitExtendCode)};
}

// Both strips (1024 × 90 units, one unit a pixel) and the label bar under the
// editor's object; the screen is 640 pixels wide. The window is the cursor ± 4 s.
class Timelines : public testing::NoteEditorTest {
protected:
    static constexpr float kWidth = 1024.0f;
    static constexpr float kHeight = 90.0f;

    void SetUp() override {
        NoteEditorTest::SetUp();
        // Installed before the strips are made; TearDown removes the states only after the scene
        // is gone.
        states.Install(&Step);
        detailed = MakeStrip<DetailedTimelineUI>("Detailed Timeline");
        // Keeps the waveform out of the tests, which look at the strip's quads.
        detailed->drawSpectrum = false;
        // Built from the inside out: the text exists before the label's component is added, and
        // the label before the bar's, so each component finds its children in place.
        engine::RectTransform* bar = MakeRect("Label Bar", editor->transform());
        engine::RectTransform* label = MakeRect("Label", bar);
        MakeRect("Text", label)->gameObject()->AddComponent<engine::RichTextUI>();
        label->gameObject()->AddComponent<DetailedTimelineText>();
        labels = bar->gameObject()->AddComponent<DetailedTimelineTextBar>();
        detailed->detailedTimelineTextBar = labels;
        full = MakeStrip<FullTimelineUI>("Full Timeline");
    }
    void TearDown() override {
        NoteEditorTest::TearDown();
        states.Remove();
    }
    template <class Strip>
    Strip* MakeStrip(const std::string& name) {
        engine::RectTransform* rect = MakeRect(name, editor->transform());
        // Both anchors in one point make the size delta the strip's full size, whatever the size
        // of the parent.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({kWidth, kHeight});
        return rect->gameObject()->AddComponent<Strip>();
    }
    // Quads and labels are as old as the last call, so a test renders again after changing the
    // mode, zoom, selection or line cap and before reading them.
    void Render(float cursor) {
        At(cursor);
        editor->UpdateRendering();
    }
    float Left() const { return detailed->frameInfo.position.x; }
    float Bottom() const { return detailed->frameInfo.position.y; }
    // The full-height lines no wider than two pixels: the grid.
    std::vector<TimelineQuad> GridLines() const {
        // The width limit admits thin lines and the 2-unit bar lines. The height test leaves out
        // note lines, and also the playhead, which starts at the top but reaches below the strip.
        std::vector<TimelineQuad> lines;
        for (const TimelineQuad& q : QuadsOf(*detailed))
            if (q.width() <= 2.01f && std::fabs(q.bottom - Bottom()) < 0.01f &&
                std::fabs(q.top - (Bottom() + kHeight)) < 0.01f)
                lines.push_back(q);
        return lines;
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> texts;
        for (const auto& text : labels->usedText) texts.push_back(text->text()->text());
        return texts;
    }
    // The note lines centred on that time's place (the grid's full-height lines left out).
    std::vector<TimelineQuad> QuadsAt(float time) const {
        // The limit of 9 units lets the 8-unit mark of an invalid note through and keeps wide
        // bands out. The playhead is not full height either and would be taken for a note at the
        // cursor's time, so tests place their notes away from the cursor.
        std::vector<TimelineQuad> at;
        for (const TimelineQuad& q : QuadsOf(*detailed))
            if (std::fabs((q.left + q.right) / 2.0f - detailed->X(time)) < 0.01f && q.width() < 9.0f &&
                std::fabs(q.top - q.bottom - kHeight) > 0.01f)
                at.push_back(q);
        return at;
    }

    testing::EditorModeStates states;
    DetailedTimelineUI* detailed = nullptr;
    DetailedTimelineTextBar* labels = nullptr;
    FullTimelineUI* full = nullptr;
};

TEST_F(Timelines, TheGridHasEightLinesABeatWithNumberedBarLinesUpToItsCap) {
    Edit({});
    Render(10.0f);
    // 6 .. 14 s: 16 beats of eight lines, and the line at the end.
    const std::vector<TimelineQuad> lines = GridLines();
    // A beat lasts 0.5 s here: 16 × 8 + 1 = 129.
    ASSERT_EQ(lines.size(), 129u);
    int barLines = 0;
    for (const TimelineQuad& line : lines) barLines += std::fabs(line.width() - 2.0f) < 0.01f ? 1 : 0;
    // Bars of 2 s start at 6, 8, 10, 12 and 14 s, both edges of the window included. The first
    // carries the label 3, so bars count from 0.
    EXPECT_EQ(barLines, 5);
    // Eight lines after the left edge is one beat later, 6 + 0.5 s.
    EXPECT_NEAR(lines[8].left + lines[8].width() / 2.0f, detailed->X(6.5f), 0.01f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"3", "4", "5", "6", "7"}));

    // Zoomed out this far, the window has more lines than the cap allows, and drawing stops at
    // 512.
    editor->GUIEditorZoom = 64.0f;
    Render(60.0f);
    EXPECT_EQ(GridLines().size(), 512u);
    // Without lines there are no bar numbers either.
    detailed->maxLinesToDraw = 0;
    Render(10.0f);
    EXPECT_TRUE(GridLines().empty());
    EXPECT_TRUE(Labels().empty());
}

TEST_F(Timelines, NotesBeforeTheWindowShowOnlyAsHoldsThatLastIntoIt) {
    struct Case {
        const char* name;
        std::vector<Note> before;
        bool drawn;
    };
    const Case cases[] = {
        {"lasting into the window", DrumHold(1.0f, 7.0f), true},
        {"ended before it", DrumHold(1.0f, 4.0f), false},
        {"a plain note", {MakeNote(1.0f)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Note> notes = c.before;
        // Present in every case, to show that passing over the earlier notes does not lose those
        // inside the window.
        notes.push_back(MakeNote(9.0f));
        Edit(notes);
        Render(10.0f);
        bool drawn = false;
        // The hold's line is 2 wide and centred on its time, so its left edge is one unit before
        // X(1), outside the window that starts at 6 s. It is looked for there because the hold
        // keeps its true start instead of being cut at the window's edge.
        for (const TimelineQuad& q : QuadsOf(*detailed))
            drawn = drawn || (std::fabs(q.left - (detailed->X(1.0f) - 1.0f)) < 0.01f && q.color.a == 255);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_FALSE(QuadsAt(9.0f).empty());
    }
}

TEST_F(Timelines, ASelectedNoteIsWiderAndLighterAnInvalidOneMarkedAndNotesDimOutsideTheNoteModes) {
    Edit({MakeNote(9.0f), MakeNote(11.0f), MakeNote(12.0f, Note::HitExtendCode)});
    // Makes sure the third note really is invalid before its mark is looked for.
    ASSERT_TRUE(chart().IsNoteInvalid(2));
    Select({1});
    Render(10.0f);
    // `at` throws when no line was drawn, which fails the test instead of reading past the end.
    const TimelineQuad plain = QuadsAt(9.0f).at(0);
    const TimelineQuad selected = QuadsAt(11.0f).at(0);
    EXPECT_NEAR(plain.width(), 2.0f, 0.01f);
    EXPECT_NEAR(selected.width(), 4.0f, 0.01f);
    // The channels are compared as a sum, and equality is allowed.
    EXPECT_GE(selected.color.r + selected.color.g + selected.color.b, plain.color.r + plain.color.g + plain.color.b);
    EXPECT_EQ(plain.color.a, 255);
    // The extension without a hit is invalid: a red dash 8 wide across its line's centre.
    bool marked = false;
    for (const TimelineQuad& q : QuadsAt(12.0f))
        marked = marked || (std::fabs(q.width() - 8.0f) < 0.01f && q.color.r == 255 && q.color.g == 0 &&
                            std::fabs(q.top - q.bottom - 1.0f) < 0.01f);
    EXPECT_TRUE(marked);
    for (EditorMode mode : {EditorMode::TrackTurnEditor, EditorMode::VisualEditor, EditorMode::FeverTimeEditor}) {
        states.Enter(mode);
        Render(10.0f);
        // One fifth of full alpha: 0.2 × 255 = 51, with 1 to spare for rounding.
        EXPECT_NEAR(QuadsAt(9.0f).at(0).color.a, 51, 1) << static_cast<int>(mode);
    }
}

TEST_F(Timelines, CheckpointBandsStackFromTheTopAndClipSectionsShowInTheirModeAlternating) {
    TrackData* first = MakeChart({MakeNote(1.0f)}, {chart_testing::Entry(0, 5)});
    TrackData* second = MakeChart({MakeNote(1.0f)}, {chart_testing::Entry(0, 5)});
    SetSegments({first, second});
    // The chart is built from the two segments by hand. The play state is replaced along with the
    // handle so that both refer to the new chart, and the frame info is refreshed before anything
    // is read from it.
    playHandle = std::make_shared<testing::FakePlayHandle>();
    playHandle->chart = Build();
    playHandle->LoadIfNeeded();
    track->SetPlayHandle(playHandle);
    track->playStates.clear();
    track->playStates.push_back(std::make_unique<PlayState>(playHandle));
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::EditingTrack};
    editor->UpdateFrameInfo();
    const std::vector<CheckpointSection>& checkpoints = chart().CheckpointSections();
    ASSERT_GE(checkpoints.size(), 2u);
    // Widens the window around the second checkpoint's start so that the bands of both sections
    // are drawn.
    editor->GUIEditorZoom = 32.0f;
    Render(checkpoints[1].startTime);
    // Finds a band by both its edges; without a match it returns a quad of zeros.
    const auto bandFor = [&](const CheckpointSection& section) {
        for (const TimelineQuad& q : QuadsOf(*detailed))
            if (std::fabs(q.left - detailed->X(section.startTime)) < 0.01f &&
                std::fabs(q.right - detailed->X(section.playableNotesEndTime)) < 0.01f)
                return q;
        return TimelineQuad{};
    };
    // Each band takes a third of the 90 units: the first has its bottom 60 above the strip's, the
    // second 30.
    EXPECT_NEAR(bandFor(checkpoints[0]).bottom, Bottom() + kHeight * 2.0f / 3.0f, 0.01f);
    EXPECT_NEAR(bandFor(checkpoints[1]).bottom, Bottom() + kHeight / 3.0f, 0.01f);

    // Collects colours in the order of the sections, so an index below is a section's index. The
    // alpha, 0.3 × 255 or about 77, tells these bands from others that share their edges.
    const auto clipBands = [&] {
        std::vector<engine::Color32> colors;
        for (const ClipSection& section : chart().ClipSections())
            for (const TimelineQuad& q : QuadsOf(*detailed))
                if (std::fabs(q.left - detailed->X(section.startTrackTime)) < 0.01f &&
                    std::fabs(q.right - detailed->X(section.endTrackTime)) < 0.01f && std::abs(q.color.a - 77) <= 1)
                    colors.push_back(q.color);
        return colors;
    };
    // The same window without the clip section mode shows none of them.
    EXPECT_TRUE(clipBands().empty());
    states.Enter(EditorMode::ClipSectionEditor);
    Render(checkpoints[1].startTime);
    // Two songs and the silences after them, magenta and green in turn.
    const std::vector<engine::Color32> colors = clipBands();
    // One band for each section, none missing and none drawn twice.
    ASSERT_EQ(colors.size(), chart().ClipSections().size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(colors[i].r, i % 2 == 0 ? 255 : 0);
        EXPECT_EQ(colors[i].g, i % 2 == 0 ? 0 : 255);
    }
}

TEST_F(Timelines, TurnsShowBelowTheStripAndFeverSettingsInTheirRowsInTheirModes) {
    SplinePathData path;
    // Turns at 8 .. 10 s and -1 .. 1 s, counted from the start of their section.
    path.trackTurns = {{{0, 0, 90}, 8.0f, 2.0f}, {{0, 0, 90}, -1.0f, 2.0f}};
    FeverTimeData fever;
    // Burst lasts from 9 to 9.3 s and Spark from 11 to 12 s.
    fever.feverTimeSettings = {{FeverTimeEffectType::Burst, 9.0f, 0.3f}, {FeverTimeEffectType::Spark, 11.0f, 1.0f}};
    record = MakeChart({});
    SetSegments({record});
    // Attached before Build(), which makes the chart from the loaded segments.
    loaded.segments[0].splinePath = &path;
    loaded.segments[0].feverTimeData = &fever;
    playHandle = std::make_shared<testing::FakePlayHandle>();
    playHandle->chart = Build();
    playHandle->LoadIfNeeded();
    track->SetPlayHandle(playHandle);
    track->playStates.clear();
    track->playStates.push_back(std::make_unique<PlayState>(playHandle));
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::EditingTrack};
    editor->UpdateFrameInfo();
    const float start = chart().TrackDataSections().at(0).startTime;
    // Takes times relative to the section and adds its start, since X() expects times of the whole
    // track.
    const auto bandsFrom = [&](float from, float until) {
        std::vector<TimelineQuad> found;
        for (const TimelineQuad& q : QuadsOf(*detailed))
            if (std::fabs(q.left - detailed->X(start + from)) < 0.01f &&
                std::fabs(q.right - detailed->X(start + until)) < 0.01f)
                found.push_back(q);
        return found;
    };
    Render(10.0f);
    const float y = Bottom();
    const float h = kHeight;
    // Below the strip outside the turn mode; the turn starting before its section is left out.
    ASSERT_EQ(bandsFrom(8.0f, 10.0f).size(), 1u);
    // The band hangs 0.15 × 90 = 13.5 units below the strip and ends at its lower edge.
    EXPECT_NEAR(bandsFrom(8.0f, 10.0f)[0].bottom, y - 0.15f * h, 0.01f);
    EXPECT_NEAR(bandsFrom(8.0f, 10.0f)[0].top, y, 0.01f);
    EXPECT_TRUE(bandsFrom(-1.0f, 1.0f).empty());
    // Fever settings stay hidden until their own mode is entered.
    EXPECT_TRUE(bandsFrom(9.0f, 9.3f).empty());
    states.Enter(EditorMode::TrackTurnEditor);
    Render(10.0f);
    // In the turn mode the band reaches up to the middle of the strip.
    EXPECT_NEAR(bandsFrom(8.0f, 10.0f).at(0).top, y + 0.5f * h, 0.01f);
    states.Enter(EditorMode::FeverTimeEditor);
    Render(10.0f);
    const TimelineQuad burst = bandsFrom(9.0f, 9.3f).at(0);
    // Rows are fractions of the height: Burst spans 74.7 to 87.3 of the 90 units, and Spark's row
    // begins 18 units lower.
    EXPECT_NEAR(burst.bottom, y + 0.83f * h, 0.01f);
    EXPECT_NEAR(burst.top, y + 0.97f * h, 0.01f);
    const TimelineQuad spark = bandsFrom(11.0f, 12.0f).at(0);
    EXPECT_NEAR(spark.bottom, y + 0.63f * h, 0.01f);
    EXPECT_EQ(spark.color.g, 255);
}

TEST_F(Timelines, InTheClipInfoModeTheDetailedStripShowsOnlyItsPlayhead) {
    // A note within the window, so that a single quad below shows notes are left out as well as
    // the grid.
    Edit({MakeNote(9.0f)});
    states.Enter(EditorMode::ClipInfoEditor);
    Render(10.0f);
    const std::vector<TimelineQuad> quads = QuadsOf(*detailed);
    ASSERT_EQ(quads.size(), 1u);
    // The cursor is at the middle of its window, and so is the playhead's left edge.
    EXPECT_NEAR(quads[0].left, Left() + kWidth / 2.0f, 0.01f);
    EXPECT_NEAR(quads[0].top, Bottom() + kHeight, 0.01f);
    // The playhead is 99 units long from the strip's top, so 9 of them stick out below.
    EXPECT_NEAR(quads[0].bottom, Bottom() + kHeight - kHeight * 1.1f, 0.01f);
    EXPECT_TRUE(Labels().empty());
    EXPECT_TRUE(QuadsOf(*full).empty());
}

TEST_F(Timelines, DraggingTheDetailedStripMovesTheCursorAgainstThePointer) {
    Edit({});
    Render(10.0f);
    engine::PointerEventData drag(nullptr);
    drag.delta = {64.0f, 0.0f};
    detailed->OnDrag(drag);
    // 64 px of a 640 px screen over an 8 s window.
    EXPECT_NEAR(editor->frameInfo.currentTimeNoLatency, 10.0 - 0.8, 1e-4);
}

TEST_F(Timelines, AClickOnTheFullStripJumpsToTheNearestCuePointAndADragJumpsAlongWithoutOne) {
    // Set before Edit(), so that the chart is built with these cue points.
    clip.cuePoints = {{"verse", 12.0f}, {"chorus", 28.0f}, {"bridge", 44.0f}};
    Edit({});
    PlayableTrackData& song = chart();
    const float end = song.SoundEndTime();
    ASSERT_GT(end, 0.0f);
    Render(1.0f);
    const std::vector<CuePoint>& cues = song.EditorTrackCuePoints();
    ASSERT_GE(cues.size(), 2u);
    // The one whose half-way mark to the next is not passed.
    int closest = 0;
    // The full strip runs from -0.1 to 1.1 of the sound's end, so the middle of the screen stands
    // for -0.1 + 1.2 × 0.5 = 0.5 of it.
    for (std::size_t i = 0; i + 1 < cues.size(); ++i)
        if ((cues[i].time + cues[i + 1].time) / 2.0f <= 0.5f * end) closest = static_cast<int>(i) + 1;
    // A closest cue of 0 could not be told from an index that never changed.
    ASSERT_GT(closest, 0);

    engine::PointerEventData pointer(nullptr);
    pointer.position = {320.0f, 10.0f};
    // Press and release without OnDrag in between make a click, which snaps to a cue point.
    full->OnPointerDown(pointer);
    full->OnPointerUp(pointer);
    EXPECT_EQ(song.CurrentTrackCuePointIndex(), closest);
    EXPECT_NEAR(editor->frameInfo.currentTimeNoLatency, song.CurrentTrackCuePointTime(), 1e-4);

    // Put back to the first cue, so the drag does not start from the click's result.
    song.CurrentTrackCuePointIndex(0);
    full->OnPointerDown(pointer);
    pointer.position = {160.0f, 10.0f};
    full->OnDrag(pointer);
    // x = 160 is a quarter of the screen: -0.1 + 1.2 × 0.25 = 0.2 of the end, taken as it is
    // without a cue point.
    EXPECT_NEAR(editor->frameInfo.currentTimeNoLatency, -0.1 * end + 1.2 * end * 0.25, 1e-3);
    // The release after a drag must leave the cursor alone; treated as a click it would jump to a
    // cue.
    full->OnPointerUp(pointer);
    EXPECT_NEAR(editor->frameInfo.currentTimeNoLatency, -0.1 * end + 1.2 * end * 0.25, 1e-3);
    EXPECT_TRUE(full->hasDragged);
}

TEST_F(Timelines, LabelsArePooledWhileTheWindowMoves) {
    Edit({});
    std::size_t most = 0;
    // An 8 s window holds five of the 2 s bar lines when its edges fall on them, as at 10 s, and
    // four otherwise, so labels are given back and taken again on the way.
    for (int frame = 0; frame < 40; ++frame) {
        Render(10.0f + 0.37f * frame);
        most = std::max(most, labels->usedText.size());
    }
    // Used and spare labels together never exceed the most needed at one time, so a label is made
    // only when no spare is left.
    EXPECT_EQ(labels->usedText.size() + labels->unusedText.size(), most);
    // The bar's children are counted too, which would reveal labels created but kept in neither
    // list.
    EXPECT_EQ(labels->transform()->childCount(), static_cast<int>(most));
    detailed->ToggleSpectrum();
    EXPECT_TRUE(detailed->drawSpectrum);
}

} // namespace
} // namespace vurn
