// Tests of charts: clip entries and bars, fades, notes, and custom charts across loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "chart/TrackData.h"
#include "chart/TrackDataAssetReference.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/Json.h"
#include "framework/tests/bundles/BundleFixture.h"
#include "engine/testing/Results.h"

namespace vurn {
namespace {

using engine::testing::Take;

using ClipData = TrackData::ClipData;

// A custom track bundle file in memory: its objects by name, and what was asked of it.
class MemoryFile : public IMultiAssetSaveFile {
public:
    void MarkDirty() override { ++dirtyCount; }
    // Counts forced writes alone and reports success without touching a disk. The chart tests read
    // forcedWrites as the number of times a load mended a custom chart's entries and saved them,
    // so a count that stays at 0 shows that nothing was rewritten.
    bool WriteToDiskIfDirty(bool force) override {
        if (force) ++forcedWrites;
        return true;
    }
    std::string FileNameNoExtension() const override { return "memory"; }
    // Finds an object by name alone and ignores the requested type, so a clip and a chart put in
    // the same file need different names. An unknown name gives null.
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        auto found = objects.find(std::string(name));
        return found == objects.end() ? nullptr : found->second;
    }
    // Raw pointers that own nothing. The fixture's clip and, in one test, a chart held by a
    // unique_ptr are entered here, so an object has to outlive every lookup of its name.
    std::map<std::string, engine::Object*> objects;
    int dirtyCount = 0;
    int forcedWrites = 0;
};

// The casts narrow to the stored widths. The column is signed, so a value such as -2 in the JSON
// test keeps its sign; the type is unsigned.
Note MakeNote(float time, int type = Note::NormalNoteCode, int column = 0) {
    Note note;
    note.time = time;
    note.type = static_cast<std::uint8_t>(type);
    note.column = static_cast<std::int8_t>(column);
    return note;
}

ClipData Entry(int startBar, int endBar) {
    ClipData entry;
    entry.startBar = startBar;
    entry.endBar = endBar;
    return entry;
}

// 120 BPM in 4/4 from 0.5 s: bar b starts at 0.5 + 2b s. 74 s of audio spans bars -1..37.
class TrackDataTest : public fwtest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // A beat at 120 BPM lasts 0.5 s and a 4/4 bar 2 s. The audio starts 0.5 s before bar 0, a
        // quarter bar early, and ends at (74 - 0.5) / 2 = 36.75 bars. Rounded outward to whole
        // bars, that gives the range -1 to 37 which the tests below count on.
        clip.bpmMarkers = {ClipInfo::BPMMarker{0.5f, 0.5f, ClipInfo::BPMMarkerType::Fixed}};
        clip.timeSignatureMarkers = {ClipInfo::TimeSignatureMarker{0, 4, 4}};
        clip.clipAssetReference = std::make_shared<AudioClipAssetReference>();
        // The length is filled in by hand, so no audio has to be loaded before bar ranges can be
        // judged. One test resets it to stand for audio whose length is not yet known.
        clip.clipAssetReference->loadedClipLength = 74.0f;
        file->objects["clip"] = &clip;
    }

    // A chart whose one clip comes from the memory file; custom when asked.
    std::unique_ptr<TrackData> MakeChart(std::vector<ClipData> entries, bool custom) {
        auto chart = std::make_unique<TrackData>("chart");
        auto reference = std::make_shared<ClipInfoAssetReference>("CUSTOM", "clip");
        // The reference reads from the memory file whether or not the chart is custom, so built-in
        // charts find the same clip. What makes a chart custom is the file handed to OnFirstLoaded
        // below.
        reference->SetCustomFile(file);
        chart->clipInfoAssetReferences.push_back(reference);
        chart->clipData = std::move(entries);
        chart->OnFirstLoaded(custom ? file : nullptr);
        return chart;
    }

    // Reads the authored entries in clipData and not the sections built from them. The tests can
    // thus tell an entry that was rewritten from one whose playback alone was bounded.
    static std::vector<std::pair<int, int>> Bars(const TrackData& chart) {
        std::vector<std::pair<int, int>> bars;
        for (const ClipData& entry : chart.clipData) bars.emplace_back(entry.startBar, entry.endBar);
        return bars;
    }

    ClipInfo clip{"clip"};
    std::shared_ptr<MemoryFile> file = std::make_shared<MemoryFile>();
};

