// Tests of a play of a player's track bundle: its own chart, and its own music when the music list takes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "chart/ClipInfo.h"
#include "chart/TrackData.h"
#include "chart/custom/CustomAssetLoadingHelper.h"
#include "chart/custom/CustomTrackBundleSaveFile.h"
#include "engine/content/AssetCodec.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestFiles.h"
#include "framework/states/GameStates.h"
#include "play/Track.h"
#include "framework/custom/CustomContentFolder.h"
#include "play/VorbisAudioClip.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;

// A folder holding a bundle made as the editor makes one, its Hard chart given
// the notes of the built-in Easy chart and its clip naming "mine" of the
// folder's "AudioClips".
class TrackBundlePlay : public ::testing::Test {
protected:
    // Builds the bundle in two steps: the editor's helper creates the file, then it is opened
    // again, edited and written back. A failed ASSERT here makes GoogleTest skip the test body, so
    // the tests can count on a finished bundle.
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. The removal that follows clears whatever an earlier process with the same id
        // left behind.
        folder = fs::temp_directory_path() / ("vurn-bundle-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "AudioClips");
        // The custom data path is global and decides where the helper puts the new bundle, so it
        // points at the folder only while the bundle is made and is reset afterwards.
        CustomContentFolder::SetCustomDataPath(folder.string());
        auto made = CustomAssetLoadingHelper::CreateCustomTrackBundle("Mine");
        ASSERT_TRUE(made) << made.status.message;
        // Lets go of the newly made bundle before the same file is opened again below.
        made.value.reset();
        CustomContentFolder::ResetCustomDataPath();
        bundlePath = (folder / "Mine.qvbn").string();

        // The path is relative, so the tests depend on being run from a directory that has the
        // assets folder beside it.
        auto builtInChart = engine::ReadAssetJson<TrackData>(
            engine::testing::ReadFile("../assets/common/tracks_b/Built In Song Easy.json"));
        auto builtInClip = engine::ReadAssetJson<ClipInfo>(
            engine::testing::ReadFile("../assets/common/tracks_b/Built In Song Clip Info.json"));
        ASSERT_TRUE(builtInChart && builtInClip);
        auto bundle = CustomTrackBundleSaveFile::Open(bundlePath, false);
        TrackData* hard = nullptr;
        // Looks through slots 0 to 4 by difficulty and stops at the first Hard chart. The edited
        // chart is stored below under slot 2's name, so that is the slot this search has to find.
        for (int i = 0; i < 5 && !hard; ++i) {
            TrackData* chart = bundle->GetAsset<TrackData>(CustomTrackBundleSaveFile::TrackDataNameForTrackDataIndex(i));
            if (chart && chart->difficultyType == TrackData::DifficultyType::Hard) hard = chart;
        }
        ClipInfo* clip = bundle->GetAsset<ClipInfo>(CustomTrackBundleSaveFile::ClipInfoNameForClipInfoIndex(0));
        ASSERT_TRUE(hard && clip);
        hard->notes = builtInChart.value->notes;
        hard->clipData = builtInChart.value->clipData;
        // The tempo and time signature markers come from the same built-in song as the notes, so
        // chart and clip stay in step.
        clip->bpmMarkers = builtInClip.value->bpmMarkers;
        clip->timeSignatureMarkers = builtInClip.value->timeSignatureMarkers;
        clip->clipAssetReference->bundle.clear();
        // Matches the "mine.ogg" that PutMusic places in AudioClips, without the extension.
        clip->clipAssetReference->assetName = "mine";
        bundle->SetAsset(CustomTrackBundleSaveFile::TrackDataNameForTrackDataIndex(2), hard);
        bundle->SetAsset(CustomTrackBundleSaveFile::ClipInfoNameForClipInfoIndex(0), clip);
        // Marks the edits as unsaved, so that the conditional write below stores them.
        bundle->MarkDirty();
        ASSERT_TRUE(bundle->WriteToDiskIfDirty(true));
        // Kept from the source chart, not from the bundle, so the tests compare a play's counts
        // with an independent number.
        notes = static_cast<int>(builtInChart.value->notes.size());
    }
    void TearDown() override {
        // With an error code passed in, a failed removal does not throw out of the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void PutMusic(const char* builtInFile) {
        // Whatever the source is called, the copy is named "mine.ogg", the name the clip asks for.
        // A missing source file throws, which fails the test.
        fs::copy_file(fs::path("../assets/music") / builtInFile, folder / "AudioClips" / "mine.ogg",
                      fs::copy_options::overwrite_existing);
    }
    // The music files the play has open, by file name.
    static std::vector<std::string> OpenMusic() {
        std::vector<std::string> files;
        // Keeps the last part of each path, so ".../AudioClips/mine.ogg" becomes "mine.ogg" and
        // the temporary folder does not matter to the comparison.
        for (const auto& [path, ref] : VorbisAudioClip::VorbisAudioClipRefs()) files.push_back(fs::path(path).filename());
        return files;
    }
    // Plays the bundle's Hard chart with the computer player; the music open once it runs.
    PlayResult Play(std::vector<std::string>& music) {
        PlaySession::Options options;
        options.track = bundlePath;
        options.difficulty = "Hard";
        options.computerPlayer = true;
        PlaySession session(options);
        engine::Status started = session.Start();
        // EXPECT and an early return stand in for ASSERT, which cannot be used in a function that
        // returns a value. The caller then gets a default result and its music list unchanged.
        EXPECT_TRUE(started) << started.message;
        if (!started) return {};
        // One frame is stepped before the open music is listed, and the list is taken while the
        // session is still running.
        session.StepFrame();
        music = OpenMusic();
        // Runs until StepFrame reports the end; the loop itself sets no limit on the frames.
        while (session.StepFrame()) {
        }
        return session.Result();
    }

