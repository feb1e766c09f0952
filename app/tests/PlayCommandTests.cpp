// Tests of the play command: bad chart files refused with their reason, plays run to their result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "chart/Note.h"
#include "engine/audio/AudioSource.h"
#include "play/JudgingStates.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "engine/content/Json.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestFiles.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;
using engine::testing::ReadFile;
using engine::testing::WriteFile;

// The tests run in app/; the built-in chart is the model of the files below.
std::string BuiltInChart() { return ReadFile("../assets/common/tracks_b/Built In Song Easy.json"); }

// The built-in chart with one change made to its JSON.
template <class Change>
std::string Edited(Change change) {
    auto parsed = engine::ParseJson(BuiltInChart());
    EXPECT_TRUE(parsed);
    change(parsed.value);
    return engine::DumpJson(parsed.value);
}

// A note of a chart file, as the chart's JSON writes it.
engine::Json ChartNote(float time, int type, int column = 0, int color = 0, int size = 0) {
    engine::Json made;
    made["time"] = time;
    made["type"] = type;
    made["colorIndex"] = color;
    made["column"] = column;
    made["m_size"] = size;
    return made;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ignored;
    if (fs::exists(folder, ignored))
        for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) files.push_back(entry.path());
    return files;
}

// A bad chart file gets a clear refusal from the track-load request, with its
// reason code and a log line, and the player's own data folder is not touched.
TEST(PlayCommandTest, BadChartFilesAreRefusedByTheTrackLoadRequestWithTheirReason) {
    ASSERT_FALSE(BuiltInChart().empty());
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
        const char* detail;
    };
    const std::string whole = BuiltInChart();
    const Case cases[] = {
        {"not_json", "this is not a chart", "InvalidTrackData", "was refused"},
        {"truncated", whole.substr(0, whole.size() / 2), "InvalidTrackData", "was refused"},
        {"past_the_timing_bound",
         Edited([](engine::Json& chart) { chart["data"]["notes"][0]["time"] = 4000.0; }), "InvalidTrackData",
         "was refused"},
        {"non_finite", Edited([](engine::Json& chart) { chart["data"]["notes"][1]["time"] = "NaN"; }),
         "InvalidTrackData", "was refused"},
        {"not_a_chart", ReadFile("../assets/common/tracks_b/Built In Song Clip Info.json"), "InvalidTrackData",
         "was refused"},
        {"missing_clip_timing",
         Edited([](engine::Json& chart) {
             chart["data"]["clipInfoAssetReferences"][0]["assetName"] = "No Such Clip Info";
         }),
         "InvalidSetup", "ClipInfoError"},
    };
    engine::testing::ScratchFolder folder("charts");
    const char* ownData = std::getenv("VURN_PERSISTENT_DATA");
    ASSERT_NE(ownData, nullptr);
    const std::vector<fs::path> ownFilesBefore = FilesIn(ownData);
    for (const Case& c : cases) {
        const fs::path path = folder.path / (std::string(c.name) + ".json");
        WriteFile(path, c.text);
        engine::testing::LogCapture log;
        PlaySession::Options options;
        options.track = path.string();
        options.computerPlayer = true;
        engine::Result<PlayResult> result = PlaySession(options).Run();
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.status.message.find(c.reason), std::string::npos) << c.name << ": " << result.status.message;
        // The parse error is logged; what the chart's handle found is in the reason.
        EXPECT_TRUE(log.CountContaining(engine::LogLevel::Error, c.detail) > 0 ||
                    result.status.message.find(c.detail) != std::string::npos)
            << c.name << ": " << result.status.message;
        EXPECT_STREQ(std::getenv("VURN_PERSISTENT_DATA"), ownData);
    }
    EXPECT_EQ(FilesIn(ownData), ownFilesBefore);
}

// The chart handle waits for the music before the play starts, and the track
// plays the very clip it waited for: the song is heard from the first frame,
// not loaded a second time once the play has begun.
TEST(PlayCommandTest, TheSongPlaysFromTheFirstFrameOfThePlay) {
    engine::testing::LogCapture quiet;
    PlaySession::Options options;
    options.difficulty = "Easy";
    options.computerPlayer = true;
    PlaySession session(options);
    ASSERT_TRUE(session.Start());
    ASSERT_TRUE(session.StepFrame());
    Track* track = Track::Instance();
    ASSERT_NE(track, nullptr);
    int playing = 0;
    for (const auto& container : track->InUseMusicContainers()) {
        if (container->musicContext != Track::MusicContext::Game) continue;
        engine::AudioSource* source = container->source.Get();
        ASSERT_NE(source, nullptr);
        EXPECT_NE(source->clip(), nullptr);
        if (source->isPlaying()) ++playing;
    }
    EXPECT_EQ(playing, 1);
}