TEST_F(TrackDataTest, ACustomChartKeepsItsEditedEntriesAcrossLoads) {
    ASSERT_EQ(clip.FirstBarInClip(), -1);
    ASSERT_EQ(clip.LastBarInClip(), 37);
    auto chart = MakeChart({Entry(2, 10)}, true);
    chart->LoadAllNeededData();
    ASSERT_TRUE(chart->IsAllDataLoaded());
    EXPECT_FALSE(chart->HasError());
    EXPECT_EQ(Bars(*chart), (std::vector<std::pair<int, int>>{{2, 10}}));
    EXPECT_EQ(file->forcedWrites, 0);
    // Bar 2 starts at 0.5 + 2 * 2 = 4.5 s of the clip and bar 10 at 0.5 + 2 * 10 = 20.5 s, so the
    // eight bars last 16 s.
    const ClipSection& section = chart->ClipSections()->front();
    EXPECT_FLOAT_EQ(section.startClipTime, 4.5f);
    EXPECT_FLOAT_EQ(section.endClipTime, 20.5f);
    EXPECT_FLOAT_EQ(chart->DurationOfTrack(), 16.0f);
    EXPECT_EQ(chart->LowestBPM(), 120);
    EXPECT_EQ(chart->HighestBPM(), 120);

    // A repeated bar splits the entry; the parts stay and nothing plays twice.
    EXPECT_FLOAT_EQ(chart->InsertClipSection(0, 5), 2.0f);
    // The entry 2 to 10 is cut at bar 5, and a one-bar repeat, 5 to 6, goes between the halves.
    // That makes 3 + 1 + 5 = 9 bars, hence the end track bar of 9 and the 18 s; the insertion
    // itself returned the 2 s it added.
    const std::vector<std::pair<int, int>> split = {{2, 5}, {5, 6}, {5, 10}};
    // Mending happens during a load, so the split entries go through two full loads. A load that
    // widened or merged the parts would show in the first pass, and one that built on its own
    // result would show in the second.
    for (int load = 0; load < 2; ++load) {
        chart->ResetLoadedData();
        chart->LoadAllNeededData();
        ASSERT_TRUE(chart->IsAllDataLoaded());
        EXPECT_EQ(Bars(*chart), split);
        EXPECT_EQ(chart->ClipSections()->back().endTrackBar, 9);
        EXPECT_FLOAT_EQ(chart->DurationOfTrack(), 18.0f);
    }
    EXPECT_EQ(file->forcedWrites, 0);

    // Until the audio's length is known no bar range can be judged, so nothing is built.
    clip.clipAssetReference->loadedClipLength.reset();
    // The sections built in the loop have to be dropped first. Otherwise the chart would still
    // count as loaded from the earlier pass, and the unknown length would not be put to the test.
    chart->ResetLoadedData();
    chart->LoadAllNeededData();
    EXPECT_FALSE(chart->IsAllDataLoaded());
}

TEST_F(TrackDataTest, OnlyBarsTheClipDoesNotHaveAreMendedAndWrittenAtOnce) {
    // A lone entry that reaches past both ends of the clip is pulled in to the clip's own range:
    // -5 becomes -1 and 50 becomes 37.
    auto alone = MakeChart({Entry(-5, 50)}, true);
    alone->LoadAllNeededData();
    EXPECT_FALSE(alone->IsAllDataLoaded());  // written first, built on the next call
    EXPECT_EQ(Bars(*alone), (std::vector<std::pair<int, int>>{{-1, 37}}));
    EXPECT_EQ(file->forcedWrites, 1);
    alone->LoadAllNeededData();
    EXPECT_TRUE(alone->IsAllDataLoaded());

    // With split parts beside it an entry is only narrowed: the whole clip and its parts never both play.
    auto split = MakeChart({Entry(-5, 5), Entry(5, 6), Entry(5, 60)}, true);
    split->LoadAllNeededData();
    // The first call mends the entries and writes the file, and the second one builds the
    // sections. A single call would leave the chart unloaded, as the first case shows.
    split->LoadAllNeededData();
    ASSERT_TRUE(split->IsAllDataLoaded());
    EXPECT_EQ(Bars(*split), (std::vector<std::pair<int, int>>{{-1, 5}, {5, 6}, {5, 60}}));

    // A chart without clip data gets one entry over its first clip.
    auto empty = MakeChart({}, true);
    empty->LoadAllNeededData();
    EXPECT_EQ(Bars(*empty), (std::vector<std::pair<int, int>>{{-1, 37}}));
    // All custom charts of this test share the fixture's file, so the count adds up: one forced
    // write for each of the three charts mended so far.
    EXPECT_EQ(file->forcedWrites, 3);

    // A built-in chart's entries are never rewritten.
    auto builtIn = MakeChart({Entry(-5, 50)}, false);
    // One call is enough here. With no file to write first, the chart goes straight on to building
    // its sections, while its authored bars stay at -5 to 50.
    builtIn->LoadAllNeededData();
    EXPECT_TRUE(builtIn->IsAllDataLoaded());
    EXPECT_EQ(Bars(*builtIn), (std::vector<std::pair<int, int>>{{-5, 50}}));
}

