/*
 * Assembles by hand what PlayableTrackData::Create needs and lets a test build from it. SetUp
 * prepares one clip and registers it in the memory file, MakeChart makes charts that refer to that
 * clip by name, SetSegments lines the charts up, and Build passes the result to Create with the
 * fake tuning. The steps must run in that order, since each reads what the one before left in the
 * fixture. The setup and the loaded data describe the same segments by index, so their lists must
 * stay equally long and in the same order.
 */
#pragma once
// Charts for the playable chart's tests: clip timing and charts held in a
// custom file in memory, segments over them, and a tuning that scores 100
// points per note.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataLoadedData.h"
#include "chart/PlayableTrackDataTuning.h"
#include "framework/tests/bundles/BundleFixture.h"
#include "playerdata/save/ISaveDataFile.h"

namespace vurn::chart_testing {

class MemoryFile : public IMultiAssetSaveFile {
public:
    void MarkDirty() override {}
    bool WriteToDiskIfDirty(bool) override { return true; }
    std::string FileNameNoExtension() const override { return "memory"; }
    // Finds an object by name alone and ignores the requested type. An unknown name gives null.
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        auto found = objects.find(std::string(name));
        return found == objects.end() ? nullptr : found->second;
    }
    // Holds plain pointers and owns nothing, so whoever registers an object must keep it alive as
    // long as the file can be asked for it.
    std::map<std::string, engine::Object*> objects;
};

// A custom track file in memory that is dirty until saved.
class SavedTrackFile : public MemoryFile, public ISaveDataFile {
public:
    bool dirty = false;
    void MarkDirty() override { dirty = true; }
    bool IsDirty() const override { return dirty; }
    // Returns the old flag and clears it in one step: after MarkDirty the first call gives true
    // and the next one false, so a test can tell whether there was anything to save.
    bool WriteToDiskIfDirty(bool) override { return std::exchange(dirty, false); }
    void ResetData() override {}
    void ReadFromDisk() override {}
    void Delete(bool) override {}
    std::string FilePath() const override { return "Song.qvbn"; }
    std::string FileNameNoExtension() const override { return "Song"; }
    int FileHash() const override { return 0; }
};

// 100 points and one combo per note of the range.
class PerNoteScores : public IMaxPossibleScores {
public:
    explicit PerNoteScores(int noteCount_) : noteCount(noteCount_) {}
    MaxPossibleScores GetMaxPossibleScores(IntRange range) const override {
        // The range includes both ends and is clipped to the existing notes. With 10 notes, the
        // range 8 to 20 gives 9 - 8 + 1 = 2 notes and so 200 points; the range 12 to 20 gives -2,
        // which the outer max turns into 0.
        const int count = std::max(std::min(range.max, noteCount - 1) - std::max(range.min, 0) + 1, 0);
        return {100 * count, 100 * count, 50 * count, count};
    }
    int noteCount = 0;
};

class FakeTuning : public IPlayableTrackDataTuning {
public:
    DifficultySettings GetSettingsForDifficulty(TrackData::DifficultyType difficulty) const override {
        // Hard differs from all other difficulties in both values, so a test can see which
        // settings were picked.
        return difficulty == TrackData::DifficultyType::Hard ? DifficultySettings{300, 2.0f}
                                                              : DifficultySettings{200, 3.0f};
    }
    float GetTrackSpeedForDifficulty(TrackData::DifficultyType) const override { return 1.5f; }
    SplineTrackData::GameplayTuning GetSplineTuning() const override { return {}; }
    std::shared_ptr<const IMaxPossibleScores> CreateMaxPossibleScores(
        std::shared_ptr<const PlayableNoteData> noteData) const override {
        // Takes just the note count at the time of the call and does not keep the note data.
        return std::make_shared<PerNoteScores>(noteData->noteCount());
    }
};

inline Note MakeNote(float time, int type = Note::NormalNoteCode, int column = 0, int colorIndex = 0) {
    Note note;
    note.time = time;
    // The narrowing casts wrap without an error: a type of 300 would be stored as 44. Column is
    // signed, so -1 stays -1.
    note.type = static_cast<std::uint8_t>(type);
    note.column = static_cast<std::int8_t>(column);
    note.colorIndex = static_cast<std::uint8_t>(colorIndex);
    return note;
}