// On the virtual clock a play is deterministic: the same options print the
// same result, and a recorded play played back (judged as a player's input)
// gives the same result on every run.
TEST(PlayCommandTest, TheComputerPlayerCompletesTheBuiltInTrackAndEveryRunPrintsTheSameResult) {
    engine::testing::LogCapture quiet;
    PlaySession::Options options;
    options.difficulty = "Easy";
    options.computerPlayer = true;
    options.record = true;
    std::vector<std::string> lines;
    std::shared_ptr<const std::vector<WheelInputFrameState>> recorded;
    for (int run = 0; run < 2; ++run) {
        PlaySession session(options);
        engine::Result<PlayResult> result = session.Run();
        ASSERT_TRUE(result) << result.status.message;
        EXPECT_TRUE(result.value.completed);
        EXPECT_GT(result.value.notes, 0);
        EXPECT_EQ(result.value.judged, result.value.notes);
        lines.push_back(result.value.ToJsonLine());
        recorded = std::make_shared<const std::vector<WheelInputFrameState>>(session.RecordedFrames());
    }
    EXPECT_EQ(lines[0], lines[1]);
    ASSERT_FALSE(recorded->empty());

    PlaySession::Options playback;
    playback.difficulty = "Easy";
    playback.playback = recorded;
    std::vector<std::string> played;
    for (int run = 0; run < 2; ++run) {
        engine::Result<PlayResult> result = PlaySession(playback).Run();
        ASSERT_TRUE(result) << result.status.message;
        EXPECT_TRUE(result.value.completed || result.value.failed);
        played.push_back(result.value.ToJsonLine());
    }
    EXPECT_EQ(played[0], played[1]);
}

// A computer-controlled wheel passes every note by rule, so a computer play
// proves little. Its recorded input played back is judged as a player's
// (every judging rule applies): on every built-in chart it meets every note.
TEST(PlayCommandTest, TheComputerPlayersRecordedInputClearsEveryBuiltInChart) {
    engine::testing::LogCapture quiet;
    for (const char* difficulty : {"Easy", "Normal", "Hard", "Expert"}) {
        PlaySession::Options recording;
        recording.difficulty = difficulty;
        recording.computerPlayer = true;
        recording.record = true;
        PlaySession::Options playback;
        playback.difficulty = difficulty;
        engine::Result<PlayResult> computer;
        {
            PlaySession recorder(recording);
            computer = recorder.Run();
            ASSERT_TRUE(computer) << difficulty << ": " << computer.status.message;
            playback.playback = std::make_shared<const std::vector<WheelInputFrameState>>(recorder.RecordedFrames());
        }
        engine::Result<PlayResult> played = PlaySession(playback).Run();
        ASSERT_TRUE(played) << difficulty << ": " << played.status.message;
        const PlayResult& r = played.value;
        EXPECT_TRUE(r.completed) << difficulty << ": " << r.ToJsonLine();
        EXPECT_GT(r.notes, 0) << difficulty;
        EXPECT_EQ(r.judged, r.notes) << difficulty << ": " << r.ToJsonLine();
        EXPECT_EQ(r.judgements.failed, 0) << difficulty << ": " << r.ToJsonLine();
        EXPECT_EQ(r.health, r.maxHealth) << difficulty;
        EXPECT_EQ(r.score, computer.value.score) << difficulty << ": " << r.ToJsonLine();
    }
}