    fs::path folder;
    std::string bundlePath;
    int notes = 0;
};

TEST_F(TrackBundlePlay, TheChartPlaysToTheEndOnTheFoldersOwnMusic) {
    PutMusic("tide_pool.ogg");
    engine::testing::LogCapture log;
    std::vector<std::string> music;
    const PlayResult result = Play(music);
    EXPECT_TRUE(result.completed) << result.ToJsonLine();
    // The note count shows that the edited Hard chart was played, and the judged count below that
    // the play got through all of it.
    EXPECT_EQ(result.notes, notes);
    EXPECT_EQ(result.judged, result.notes);
    EXPECT_EQ(music, (std::vector<std::string>{"mine.ogg"}));
}

TEST_F(TrackBundlePlay, WithoutAUsableFileTheChartPlaysOnTheDefaultMusic) {
    // The order matters: the pass without a file has to come first, because the file written in
    // the second pass stays in the folder.
    for (bool opus : {false, true}) {
        SCOPED_TRACE(opus ? "an Opus file" : "no file");
        if (opus) {
            // An Ogg page whose packet is an Opus header.
            std::vector<char> bytes(200, 0);
            const char head[] = "OggS";
            std::copy(head, head + 4, bytes.begin());
            const char codec[] = "Opus";
            // An Ogg page header takes 27 bytes, and a page with one segment adds one byte of
            // segment table, so its packet starts at byte 28.
            std::copy(codec, codec + 4, bytes.begin() + 28);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the play opens it.
            std::ofstream(folder / "AudioClips" / "mine.ogg", std::ios::binary).write(bytes.data(), 200);
        }
        engine::testing::LogCapture log;
        std::vector<std::string> music;
        const PlayResult result = Play(music);
        EXPECT_TRUE(result.completed) << result.ToJsonLine();
        EXPECT_EQ(result.judged, notes);
        EXPECT_EQ(music, (std::vector<std::string>{"orbit_run.ogg"}));
        // The log is captured anew in each pass, so the count is 0 without a file and exactly 1
        // with the Opus one.
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "FileUnsupported mine.ogg Opus"), opus ? 1 : 0);
    }
}

TEST_F(TrackBundlePlay, AChartTheBundleDoesNotHaveIsRefusedWithTheChartsItHas) {
    PlaySession::Options options;
    options.track = bundlePath;
    options.difficulty = "Easy";
    // The session lasts only for this statement; the status is kept to check the message.
    engine::Status started = PlaySession(options).Start();
    EXPECT_FALSE(started);
    EXPECT_NE(started.message.find("has no Easy chart (it has: Hard)"), std::string::npos) << started.message;
}

TEST_F(TrackBundlePlay, EditingOpensTheChartInTheNoteEditorHeldAtItsStart) {
    PutMusic("tide_pool.ogg");
    PlaySession::Options options;
    options.track = bundlePath;
    options.difficulty = "Hard";
    options.edit = true;
    PlaySession session(options);
    // No Start call comes first here. The 120 frames asked for come back as "frames" in the state,
    // which is compared as a whole line, field order included.
    engine::Result<PlaySession::EditingState> state = session.RunEditing(120);
    ASSERT_TRUE(state) << state.status.message;
    EXPECT_EQ(state.value.ToJsonLine(),
              "{\"result\":\"editing\",\"editing\":true,\"editorMode\":\"NoteEditor\",\"editorShown\":true,"
              "\"musicPaused\":true,\"frames\":120}");
    EXPECT_TRUE(GameStates::IsActive(GameStates::EditingTrack.Get()));
    EXPECT_TRUE(GameStates::IsActive(GameStates::NoteEditor.Get()));
    ASSERT_NE(Track::Instance(), nullptr);
    EXPECT_FALSE(Track::Instance()->IsPlayingTrackMusic());
    // A small tolerance instead of exactly zero: the track is held at its start, but its time need
    // not read as 0.
    EXPECT_LT(Track::Instance()->GetCurrentTrackTime(0, Track::MusicContext::Game), 0.05);
}

TEST_F(TrackBundlePlay, TheGameCommandsEditOptionExitsCleanlyInTheEditorAfterItsFrames) {
    PutMusic("tide_pool.ogg");
    // The path is quoted for the shell, and the error output is dropped so that only the result
    // line is read.
    const std::string command = std::string(VURN_APP_BINARY) + " --edit --track '" + bundlePath +
                                "' --difficulty Hard --headless --frames 120 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // The output is read to its end before pclose waits for the command, so a full pipe cannot
    // hold the command up.
    ASSERT_EQ(WEXITSTATUS(::pclose(pipe)), 0) << out;
    EXPECT_EQ(out, "{\"result\":\"editing\",\"editing\":true,\"editorMode\":\"NoteEditor\",\"editorShown\":true,"
                   "\"musicPaused\":true,\"frames\":120}\n");
}

} // namespace
} // namespace vurn