TEST_F(TrackDataTest, MissingClipsAreAnErrorAndNeverLoad) {
    auto none = std::make_unique<TrackData>("none");
    none->LoadAllNeededData();
    EXPECT_TRUE(none->HasError());
    EXPECT_FALSE(none->IsAllDataLoaded());

    auto wrongIndex = MakeChart({Entry(0, 4)}, false);
    // The chart holds a single clip reference, so index 0 is the one valid value and 3 points past
    // the list. The result matches that of a chart with no references at all: an error is set and
    // the chart does not count as loaded. Code that waits for a chart must therefore watch both
    // flags.
    wrongIndex->clipData[0].clipIndex = 3;
    wrongIndex->LoadAllNeededData();
    EXPECT_TRUE(wrongIndex->HasError());
    EXPECT_FALSE(wrongIndex->IsAllDataLoaded());
}

TEST_F(TrackDataTest, AnEntryPlaysOnlyTheBarsItsClipHas) {
    struct Case {
        const char* what;
        int startBar, endBar;
        int playedStart, playedEnd;
        float duration;
    };
    // Each end is held to the clip's range of -1 to 37. An entry of 0 to 1698 plays 0 to 37, which
    // is 37 bars or 74 s. For 40 to 50 both ends land on 37, which leaves a section of no length
    // and not an empty list, so front() below is still valid.
    const Case cases[] = {
        {"inside the clip", 2, 10, 2, 10, 16.0f},
        {"the whole clip", -1, 37, -1, 37, 76.0f},
        {"1698 bars of a 38-bar clip", 0, 1698, 0, 37, 74.0f},
        {"bars before the audio", -5, 3, -1, 3, 8.0f},
        {"wholly past the audio", 40, 50, 37, 37, 0.0f},
    };
    for (const Case& c : cases) {
        // The charts are built-in ones on purpose. A custom chart would have its entries rewritten
        // on the first load, and there would be no difference left between what is authored and
        // what plays.
        auto chart = MakeChart({Entry(c.startBar, c.endBar)}, false);
        chart->LoadAllNeededData();
        ASSERT_TRUE(chart->IsAllDataLoaded()) << c.what;
        const ClipSection& section = chart->ClipSections()->front();
        EXPECT_EQ(section.startingClipBar, c.playedStart) << c.what;
        EXPECT_EQ(section.endClipBar, c.playedEnd) << c.what;
        // The first section starts at track bar 0, so its end track bar equals the number of bars
        // played, whatever bar of the clip it starts from.
        EXPECT_EQ(section.endTrackBar, c.playedEnd - c.playedStart) << c.what;
        EXPECT_FLOAT_EQ(chart->DurationOfTrack(), c.duration) << c.what;
        // An issue is listed exactly when the played range differs from the authored one, so the
        // first two cases have to stay silent.
        const bool bounded = c.playedStart != c.startBar || c.playedEnd != c.endBar;
        EXPECT_EQ(chart->Issues().size(), bounded ? 1u : 0u) << c.what;
        // The authored entry is the author's: only what plays is bounded.
        EXPECT_EQ(Bars(*chart), (std::vector<std::pair<int, int>>{{c.startBar, c.endBar}})) << c.what;
    }
    // Entry numbers in the message count from 0. The first entry fits the clip and adds no line,
    // so the single issue names entry 1.
    auto chart = MakeChart({Entry(2, 10), Entry(0, 1698)}, false);
    chart->LoadAllNeededData();
    ASSERT_EQ(chart->Issues().size(), 1u);
    EXPECT_EQ(chart->Issues()[0], "clip entry 1 plays bars 0 to 1698 of a clip with bars -1 to 37; it plays bars 0 to 37");
}

TEST_F(TrackDataTest, NotesBeforeTheStartAreListedAsNeverPlayed) {
    auto chart = MakeChart({Entry(0, 8)}, false);
    Note early;
    early.time = -1.5f;
    Note slack;
    // A note 5 ms before the start is let through, while one at -1.5 s is listed. A tiny negative
    // time therefore does not count as lying before the chart.
    slack.time = -0.005f;
    Note first;
    first.time = 0.5f;
    chart->notes = {early, slack, first};
    chart->LoadAllNeededData();
    ASSERT_TRUE(chart->IsAllDataLoaded());
    EXPECT_EQ(chart->Issues(),
              (std::vector<std::string>{"note 0 (Blue Match (0) at -1.5) lies before the start of the chart and is never played"}));
    // Mended notes clear the list with the cache.
    chart->notes.erase(chart->notes.begin());
    // The note was erased directly from the vector, behind the chart's setters, so the cached
    // issues do not know of it. Marking the chart dirty makes the next load work the list out
    // anew.
    chart->SetDirty();
    chart->LoadAllNeededData();
    EXPECT_TRUE(chart->Issues().empty());
}