// A chart of spins both ways, each followed by a match note, and a hold, met
// through recorded input alone. A replayed spin turns more than a colour cycle
// a frame and is found by the wheel's own spin detection; the wheel's snap at
// the spin's end is its own, as when recorded.
TEST(PlayCommandTest, RecordedInputMeetsSpinsAndHolds) {
    const std::string chart = Edited([&](engine::Json& c) {
        auto& notes = c["data"]["notes"];
        notes = engine::Json::array();
        notes.push_back(ChartNote(3.0f, Note::NormalNoteCode, 0, 0));
        notes.push_back(ChartNote(4.0f, Note::NormalNoteCode, 2, 1));
        notes.push_back(ChartNote(5.0f, Note::PositiveSpinCode));
        notes.push_back(ChartNote(7.0f, Note::NormalNoteCode, -1, 0));
        notes.push_back(ChartNote(8.0f, Note::NegativeSpinCode));
        notes.push_back(ChartNote(10.0f, Note::NormalNoteCode, 1, 1));
        notes.push_back(ChartNote(11.0f, Note::FreestyleSectionStart, 0, 0, 5));
        notes.push_back(ChartNote(12.0f, Note::SectionContinuationCode, 1, 0));
        notes.push_back(ChartNote(13.0f, Note::SectionContinuationCode, 0, 0));
        notes.push_back(ChartNote(14.0f, Note::NormalNoteCode, 0, 0));
    });
    engine::testing::ScratchFolder folder("sections");
    const fs::path path = folder.path / "sections.json";
    WriteFile(path, chart);
    engine::testing::LogCapture quiet;
    PlaySession::Options playback;
    playback.track = path.string();
    {
        PlaySession::Options recording = playback;
        recording.computerPlayer = true;
        recording.record = true;
        PlaySession recorder(recording);
        engine::Result<PlayResult> computer = recorder.Run();
        ASSERT_TRUE(computer) << computer.status.message;
        playback.playback = std::make_shared<const std::vector<WheelInputFrameState>>(recorder.RecordedFrames());
    }
    PlaySession session(playback);
    engine::Result<PlayResult> played = session.Run();
    ASSERT_TRUE(played) << played.status.message;
    EXPECT_TRUE(played.value.completed);
    const std::vector<NoteState>& states = session.FirstPlayState()->noteStates();
    ASSERT_EQ(states.size(), 10u);
    for (std::size_t i = 0; i < states.size(); ++i)
        EXPECT_TRUE(states[i].IsCleared()) << "note " << i << ": " << played.value.ToJsonLine();
}

// Charts with spins both ways, holds, a freestyle section and a scratch zone
// (with beats under it on Expert): the computer's recorded play, judged as a
// player's input, ends with the computer's own result. A scratch is passed
// only by a rub that fills its heat, which the computer's own play need not.
TEST(PlayCommandTest, RecordedInputReplaysScratchZonesToTheSameResult) {
    engine::testing::LogCapture quiet;
    for (const char* chart : {"Glass Circuit Expert", "Lantern Walk Hard"}) {
        PlaySession::Options playback;
        playback.track = std::string("../assets/common/tour_tracks_b/") + chart + ".json";
        engine::Result<PlayResult> computer;
        {
            PlaySession::Options recording = playback;
            recording.computerPlayer = true;
            recording.record = true;
            PlaySession recorder(recording);
            computer = recorder.Run();
            ASSERT_TRUE(computer) << chart << ": " << computer.status.message;
            playback.playback = std::make_shared<const std::vector<WheelInputFrameState>>(recorder.RecordedFrames());
        }
        engine::Result<PlayResult> played = PlaySession(playback).Run();
        ASSERT_TRUE(played) << chart << ": " << played.status.message;
        EXPECT_TRUE(played.value.completed) << chart;
        EXPECT_EQ(played.value.ToJsonLine(), computer.value.ToJsonLine()) << chart;
    }
}

