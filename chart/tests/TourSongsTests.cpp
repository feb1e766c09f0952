// The songs made for the tour, as authored under assets/: each track info names
// its four charts, album art and music, and the four charts between them play
// every note kind of a song chart without an invalid note.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "chart/PlayableNoteData.h"
#include "chart/TrackData.h"
#include "chart/TrackDataAssetReference.h"
#include "chart/TrackInfoAssetReference.h"
#include "framework/tests/bundles/BundleFixture.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;

// Each name serves twice: with " Track Info" added it is the asset's name in the bundle, and it
// must equal the title stored in that asset.
const char* const kSongs[] = {"Tide Pool", "Lantern Walk", "Paper Kites", "Copper Sky", "Glass Circuit"};

// The kinds a song's charts play; flicks only ever time out and tutorial
// starts belong to tutorials, so no song plays them.
const std::map<int, const char*> kKinds = {
    {Note::NormalNoteCode, "match"},          {Note::HitCode, "beat"},
    {Note::NegativeSpinCode, "spin right"},   {Note::PositiveSpinCode, "spin left"},
    {Note::FreestyleSectionStart, "freestyle"}, {Note::SectionContinuationCode, "continuation"},
    {Note::ColoredNoteToHit, "tap"},
    {Note::HitExtendCode, "held beat's end"}, {Note::ScratchSectionStartCode, "scratch zone"},
};

class TourSongsTest : public fwtest::BundleTest {};

TEST_F(TourSongsTest, EachSongsFourChartsPlayEveryNoteKind) {
    // Relative to the working directory, so the test has to run from a directory beside assets. If
    // the path is missing, directory_iterator throws and the test fails.
    const fs::path assets = fs::path("..") / "assets";
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(assets / "common" / "tour_tracks_b"))
        files[entry.path().filename().string()] = fwtest::ReadFileBytes(entry.path());
    // The bundle is filled and built before the manager is made, so the manager starts with the
    // tour's files in place. As a local, it is destroyed before the fixture is torn down.
    AddBundle("common/tour_tracks_b", files);
    Build();
    std::optional<AssetBundleManager> manager;
    manager.emplace();

    // Shared by all the songs: insert reports false in second when an id is there already, so a
    // clash with the first built-in song or between two tour songs fails.
    std::set<int> trackIds = {1};  // the first built-in song's
    for (const char* song : kSongs) {
        SCOPED_TRACE(song);
        TrackInfoAssetReference reference("common/tour_tracks_b", std::string(song) + " Track Info");
        ASSERT_TRUE(FramesUntil([&] { return reference.isDoneLoading(); }));
        TrackInfo* info = reference.asset();
        // Loading can end without an asset, so the pointer is checked apart from isDoneLoading. A
        // failed ASSERT ends the whole test, and the songs after this one go unchecked.
        ASSERT_NE(info, nullptr) << reference.ToString();
        EXPECT_TRUE(trackIds.insert(info->trackId).second) << "track id " << info->trackId << " is taken";
        EXPECT_EQ(info->title, song);
        EXPECT_FALSE(info->artistName.empty());
        ASSERT_NE(info->albumArtReference, nullptr);
        // Checks that the named file exists; the picture is not loaded. The music below is treated
        // the same way.
        EXPECT_TRUE(fs::exists(assets / "common" / "art_b" / (info->albumArtReference->AssetName() + ".png")));
        ASSERT_EQ(info->usedAudioClips.size(), 1u);
        EXPECT_TRUE(fs::exists(assets / "music" / (info->usedAudioClips[0].assetName + ".ogg")));

        ASSERT_EQ(info->ActiveDifficultyCount(), 4);
        // Gathered over the song's four charts together, so a single chart may lack a kind as long
        // as another one plays it.
        std::set<int> kinds;
        // Starting from zero makes the first chart hold at least one note, and each later chart
        // must hold strictly more than the one before.
        int previousCount = 0;
        for (int i = 0; i < 4; ++i) {
            TrackDataAssetReference* chartReference = info->GetActiveTrackDataForIndex(i);
            ASSERT_TRUE(FramesUntil([&] { return chartReference->isDoneLoading(); }));
            TrackData* chart = chartReference->asset();
            ASSERT_NE(chart, nullptr) << chartReference->ToString();
            SCOPED_TRACE(chart->GetName());
            // The load is driven again on each pass until the data is there. An error also ends
            // the wait, so a broken chart is reported by the HasError check below and not as a
            // wait that ran out.
            ASSERT_TRUE(FramesUntil([&] {
                chart->LoadAllNeededData();
                return chart->IsAllDataLoaded() || chart->HasError();
            }));
            EXPECT_FALSE(chart->HasError());
            // The index is the step above Easy: the chart at 0 must be Easy and the one at 3 three
            // steps harder.
            EXPECT_EQ(static_cast<int>(chart->difficultyType), static_cast<int>(TrackData::DifficultyType::Easy) + i);
            // Harder charts hold more notes, all inside the song.
            EXPECT_GT(chart->NoteCount(), previousCount);
            previousCount = chart->NoteCount();
            for (const Note& note : chart->notes) {
                EXPECT_GE(note.time, 0.0f);
                EXPECT_LT(note.time, chart->DurationOfTrack());
                kinds.insert(note.type);
            }
            ASSERT_FALSE(chart->notes.empty());
            const PlayableNoteData notes(chart->notes);
            // The text is put together just when the check fails, and then there is a first
            // invalid note to describe.
            EXPECT_TRUE(notes.invalidNotes().empty())
                << notes.invalidNotes().size() << " invalid, the first "
                << notes.GetNoteDescription(notes.invalidNotes().empty() ? 0 : notes.invalidNotes()[0]);
            for (const FreestyleSection& section : notes.freestyleSections())
                EXPECT_EQ(section.endType, FreestyleSection::EndType::Release);
        }
        // Checked both ways: a kind from the table that no chart plays fails here, and a played
        // kind that the table lacks fails in the next loop.
        for (const auto& [kind, name] : kKinds) EXPECT_EQ(kinds.count(kind), 1u) << "no " << name << " note";
        for (const int kind : kinds) EXPECT_EQ(kKinds.count(kind), 1u) << "an unexpected kind " << kind;
    }
}

}  // namespace
}  // namespace vurn