TEST_F(TrackDataTest, FadesOutsideABorderOverlapTheNeighbour) {
    ClipData first = Entry(0, 4);
    first.transitionOut = ClipTransition::FadeOutsideBorder;
    first.transitionOutValue = 0.5f;
    ClipData second = Entry(4, 8);
    second.transitionIn = ClipTransition::FadeOutsideBorder;
    second.transitionInValue = 0.5f;
    auto chart = MakeChart({first, second}, false);
    chart->LoadAllNeededData();
    ASSERT_TRUE(chart->IsAllDataLoaded());
    // Both entries meet at track time 8.0, the end of bar 4. The first runs 0.5 s past it, to 8.5,
    // and the second starts 0.5 s ahead, at 7.5, so they sound together for a second. Clip times
    // shift by the same amounts: bar 4 lies at 8.5 s in the clip, so the first section ends at 9.0
    // and the second starts at 8.0.
    const std::vector<ClipSection>& sections = *chart->ClipSections();
    EXPECT_FLOAT_EQ(sections[0].endTrackTime, 8.5f);
    EXPECT_FLOAT_EQ(sections[0].EndTrackTimeNoTransition(), 8.0f);
    EXPECT_FLOAT_EQ(sections[0].endClipTime, 9.0f);
    EXPECT_FLOAT_EQ(sections[1].startTrackTime, 7.5f);
    EXPECT_FLOAT_EQ(sections[1].StartTrackTimeNoTransition(), 8.0f);
    EXPECT_FLOAT_EQ(sections[1].startClipTime, 8.0f);
    EXPECT_EQ(sections[1].startingTrackBar, 4);
    // The overlap does not change the length: eight bars are still 16 s. Bar positions stay on the
    // border as well, which is why the second section starts at track bar 4.
    EXPECT_FLOAT_EQ(chart->DurationOfTrack(), 16.0f);

    // The fade-out runs from full at the border to silence at the section's end.
    EXPECT_FLOAT_EQ(sections[0].VolumeAtTrackTime(4.0f), 1.0f);
    // 8.25 is halfway from the border at 8.0 to the end at 8.5, so half the volume is left. The
    // neighbour's fade-in mirrors it: 7.75 is halfway from 7.5 to 8.0.
    EXPECT_FLOAT_EQ(sections[0].VolumeAtTrackTime(8.25f), 0.5f);
    EXPECT_FLOAT_EQ(sections[0].VolumeAtTrackTime(8.5f), 0.0f);
    EXPECT_FLOAT_EQ(sections[1].VolumeAtTrackTime(7.75f), 0.5f);
    // Works on a copy, since the sections belong to the chart's cache and removing the transition
    // there would change what the chart plays.
    ClipSection plain = sections[0];
    plain.RemoveTransitionOut();
    for (float t : {0.0f, 3.3f, 8.0f}) EXPECT_FLOAT_EQ(plain.VolumeAtTrackTime(t), 1.0f) << t;
}

TEST_F(TrackDataTest, BarRangesUseTheCacheOrTrimTheEnds) {
    auto chart = MakeChart({Entry(0, 4), Entry(4, 12), Entry(12, 16)}, false);
    chart->LoadAllNeededData();
    ASSERT_TRUE(chart->IsAllDataLoaded());
    // An end bar of 0 means up to the end of the chart, so 0, 0 asks for everything. The
    // comparison is of the handles and not of their contents: the cached list itself comes back
    // and nothing is copied.
    EXPECT_EQ(chart->GetClipSectionsForBarRange(0, 0), chart->ClipSections());

    // The three entries cover track bars 0 to 4, 4 to 12 and 12 to 16. Starting at 8 drops the
    // first and cuts four bars off the second, whose clip position moves along with it: bar 8 of
    // the clip is at 0.5 + 16 = 16.5 s. The third is passed on unchanged.
    const auto fromEight = chart->GetClipSectionsForBarRange(8, 0);
    ASSERT_EQ(fromEight->size(), 2u);
    EXPECT_EQ((*fromEight)[0].startingTrackBar, 8);
    EXPECT_EQ((*fromEight)[0].startingClipBar, 8);
    EXPECT_FLOAT_EQ((*fromEight)[0].startClipTime, 16.5f);
    EXPECT_FLOAT_EQ((*fromEight)[0].startTrackTime, 16.0f);  // track times stay the whole chart's
    EXPECT_EQ((*fromEight)[1], (*chart->ClipSections())[2]);

    // Both ends fall inside the second entry, so one section is trimmed on both sides. Its end at
    // bar 10 is 20.5 s in the clip but 20.0 s on the track, because the clip's bar 0 starts half a
    // second in.
    const auto middle = chart->GetClipSectionsForBarRange(5, 10);
    ASSERT_EQ(middle->size(), 1u);
    EXPECT_EQ((*middle)[0].startingTrackBar, 5);
    EXPECT_EQ((*middle)[0].endTrackBar, 10);
    EXPECT_EQ((*middle)[0].endClipBar, 10);
    EXPECT_FLOAT_EQ((*middle)[0].endClipTime, 20.5f);
    EXPECT_FLOAT_EQ((*middle)[0].endTrackTime, 20.0f);
}