// Hold ends and continuations are judged with their holds: a play leaves no
// note it is done with unjudged, whether the holds are met or missed.
TEST(PlayCommandTest, HoldEndsAreJudgedWithTheirHolds) {
    const std::string chart = Edited([&](engine::Json& c) {
        auto& notes = c["data"]["notes"];
        notes = engine::Json::array();
        notes.push_back(ChartNote(3.0f, Note::NormalNoteCode));
        notes.push_back(ChartNote(4.0f, Note::HitCode));
        notes.push_back(ChartNote(5.0f, Note::HitExtendCode));
        notes.push_back(ChartNote(6.0f, Note::FreestyleSectionStart, 0, 0, 3));
        notes.push_back(ChartNote(7.0f, Note::SectionContinuationCode, 1, 0));
        notes.push_back(ChartNote(8.0f, Note::SectionContinuationCode, 0, 0));
        notes.push_back(ChartNote(9.0f, Note::FreestyleSectionStart, 0, 1));
        notes.push_back(ChartNote(10.0f, Note::SectionContinuationCode, 0, 1));
        notes.push_back(ChartNote(11.0f, Note::NormalNoteCode));
    });
    engine::testing::ScratchFolder folder("holds");
    const fs::path path = folder.path / "holds.json";
    WriteFile(path, chart);
    engine::testing::LogCapture quiet;
    for (const bool met : {true, false}) {
        PlaySession::Options options;
        options.track = path.string();
        // Without the computer player nothing turns the wheel or taps: every note is missed.
        options.computerPlayer = met;
        engine::Result<PlayResult> result = PlaySession(options).Run();
        ASSERT_TRUE(result) << result.status.message;
        const PlayResult& r = result.value;
        const PlayResult::Judgements& j = r.judgements;
        EXPECT_EQ(r.notes, 9) << r.ToJsonLine();
        EXPECT_EQ(r.judged, r.notes) << r.ToJsonLine();
        EXPECT_EQ(j.pending, 0) << r.ToJsonLine();
        EXPECT_EQ(j.perfect + j.early + j.late + j.valid + j.failed + j.invalidated, r.notes) << r.ToJsonLine();
        EXPECT_EQ(j.failed, met ? 0 : r.notes) << r.ToJsonLine();
    }
}

// The computer player passes its own play by rule, so its recording is only
// a true record when the wheel really met every note. A chart of every column
// and of match notes, taps, a pair, beats (one held), spins both ways and a
// hold, recorded and played back as a player's input, judges each note as the
// computer's play did and ends with the same result. (Scratch sections are
// left out: the computer's rub is far too small to heat one for a player.)
TEST(PlayCommandTest, RecordedInputReplaysEveryColumnAndKindExactly) {
    const std::string chart = Edited([&](engine::Json& c) {
        auto& notes = c["data"]["notes"];
        notes = engine::Json::array();
        float t = 3.0f;
        auto add = [&](int type, int column = 0, int color = 0, int size = 0, float after = 0.5f) {
            notes.push_back(ChartNote(t, type, column, color, size));
            t += after;
        };
        // Match notes: every column with both colours, then the odd steps back and forth.
        for (int column = -4; column <= 4; ++column)
            for (int color = 0; color < 2; ++color) add(Note::NormalNoteCode, column, color);
        for (int column : {0, 1, 0, -1, 0, 3, -3, 1, -1}) add(Note::NormalNoteCode, column, 0);
        for (int column : {-3, -1, 1, 3}) add(Note::ColoredNoteToHit, column, (column + 4) / 2 % 2);
        // A pair: the left note takes colour 1.
        add(Note::NormalNoteCode, -1, 1, 0, 0.0f);
        add(Note::NormalNoteCode, 1, 0);
        add(Note::HitCode);
        add(Note::HitCode, 0, 0, 0, 1.0f);
        add(Note::HitExtendCode);
        add(Note::PositiveSpinCode, 0, 0, 0, 2.0f);
        add(Note::NormalNoteCode, 1, 1);
        add(Note::NegativeSpinCode, 0, 0, 0, 2.0f);
        add(Note::NormalNoteCode, -3, 0);
        add(Note::FreestyleSectionStart, 1, 0, 5, 1.0f);
        add(Note::SectionContinuationCode, -1, 0, 0, 1.0f);
        add(Note::SectionContinuationCode, 3, 0, 0, 1.0f);
        add(Note::NormalNoteCode, -1, 1);
        add(Note::NormalNoteCode, 3, 1);
        add(Note::NormalNoteCode, -3, 0);
    });
    engine::testing::ScratchFolder folder("every_kind");
    const fs::path path = folder.path / "every_kind.json";
    WriteFile(path, chart);
    engine::testing::LogCapture quiet;
    PlaySession::Options playback;
    playback.track = path.string();
    std::string recordedResult;
    std::vector<NoteState> recordedStates;
    {
        PlaySession::Options recording = playback;
        recording.computerPlayer = true;
        recording.record = true;
        PlaySession recorder(recording);
        engine::Result<PlayResult> computer = recorder.Run();
        ASSERT_TRUE(computer) << computer.status.message;
        ASSERT_TRUE(computer.value.completed) << computer.value.ToJsonLine();
        EXPECT_EQ(computer.value.judgements.failed, 0) << computer.value.ToJsonLine();
        recordedResult = computer.value.ToJsonLine();
        recordedStates = recorder.FirstPlayState()->noteStates();
        playback.playback = std::make_shared<const std::vector<WheelInputFrameState>>(recorder.RecordedFrames());
    }
    PlaySession session(playback);
    engine::Result<PlayResult> played = session.Run();
    ASSERT_TRUE(played) << played.status.message;
    EXPECT_EQ(played.value.ToJsonLine(), recordedResult);
    const std::vector<NoteState>& states = session.FirstPlayState()->noteStates();
    ASSERT_EQ(states.size(), recordedStates.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].clearType, recordedStates[i].clearType) << "note " << i;
        EXPECT_EQ(states[i].timingAccuracy, recordedStates[i].timingAccuracy) << "note " << i;
    }
}