inline TrackData::ClipData Entry(int startBar, int endBar) {
    TrackData::ClipData entry;
    entry.startBar = startBar;
    entry.endBar = endBar;
    return entry;
}

// Engine booted; clip "clip" is 120 BPM in 4/4 from 0 s (a bar every 2 s)
// with 64 s of audio, so bars 0 .. 30 are 60 s of music.
class PlayableTrackDataTest : public fwtest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // The 0.5 is the length of a beat in seconds: 60 / 0.5 = 120 BPM, and four such beats make
        // the 2 s bar.
        clip.bpmMarkers = {ClipInfo::BPMMarker{0.5f, 0.0f, ClipInfo::BPMMarkerType::Fixed}};
        clip.timeSignatureMarkers = {ClipInfo::TimeSignatureMarker{0, 4, 4}};
        clip.clipAssetReference = std::make_shared<AudioClipAssetReference>();
        clip.clipAssetReference->loadedClipLength = 64.0f;
        // Registered under the name MakeChart uses by default. A chart made with any other name
        // finds no clip unless the test adds one to the file.
        file->objects["clip"] = &clip;
    }

    // A chart of one clip entry (bars 0 .. 30 by default), built and ready.
    TrackData* MakeChart(std::vector<Note> notes, std::vector<TrackData::ClipData> entries = {Entry(0, 30)},
                         const std::string& clipName = "clip") {
        auto chart = std::make_unique<TrackData>("chart" + std::to_string(charts.size()));
        auto reference = std::make_shared<ClipInfoAssetReference>("CUSTOM", clipName);
        reference->SetCustomFile(file);
        chart->clipInfoAssetReferences.push_back(reference);
        chart->clipData = std::move(entries);
        chart->notes = std::move(notes);
        // Clip reference, entries and notes are in place before the two load calls, so these work
        // on the complete chart.
        chart->OnFirstLoaded(nullptr);
        chart->LoadAllNeededData();
        charts.push_back(std::move(chart));
        // The pointer stays valid when more charts are added, because the vector moves the owning
        // pointers and not the charts. It lasts until the fixture is destroyed.
        return charts.back().get();
    }

    // One segment per chart, at its speed multiplier.
    void SetSegments(const std::vector<TrackData*>& chartsInOrder, const std::vector<float>& multipliers = {}) {
        // Replaces the segments of an earlier call. The new segments carry no asset references; a
        // chart is tied to its segment only by having the same index in loaded.
        setup.trackDataSegments.clear();
        loaded = PlayableTrackDataLoadedData(spline, static_cast<int>(chartsInOrder.size()));
        for (std::size_t i = 0; i < chartsInOrder.size(); ++i) {
            TrackDataSegment segment;
            // A multiplier list shorter than the chart list is allowed: two charts with {2.0} get
            // 2.0 and 0.0.
            segment.speedMultiplier = i < multipliers.size() ? multipliers[i] : 0.0f;
            setup.trackDataSegments.push_back(segment);
            loaded.segments[i].trackData = chartsInOrder[i];
        }
    }

    std::unique_ptr<PlayableTrackData> Build() {
        auto result = PlayableTrackData::Create(setup, loaded, tuning);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed build is
        // recorded here with its message and the function still returns.
        EXPECT_TRUE(result.Ok()) << result.status.message;
        return std::move(result.value);
    }

    // Members are destroyed in reverse order, so the loaded data goes before the charts it points
    // to, and the charts go before the clip.
    ClipInfo clip{"clip"};
    std::shared_ptr<MemoryFile> file = std::make_shared<MemoryFile>();
    std::vector<std::unique_ptr<TrackData>> charts;
    std::shared_ptr<SplineTrackData> spline = std::make_shared<SplineTrackData>();
    PlayableTrackDataSetup setup;
    PlayableTrackDataLoadedData loaded;
    FakeTuning tuning;
};

}  // namespace vurn::chart_testing