TEST_F(TrackDataTest, NotesChangeOnlyWhenTheyMoveAMillisecondOrMore) {
    auto chart = MakeChart({Entry(0, 4)}, false);
    int raised = 0;
    // The event is static and shared by all charts, and the handler holds a reference to a local
    // counter. The subscription therefore has to be taken back before this test returns.
    const auto token = TrackData::OnTrackDataChanged.Subscribe([&](TrackData&) { ++raised; });
    ASSERT_TRUE(chart->SetNotes({MakeNote(2.0f), MakeNote(1.0f, Note::HitCode)}).Ok());
    EXPECT_EQ(chart->NoteCount(), 2);
    EXPECT_EQ(chart->GetNote(0).time, 1.0f);  // sorted
    EXPECT_TRUE(std::regex_match(chart->lastEditedOnDate, std::regex(R"(\d{4}_\d{2}_\d{2} \d{4})")))
        << chart->lastEditedOnDate;
    // A marker no real date can equal. If it is still there after a call, the call did not count
    // as an edit.
    chart->lastEditedOnDate = "unchanged";
    raised = 0;

    // The times differ from the stored ones by 0.9 ms and 0.5 ms, both under a millisecond. The
    // old notes are kept as they were, so note 0 still reads exactly 1.0, and neither the date nor
    // the event is touched.
    ASSERT_TRUE(chart->SetNotes({MakeNote(1.0009f, Note::HitCode), MakeNote(1.9995f)}).Ok());
    EXPECT_EQ(chart->lastEditedOnDate, "unchanged");
    EXPECT_EQ(chart->GetNote(0).time, 1.0f);
    EXPECT_EQ(raised, 0);

    // Moving the second note by 10 ms is enough for the whole list to be taken over. The check
    // below asks for at least one event, as the exact number is not part of the rule.
    ASSERT_TRUE(chart->SetNotes({MakeNote(1.0f, Note::HitCode), MakeNote(2.01f)}).Ok());
    EXPECT_NE(chart->lastEditedOnDate, "unchanged");
    EXPECT_EQ(chart->GetNote(1).time, 2.01f);
    EXPECT_GE(raised, 1);

    // Notes that cannot be ordered are refused, and nothing changes.
    const engine::Status refused = chart->SetNotes({MakeNote(std::numeric_limits<float>::quiet_NaN())});
    EXPECT_FALSE(refused.Ok());
    EXPECT_NE(refused.message.find("not a finite number"), std::string::npos) << refused.message;
    EXPECT_FALSE(chart->SetNote(0, MakeNote(std::numeric_limits<float>::infinity())).Ok());
    // So is a note past the hour its per-second tables are held to.
    const engine::Status tooLate = chart->SetNotes({MakeNote(1.0f), MakeNote(3600.5f)});
    // One late note refuses the whole list, even though the note at 1.0 s beside it is valid. The
    // count is still 2 afterwards, so nothing was taken over in part.
    EXPECT_NE(tooLate.message.find("past the 3600 s"), std::string::npos) << tooLate.message;
    EXPECT_EQ(chart->NoteCount(), 2);
    // An index past the end yields a default note with time 0 and not a read outside the list.
    EXPECT_EQ(chart->GetNote(5).time, 0.0f);
    TrackData::OnTrackDataChanged.Unsubscribe(token);
}