// Invalid notes load, are listed in the log and the play goes on to its end.
TEST(PlayCommandTest, ChartsWithInvalidNotesPlayOnAndListThem) {
    auto insert = [](engine::Json note) {
        return Edited([&](engine::Json& chart) {
            auto& notes = chart["data"]["notes"];
            notes.insert(notes.begin() + 1, note);
        });
    };
    auto note = [](float time, int type, int column = 0, int size = 0) {
        return ChartNote(time, type, column, 0, size);
    };
    // The first note of the built-in Easy chart is a match note at 3.75 s in column 0.
    const std::pair<const char*, std::string> cases[] = {
        {"overlap", insert(note(3.75f, Note::NormalNoteCode, 0))},
        {"drum_end_before_its_beat", Edited([&](engine::Json& chart) {
             auto& notes = chart["data"]["notes"];
             notes.insert(notes.begin() + 1, note(4.0f, Note::HitExtendCode));
             notes.insert(notes.begin() + 1, note(4.0f, Note::HitCode));
         })},
        {"hold_without_end", insert(note(4.0f, Note::FreestyleSectionStart, 0, 5))},
    };
    engine::testing::ScratchFolder folder("invalid");
    for (const auto& [name, text] : cases) {
        const fs::path path = folder.path / (std::string(name) + ".json");
        WriteFile(path, text);
        engine::testing::LogCapture log;
        PlaySession::Options options;
        options.track = path.string();
        options.computerPlayer = true;
        engine::Result<PlayResult> result = PlaySession(options).Run();
        ASSERT_TRUE(result) << name << ": " << result.status.message;
        EXPECT_TRUE(result.value.completed || result.value.failed) << name;
        EXPECT_GE(log.CountContaining(engine::LogLevel::Warning, "invalid note: "), 1) << name;
    }
}

TEST(PlayCommandTest, AChartFileThatCannotBeReadStopsThePlayBeforeTheGameStarts) {
    engine::testing::LogCapture log;
    PlaySession::Options options;
    options.track = "no/such/chart.json";
    engine::Result<PlayResult> result = PlaySession(options).Run();
    EXPECT_FALSE(result);
    EXPECT_NE(result.status.message.find("cannot read the chart file no/such/chart.json"), std::string::npos)
        << result.status.message;
}

TEST(PlayCommandTest, RecordedInputFramesReadBackAsWritten) {
    engine::testing::ScratchFolder folder("frames");
    std::vector<WheelInputFrameState> frames(3);
    frames[1].time = 1.0f / 3.0f;
    frames[1].wheelAngle = -12.5f;
    frames[2].state.tappedDrum = true;
    const std::string path = (folder.path / "frames.json").string();
    ASSERT_TRUE(PlaySession::WriteInputFrames(path, frames));
    auto read = PlaySession::ReadInputFrames(path);
    ASSERT_TRUE(read) << read.status.message;
    ASSERT_EQ(read.value.size(), 3u);
    EXPECT_EQ(read.value[1].time, frames[1].time);
    EXPECT_EQ(read.value[1].wheelAngle, frames[1].wheelAngle);
    EXPECT_TRUE(read.value[2].state.tappedDrum);

    WriteFile(folder.path / "bad.json", "[{\"time\": \"soon\"}]");
    auto bad = PlaySession::ReadInputFrames((folder.path / "bad.json").string());
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.status.message.find("do not read"), std::string::npos) << bad.status.message;
}

} // namespace
} // namespace vurn
