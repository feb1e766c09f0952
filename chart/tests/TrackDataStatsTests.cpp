// Tests of chart facts beside play: ranks and streak texts, note statistics,
// leaderboard metadata and the version records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/TrackDataVersionHistory.h"
#include "chart/TrackLeaderboardSubmission.h"
#include "chart/TranslationProvider.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"
#include "engine/ProcessInstance.h"
#include "engine/testing/SceneTest.h"

namespace vurn {
namespace {

using chart_testing::Entry;
using chart_testing::MakeNote;
using MetaData = TrackData::LeaderboardSubmissionMetaData;

// Translations of the two full-combo keys; every other key has none.
class ComboTexts final : public ITranslationProvider {
public:
    int GenerationId() const override { return 1; }
    SupportedLanguage CurrentLanguage() const override { return SupportedLanguage::English; }
    // The two lookups differ in their second number, the stringIndex that GetTranslation picks the
    // text by.
    TranslationLookup GetTranslationLookup(const std::string& key, bool) override {
        if (key == "PerfectFullComboPFC") return {0, 0};
        if (key == "FullComboFC") return {0, 1};
        return TranslationLookup::Invalid;
    }
    // Returns a reference to a member, so the text lives as long as the provider does. An index
    // other than 0 gives the full-combo text, so an Invalid lookup should not be passed in.
    const std::string& GetTranslation(TranslationLookup lookup, SupportedLanguage) override {
        return lookup.stringIndex == 0 ? perfect : full;
    }
    void Format(std::string_view format, std::span<const FormatArgument>, std::string& out) override {
        out = std::string(format);
    }
    std::string perfect = "Perfect full combo!";
    std::string full = "Full combo!";
};

TEST(TrackDataRankTest, RanksAndStreakTexts) {
    struct RankCase {
        float score;
        const char* rank;
    };
    // The maximum is 1000 in each case, so 650 is a ratio of 0.65. S+ goes to the exact maximum,
    // while 1150, above it, ranks S. Zero and negative scores have no rank, and a single point is
    // enough for D.
    for (const RankCase& c : {RankCase{650, "C"}, RankCase{1000, "S+"}, RankCase{1150, "S"}, RankCase{0, "-"},
                              RankCase{1, "D"}, RankCase{-5, "-"}})
        EXPECT_EQ(TrackData::GetRankFromScore(c.score, 1000), c.rank) << c.score;

    struct StreakCase {
        const char* what;
        int score, streak, maxScore, maxStreak;
        const char* text;
    };
    // The cases fix the order of the checks. Zero scored against a maximum of zero is no perfect
    // combo, so that case comes before the score check. Reaching the best score then wins over the
    // streak: 400 of 400 is perfect even with a streak of 3 out of 4.
    const StreakCase streaks[] = {
        {"nothing scored", 0, 0, 0, 0, "0"},
        {"the best score", 400, 3, 400, 4, "Perfect full combo!"},
        {"above the best score", 410, 3, 400, 4, "Perfect full combo!"},
        {"every note in one streak", 300, 4, 400, 4, "Full combo!"},
        {"a broken streak", 300, 3, 400, 4, "3"},
    };
    auto texts = std::make_shared<ComboTexts>();
    // The provider is installed for the whole process and must be cleared again, or later tests
    // would see these texts. The checks between are EXPECTs, which let the test run on to Clear
    // after a failure.
    engine::ProcessInstance<ITranslationProvider>::Install(texts);
    for (const StreakCase& c : streaks)
        EXPECT_EQ(TrackData::GetStreakString(c.score, c.streak, c.maxScore, c.maxStreak), c.text) << c.what;
    engine::ProcessInstance<ITranslationProvider>::Clear();
    // Without translations the keys stand in.
    EXPECT_EQ(TrackData::GetStreakString(400, 4, 400, 4), "PerfectFullComboPFC");
    EXPECT_EQ(TrackData::GetStreakString(300, 4, 400, 4), "FullComboFC");
}

class NoteStatsTest : public chart_testing::PlayableTrackDataTest {
protected:
    // A chart of 60 bars of 2 s: 120 s.
    TrackData* LongChart(std::vector<Note> notes) {
        // The clip is longer than the bars, and the duration checked below is the bars' 120 s, not
        // the clip's 130 s. The expected rates in the test divide by that 120.
        clip.clipAssetReference->loadedClipLength = 130.0f;
        TrackData* chart = MakeChart(std::move(notes), {Entry(0, 60)});
        EXPECT_FLOAT_EQ(chart->DurationOfTrack(), 120.0f);
        return chart;
    }
};

TEST_F(NoteStatsTest, CountsAndRatesOfABuiltChart) {
    std::vector<Note> notes;
    // Sixty notes at 1 s to 60 s, of the kind MakeNote gives when none is named, which the
    // statistics count as matches.
    for (int i = 0; i < 60; ++i) notes.push_back(MakeNote(1.0f + static_cast<float>(i)));
    Note held = MakeNote(70.0f, Note::HitCode);
    // As the playable build fills it.
    held.length = 0.5f;
    notes.push_back(held);
    notes.push_back(MakeNote(70.5f, Note::HitExtendCode));
    notes.push_back(MakeNote(72.0f, Note::HitCode));
    notes.push_back(MakeNote(74.0f, Note::HitCode));
    notes.push_back(MakeNote(80.0f, Note::ColoredNoteToHit));
    notes.push_back(MakeNote(90.0f, Note::PositiveSpinCode));
    TrackData::NoteStats stats;
    stats.UpdateNoteStats(*LongChart(notes));
    EXPECT_EQ(stats.matchNotes, 60);
    // The rate is the count divided by the duration in seconds: 60 / 120 = 0.5.
    EXPECT_FLOAT_EQ(stats.matchPerMin, 0.5f);
    // The chart has three HitCode notes, but the one with a length is not counted here. It goes
    // into beatHoldWeights, where its 0.5 s weighs 1.5, and its HitExtendCode end adds no beat.
    EXPECT_EQ(stats.beatNotes, 2);
    EXPECT_FLOAT_EQ(stats.beatHoldWeights, 1.5f);
    EXPECT_FLOAT_EQ(stats.beatHoldsPerMin, 1.5f / 120.0f);
    EXPECT_EQ(stats.tapNotes, 1);
    EXPECT_EQ(stats.spinNotes, 1);
    // A held beat is no hold note in these counts.
    EXPECT_EQ(stats.holdNotes, 0);
    // The mechanics are bit flags, so one bit is tested and the others may be set as well.
    EXPECT_NE(stats.tutorialMechanics & TutorialMechanic::Spins, TutorialMechanic::None);

    // A chart without a duration has counts but no rates.
    TrackData empty("empty");
    empty.notes = {MakeNote(1.0f)};
    TrackData::NoteStats unbuilt;
    unbuilt.UpdateNoteStats(empty);
    EXPECT_EQ(unbuilt.matchNotes, 1);
    // With a duration of zero the rate is exactly 0; a plain division would have given infinity.
    EXPECT_EQ(unbuilt.matchPerMin, 0.0f);
}

TEST(NoteStatsOperationsTest, TakeHighestAndAreEqual) {
    TrackData::NoteStats a;
    a.matchNotes = 5;
    a.tapPerMin = 0.25f;
    a.tutorialMechanics = TutorialMechanic::Spins;
    TrackData::NoteStats b;
    b.matchNotes = 3;
    b.holdNotes = 2;
    b.tapPerMin = 0.5f;
    b.tutorialMechanics = TutorialMechanic::Taps;
    // The maximum is taken field by field, so the result can match neither input: 5 matches come
    // from a, 2 holds and the 0.5 from b. The mechanics are joined and hold the flags of both.
    const TrackData::NoteStats highest = TrackData::NoteStats::TakeHighest(a, b);
    EXPECT_EQ(highest.matchNotes, 5);
    EXPECT_EQ(highest.holdNotes, 2);
    EXPECT_FLOAT_EQ(highest.tapPerMin, 0.5f);
    EXPECT_EQ(highest.tutorialMechanics, TutorialMechanic::Spins | TutorialMechanic::Taps);

    TrackData::NoteStats near = a;
    // Rates and weights are compared with a tolerance. A difference of 0.0005 still counts as
    // equal, while the 0.0025 reached after the next addition to tapPerMin does not.
    near.tapPerMin += 0.0005f;
    near.beatHoldWeights += 0.0005f;
    EXPECT_TRUE(TrackData::NoteStats::AreEqual(a, near));
    near.tapPerMin += 0.002f;
    EXPECT_FALSE(TrackData::NoteStats::AreEqual(a, near));
    TrackData::NoteStats counted = a;
    // Counts and mechanics have no such tolerance: one note more or another set of flags makes the
    // two unequal.
    counted.matchNotes += 1;
    EXPECT_FALSE(TrackData::NoteStats::AreEqual(a, counted));
    TrackData::NoteStats mechanics = a;
    mechanics.tutorialMechanics = TutorialMechanic::None;
    EXPECT_FALSE(TrackData::NoteStats::AreEqual(a, mechanics));
}

// The metadata reads the build information resource when it is made.
class LeaderboardMetaDataTest : public engine::testing::SceneTest {};

TEST_F(LeaderboardMetaDataTest, FieldsTheirIntegerFormAndTheMaskedScore) {
    MetaData written;
    written.score(1000);
    EXPECT_EQ(written.score(), 1000);
    // The field holds the score in masked form, and the getter undoes the mask. Code that reads
    // the field directly does not get the score.
    EXPECT_NE(written._scoreHash, 1000);
    written.progress(0.5f);
    // Progress is kept as a whole number of ten-thousandths: 0.5 * 10000 = 5000.
    EXPECT_EQ(written._progress, 5000);
    EXPECT_FLOAT_EQ(written.progress(), 0.5f);
    // Halves go to the even neighbour.
    written.progress(0.00005f);
    EXPECT_EQ(written._progress, 0);
    written.progress(0.00015f);
    // 0.00015 is 1.5 steps and goes up to 2, while the 0.5 steps above went down to 0. Rounding
    // halves upwards would have given 1 there, and cutting off the fraction would give 1 here.
    EXPECT_EQ(written._progress, 2);

    MetaData record;
    // Seven different values pin down the place of each field in the array. Progress and score
    // travel in their stored forms, not as the getters give them.
    record.health = 1;
    record.buildNumber = 2;
    record.exeRevisionNumber = 3;
    record.tracklistSize = 4;
    record._progress = 5;
    record._scoreHash = 6;
    record.trackDataVersion = 7;
    EXPECT_EQ(record.ToIntArray(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    MetaData partial;
    partial.tracklistSize = 40;
    partial._scoreHash = 60;
    // A short array fills the leading fields and leaves the rest as they were: 40 and 60 stay, and
    // the two fields never set are still 0.
    EXPECT_TRUE(partial.ProcessFromRawMetaData({10, 20, 30}));
    EXPECT_EQ(partial.ToIntArray(), (std::vector<int>{10, 20, 30, 40, 0, 60, 0}));
    // An empty array is refused with false.
    EXPECT_FALSE(partial.ProcessFromRawMetaData({}));
    // A longer array's extra entries are left unread.
    EXPECT_TRUE(partial.ProcessFromRawMetaData({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(partial.ToIntArray(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(LeaderboardMetaDataTest, FromIntArrayFillsOrReplacesTheObject) {
    // A metadata type that is not MetaData, so FromIntArray cannot fill the held object and has to
    // put a new one in its place.
    struct OtherMetaData : ILeaderboardMetaData {
        bool ProcessFromRawMetaData(const std::vector<int>&) override { return true; }
    };
    std::shared_ptr<ILeaderboardMetaData> held = std::make_shared<OtherMetaData>();
    const std::vector<int> raw = {9, 8, 7};
    EXPECT_TRUE(MetaData::FromIntArray(&raw, held));
    // A bare pointer into held, good for as long as held keeps this object. The later checks
    // through it rely on the second call not replacing the object.
    auto* replaced = dynamic_cast<MetaData*>(held.get());
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->health, 9);
    EXPECT_EQ(replaced->exeRevisionNumber, 7);

    const ILeaderboardMetaData* same = held.get();
    const std::vector<int> again = {1};
    // The object already has the right type, so it is filled in place and keeps its address. The
    // single entry reaches health alone.
    EXPECT_TRUE(MetaData::FromIntArray(&again, held));
    EXPECT_EQ(held.get(), same);
    EXPECT_EQ(replaced->health, 1);
    const std::vector<int> empty;
    EXPECT_FALSE(MetaData::FromIntArray(&empty, held));
    EXPECT_FALSE(MetaData::FromIntArray(nullptr, held));
    std::shared_ptr<ILeaderboardMetaData> none;
    EXPECT_FALSE(MetaData::FromIntArray(nullptr, none));
    // A MetaData is made even though the call returned false for want of an array, so a false
    // result does not mean the pointer is still null.
    EXPECT_NE(dynamic_cast<MetaData*>(none.get()), nullptr);

    MetaData sent;
    sent.score(1234);
    const TrackData::TrackLeaderboardSubmission submission(1234, "Song Hard", sent);
    EXPECT_EQ(submission.key, "Song Hard");
    EXPECT_EQ(submission.score, 1234);
    // The submission carries the score twice: plainly in its own field and masked inside the
    // metadata array.
    EXPECT_EQ(submission.metaData, sent.ToIntArray());
}

TEST(TrackDataVersionHistoryTest, BuildVersionsAndTheOrderOfEntries) {
    const BuildVersionInfo info{"1.2", "345", "1.2.3"};
    EXPECT_EQ(info.ToString(), "BV:1.2 BN:345 AV:1.2.3");
    EXPECT_TRUE(BuildVersionInfo::AreEqual(info, BuildVersionInfo{"1.2", "345", "1.2.3"}));
    // One differing field, 345 against 346, is enough to make two versions unequal.
    EXPECT_FALSE(BuildVersionInfo::AreEqual(info, BuildVersionInfo{"1.2", "346", "1.2.3"}));
    EXPECT_TRUE(TrackDataVersionHistory().steamVersions.empty());
    EXPECT_TRUE(TrackDataVersionHistoryDatabase().trackDataVersionHistoryEntries.empty());

    using Entry = TrackDataVersionHistoryDatabase::TrackDataVersionHistoryEntry;
    TrackData apple("apple");
    TrackData banana("Banana");
    TrackData bananaSmall("banana");
    TrackData underscore("Song_x");
    TrackData capital("SongA");
    // Cut down to -1, 0 or 1, since a comparison promises no more than the sign of its result.
    auto compare = [](TrackData* a, TrackData* b) {
        const int result = Entry::CompareTrackDataVersionHistoryEntry(Entry{a, {}}, Entry{b, {}});
        return (result > 0) - (result < 0);
    };
    // The case of the letters does not decide between different words: by character code 'B' (66)
    // would come before 'a' (97). When just the case differs, the small letter goes first, as the
    // next line shows.
    EXPECT_EQ(compare(&apple, &banana), -1);
    EXPECT_EQ(compare(&bananaSmall, &banana), -1);
    EXPECT_EQ(compare(&banana, &banana), 0);
    // A symbol before a letter, whatever their codes.
    EXPECT_EQ(compare(&underscore, &capital), -1);
    // An entry without a track is ordered before the named ones, and comparing it must not read
    // through the null pointer.
    EXPECT_EQ(compare(nullptr, &apple), -1);
}

}  // namespace
}  // namespace vurn