TEST_F(TrackDataTest, ClipDataEditsWrapFadesAndJoinParts) {
    auto chart = MakeChart({Entry(0, 4)}, false);
    chart->clipData[0].transitionIn = ClipTransition::FadeInsideBorder;
    // Steps wrap at both ends of the kinds of fade. One up from FadeInsideBorder is None, and one
    // down from None is FadeInsideBorder. The four steps up from None further on go once round the
    // three kinds and one beyond, to FadeOutsideBorder.
    chart->ModifyClipDataFadeTypes(0, 1, -1);
    EXPECT_EQ(chart->clipData[0].transitionIn, ClipTransition::None);
    EXPECT_EQ(chart->clipData[0].transitionOut, ClipTransition::FadeInsideBorder);
    chart->ModifyClipDataFadeTypes(0, 4, 0);
    EXPECT_EQ(chart->clipData[0].transitionIn, ClipTransition::FadeOutsideBorder);
    // The arguments are changes and not new values. Adding 0.25 to 0 gives 0.25, while taking 1.0
    // from 0 is held at 0, since a fade cannot have a negative length.
    chart->ModifyClipDataFadeRanges(0, 0.25f, -1.0f);
    EXPECT_FLOAT_EQ(chart->clipData[0].transitionInValue, 0.25f);
    EXPECT_FLOAT_EQ(chart->clipData[0].transitionOutValue, 0.0f);

    // A repeat at the end bar adds only the one-bar entry.
    EXPECT_FLOAT_EQ(chart->InsertClipSection(0, 4), 2.0f);
    EXPECT_EQ(Bars(*chart), (std::vector<std::pair<int, int>>{{0, 4}, {4, 5}}));
    // Bar 9 lies outside the entry 0 to 4, so nothing is inserted and the added length is 0.
    EXPECT_EQ(chart->InsertClipSection(0, 9), 0.0f);

    // Moves the end of entry 1 from bar 5 back to bar 4, which leaves it empty. The second value
    // returned is that one bar in seconds.
    const auto moved = chart->ChangeClipDataBarRange(1, 0, -1);
    EXPECT_FLOAT_EQ(moved.second, 2.0f);
    chart->clipData.push_back(Entry(4, 8));
    // Taking out the empty entry brings 0 to 4 and 4 to 8 next to each other. They continue one
    // another in the same clip, so they are joined into 0 to 8 and the cut disappears.
    chart->RemoveClipDataIfEmpty(1);
    EXPECT_EQ(Bars(*chart), (std::vector<std::pair<int, int>>{{0, 8}}));
}

TEST_F(TrackDataTest, AReferenceLoadingABuiltChartRebuildsItsSections) {
    auto chart = MakeChart({Entry(0, 4)}, false);
    file->objects["chart"] = chart.get();
    chart->LoadAllNeededData();
    ASSERT_TRUE(chart->IsAllDataLoaded());
    chart->clipData[0].endBar = 6;  // changed behind the cache's back

    TrackDataAssetReference reference("CUSTOM", "chart");
    EXPECT_TRUE(reference.Active());
    reference.Active(false);
    EXPECT_TRUE(reference.Active());  // the flag only counts inside a custom file
    reference.SetCustomFile(file);
    reference.Active(false);
    EXPECT_FALSE(reference.Active());
    // Fetching the asset finds the chart by name in the memory file and has its sections rebuilt.
    // The section that ended at track bar 4 now ends at 6, so the direct edit above is picked up
    // without a call to SetDirty.
    ASSERT_EQ(reference.asset(), chart.get());
    ASSERT_TRUE(chart->IsAllDataLoaded());
    EXPECT_EQ(chart->ClipSections()->front().endTrackBar, 6);
}

TEST_F(TrackDataTest, QueriesOverNotesKindAndName) {
    auto chart = MakeChart({Entry(0, 4)}, false);
    chart->notes = {MakeNote(1.0f, Note::HitCode), MakeNote(2.0f, Note::SectionContinuationCode),
                    MakeNote(3.0f, Note::FreestyleSectionStart), MakeNote(4.0f, Note::ColoredNoteToHit)};
    // A negative index starts the search at the first note. When nothing is found the result is
    // the note count, 4 here, and not -1, so callers have to compare it with NoteCount before
    // using it as an index.
    EXPECT_EQ(chart->GetNextColoredNoteAfterIndex(-5), 3);
    EXPECT_EQ(chart->GetNextColoredNoteAfterIndex(3), 4);
    // This search also stops at the start of a freestyle section: from note 0 it passes over the
    // continuation at 1 and returns 2, where the colored search would go on to 3.
    EXPECT_EQ(chart->GetNextPlayableNoteThatHasColorAfterIndex(0), 2);
    EXPECT_EQ(chart->CalculateMechanicsUsedInSong(),
              TutorialMechanic::Beats | TutorialMechanic::Slides | TutorialMechanic::Taps);

    EXPECT_EQ(chart->trackType(), TrackType::Song);
    // Several flags may be set at once, so their order of precedence matters: tutorial wins over
    // tweak settings, and calibration wins over both.
    chart->isTweakSettings = true;
    chart->isTutorial = true;
    EXPECT_EQ(chart->trackType(), TrackType::Tutorial);
    chart->isCalibration = true;
    EXPECT_EQ(chart->trackType(), TrackType::Calibration);

    EXPECT_EQ(chart->Name(), "chart");
    // A custom chart takes its name from its difficulty type, while the built-in one above answers
    // with its asset name.
    auto custom = MakeChart({}, true);
    custom->difficultyType = TrackData::DifficultyType::Expert;
    EXPECT_EQ(custom->Name(), "Hard");

    FeverTimeSetting fever{FeverTimeEffectType::Spark, 10.0f, 2.0f};
    // The end is set to 4 s, before the start at 10 s. The length does not become -6 but is held
    // at a small positive 0.01.
    fever.EndTime(4.0f);
    EXPECT_FLOAT_EQ(fever.length, 0.01f);
}

TEST_F(TrackDataTest, JsonKeepsMemberOrderAndRoundTrips) {
    auto chart = MakeChart({Entry(0, 4)}, false);
    chart->notes = {MakeNote(1.5f, Note::ColoredNoteToHit, -2)};
    // Five values are set but two are stored. The three 9.0 values must not turn up in the text
    // compared below.
    chart->rewindSections = {RewindSection{3.0f, 5.0f, 9.0f, 9.0f, 9.0f}};
    chart->scoreMedalThresholds = {100, 200, 300};
    chart->tutorialTexts.push_back(TrackData::TutorialText{{"hint"}, NoteColorType::NoteA, "EditorColor", 2.0f});
    FeverTimeData fever;
    chart->_feverTime.Set(&fever);
    chart->lastEditedOnDate = "2026_12_26 1700";

    const std::string text = engine::WriteAssetJson(*chart);
    engine::Json document;
    std::string error;
    ASSERT_TRUE(Take(engine::ParseJson(text), document, error)) << error;
    std::vector<std::string> keys;
    // Walks the members in the order they stand in the document, so the comparison fails if a
    // field is moved, added or dropped, even when its value is right.
    for (auto it = document["data"].begin(); it != document["data"].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "revisionVersion", "compatibilityVersion", "difficultyRating", "previewLoopBars",
                        "goBeatOffsetFromFirstNote", "scoreMedalThresholds", "difficultyType", "initialWheelAngle",
                        "isTutorial", "isCalibration", "isTweakSettings", "tutorialTitleTranslation",
                        "clipInfoAssetReferences", "background", "groundSettingsToUse", "groundSettingsOverTime",
                        "customName", "splinePathData", "_feverTime", "tutorialObjects", "tutorialTexts",
                        "clipData", "notes", "rewindSections", "lastEditedOnDate"}));
    EXPECT_EQ(engine::DumpJson(document["data"]["previewLoopBars"]), R"({"min":4,"max":12})");
    EXPECT_EQ(engine::DumpJson(document["data"]["rewindSections"]), R"([{"startTime":3.0,"endTime":5.0}])");
    EXPECT_EQ(engine::DumpJson(document["data"]["clipData"]),
              R"([{"clipIndex":0,"startBar":0,"endBar":4,"transitionIn":0,"transitionInValue":0.0,)"
              R"("transitionInOffset":0.0,"transitionOut":0,"transitionOutValue":0.0,"transitionOutOffset":0.0}])");
    // A live object's id means nothing to a later run.
    EXPECT_TRUE(document["data"]["_feverTime"].is_null());

    auto read = Take(engine::ReadAssetJson<TrackData>(text), error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->notes, chart->notes);
    EXPECT_EQ(read->difficultyType, TrackData::DifficultyType::Hard);
    EXPECT_EQ(read->FeverTime(), nullptr);
    // Writing the chart that was read gives the same text again. This covers the stored fields
    // which have no check of their own above.
    EXPECT_EQ(engine::WriteAssetJson(*read), text);

    // The bound is inclusive: a note at exactly 3600 s is still read, whereas the edit test
    // refuses one at 3600.5 s.
    document["data"]["notes"][0]["time"] = 3600.0;
    EXPECT_NE(Take(engine::ReadAssetJsonValue(document, *engine::TypeRegistry::Of<TrackData>()), error), nullptr)
        << error;
    // A chart that is refused fails its load: the playable chart's handle reports a chart error.
    document["data"]["notes"][0]["time"] = 1e9;
    EXPECT_EQ(Take(engine::ReadAssetJsonValue(document, *engine::TypeRegistry::Of<TrackData>()), error), nullptr);
    EXPECT_NE(error.find("past the 3600 s a chart may last"), std::string::npos) << error;
    // JSON has no number for this, so it is given as a string. It gets as far as the check on note
    // times and is refused there, as the message shows.
    document["data"]["notes"][0]["time"] = "NaN";
    EXPECT_EQ(Take(engine::ReadAssetJsonValue(document, *engine::TypeRegistry::Of<TrackData>()), error), nullptr);
    EXPECT_NE(error.find("not a finite number"), std::string::npos) << error;
}

// Entries are summed in int track bars; bar numbers no clip can have would overflow them.
TEST_F(TrackDataTest, ClipDataPastTheBarBoundIsRefusedWhenRead) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    const int bound = ClipInfo::MaxBars;
    struct Case {
        std::vector<ClipData> entries;
        bool read;
    };
    // The second case sums to the bound exactly: from -bound to -bound / 2 and from 0 to bound / 2
    // together make bound bars, and that is accepted. In the two cases with the int limits, end
    // minus start would not fit an int, so the check has to hold without that subtraction
    // overflowing.
    const std::vector<Case> cases = {
        {{Entry(0, 34)}, true},
        {{Entry(-bound, -bound / 2), Entry(0, bound / 2)}, true},
        {{Entry(-20, most)}, false},
        {{Entry(least, 4)}, false},
        {{Entry(0, bound + 1)}, false},
        // Each within the bound, together past it.
        {{Entry(0, bound / 2 + 1), Entry(0, bound / 2)}, false},
    };
    for (const Case& c : cases) {
        // The chart is written without being loaded, so its entries reach the text unchanged and
        // the refusal comes from reading alone.
        const std::string text = engine::WriteAssetJson(*MakeChart(c.entries, false));
        std::string error;
        auto read = Take(engine::ReadAssetJson<TrackData>(text), error);
        EXPECT_EQ(read != nullptr, c.read) << text;
        if (!c.read) {
            EXPECT_NE(error.find("bars a chart may hold"), std::string::npos) << error;
        }
    }
}

// The built-in song's charts as authored under assets/, loaded through a bundle.
class BuiltInChartsTest : public fwtest::BundleTest {};

TEST_F(BuiltInChartsTest, EveryDifficultyLoadsAndValidates) {
    // The path is relative, so the test has to run from a folder that sits beside assets.
    const std::filesystem::path folder = std::filesystem::path("..") / "assets" / "common" / "tracks_b";
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = fwtest::ReadFileBytes(entry.path());
    }
    ASSERT_GE(files.size(), 5u);
    AddBundle("common/tracks_b", files);
    Build();
    // The manager is created after Build, when the bundle exists, and as a local it is destroyed
    // before the fixture is torn down.
    std::optional<AssetBundleManager> manager;
    manager.emplace();

    const std::pair<const char*, TrackData::DifficultyType> difficulties[] = {
        {"Built In Song Easy", TrackData::DifficultyType::Easy},
        {"Built In Song Normal", TrackData::DifficultyType::Normal},
        {"Built In Song Hard", TrackData::DifficultyType::Hard},
        {"Built In Song Expert", TrackData::DifficultyType::Expert},
    };
    int previousCount = 0;
    for (const auto& [name, difficulty] : difficulties) {
        SCOPED_TRACE(name);
        TrackDataAssetReference reference("common/tracks_b", name);
        ASSERT_TRUE(FramesUntil([&] { return reference.isDoneLoading(); }));
        TrackData* chart = reference.asset();
        ASSERT_NE(chart, nullptr) << reference.ToString();
        // The load is asked for again each frame, because the clip arrives some frames later.
        // Stopping on an error as well lets a broken chart fail the checks below at once and not
        // by running out of frames.
        ASSERT_TRUE(FramesUntil([&] {
            chart->LoadAllNeededData();
            return chart->IsAllDataLoaded() || chart->HasError();
        }));
        ASSERT_TRUE(chart->IsAllDataLoaded());
        EXPECT_FALSE(chart->HasError());
        EXPECT_EQ(chart->difficultyType, difficulty);
        EXPECT_EQ(chart->trackType(), TrackType::Song);
        // A 4/4 bar at 128 BPM lasts 240 / 128 = 1.875 s, and 34 of them make 63.75 s. In the clip
        // the music starts at 0.5 s, so bar 34 lies at 64.25 s.
        EXPECT_FLOAT_EQ(chart->DurationOfTrack(), 63.75f);
        EXPECT_EQ(chart->LowestBPM(), 128);
        ClipInfo* clip = chart->GetClipInfoRefForIndex(0)->asset();
        ASSERT_NE(clip, nullptr);
        EXPECT_FLOAT_EQ(clip->GetTimeForBar(0.0f), 0.5f);
        EXPECT_FLOAT_EQ(clip->GetTimeForBar(34.0f), 64.25f);

        // The difficulties are listed from easy to hard, and each has to hold more notes than the
        // one before. Reordering the table would break this check.
        ASSERT_GT(chart->NoteCount(), previousCount);
        previousCount = chart->NoteCount();
        for (int i = 0; i < chart->NoteCount(); ++i) {
            const Note note = chart->GetNote(i);
            EXPECT_LT(note.type, Note::TypeCount);
            EXPECT_GE(note.time, 0.0f);
            EXPECT_LE(note.time, chart->DurationOfTrack());
            // On the eighth-note grid of the song, one note at a time.
            const float eighths = note.time / (60.0f / 128.0f / 2.0f);
            EXPECT_FLOAT_EQ(eighths, std::round(eighths)) << i;
            if (i > 0) {
                EXPECT_LT(Note::CompareNotes(chart->GetNote(i - 1), note), 0) << i;
                // An eighth note lasts 60 / 128 / 2 = 0.234375 s. A gap of over 0.2 s thus allows
                // notes on neighbouring eighths and rules out two at the same time.
                EXPECT_GT(note.time - chart->GetNote(i - 1).time, 0.2f) << i;
            }
        }
    }
}

}  // namespace
}  // namespace vurn
