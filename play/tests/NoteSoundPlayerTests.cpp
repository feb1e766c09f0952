// Tests of note sounds: which kind sounds, hold slides, scheduling and cancelling.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/PlayableTrackData.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "play/NoteSoundPlayer.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "play/tests/TrackMusicTestSupport.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/save/MemoryProvider.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {
namespace {

using Context = Track::MusicContext;
using State = Track::TrackGameState;
using Sound = NoteSoundPlayer::NoteSoundType;
using testing::MakeNote;

// Plays small charts without music and checks which sounds the track's NoteSoundPlayer has
// scheduled. PlayNotes builds the chart, puts a new play state on the track and sets the Game
// clock values; each UpdateNoteSounds call then stands for one frame, adding, re-timing or
// cancelling sounds. The player's infos and its audio sources are parallel lists, matched by
// index. Timing is checked on the recorded output, against the sample on which a note should be
// heard.
class NoteSounds : public testing::TrackMusicTest {
protected:
    void SetUp() override {
        TrackMusicTest::SetUp();
        // The provider types have to be in place before CreateInstance, and the settings can only
        // be fetched after it.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        settings = PlayerSettingsData::Instance();
        ASSERT_NE(settings, nullptr);
        // With tick sounds off the player cancels everything, so the tests need them on from the
        // start.
        TickSounds(true);
        InstallSoundEffects({"coloredNoteSoundEffect", "coloredHitNoteSoundEffect", "drumHitSoundEffect",
                             "spinnerNoteSoundEffect", "scratchNoteSoundEffect", "slideLoopingSoundEffect"});
        track->active = {State::PlayingTrack};
    }
    void TearDown() override {
        // The base tear-down runs while the provider types are still registered; the list is
        // static and is cleared so that later tests don't inherit it.
        TrackMusicTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }
    void TickSounds(bool on) { PlayerValueHelper::SetValue(settings->PlayNoteTickSFX, on ? 1 : 0); }

    // A play of the notes whose Game time runs from `from` with no music of its own.
    void PlayNotes(std::vector<Note> chartNotes, double from = 0, TrackType type = TrackType::Song) {
        // The segments come first because Build makes the chart from them, and the handle needs
        // that chart before it loads.
        SetSegments({Chart(std::move(chartNotes), TrackData::DifficultyType::Normal, type)});
        handle = std::make_shared<testing::FakeChartHandle>();
        handle->chart = Build();
        handle->LoadIfNeeded();
        // Any earlier play is dropped, so the new one is the first play state, the one the tests
        // read.
        track->playStates.clear();
        track->playStates.push_back(std::make_unique<PlayState>(handle));
        Track::MusicPlayingValues& game = track->Values(Context::Game);
        game.isPlaying = true;
        // Pairs the present clock time with track time `from`, so the track stands exactly at
        // `from` when this returns.
        game.startedPlayingAtDsp = track->clock().SmoothedDspTime;
        game.startedPlayingFromTrackTime = from;
    }
    const std::vector<NoteSoundPlayer::PlayingNoteInfo>& Infos() const {
        return track->noteSoundPlayer()->PlayingNoteInfos();
    }
    engine::AudioSource* SourceOf(int id, bool worm) const {
        // The id alone is not enough: a hold has two entries under one id, its hit and its looping
        // slide, which only isWorm tells apart. Null means no such sound is scheduled.
        for (std::size_t i = 0; i < Infos().size(); ++i)
            if (Infos()[i].id == id && Infos()[i].isWorm == worm)
                return track->noteSoundPlayer()->PlayingNoteSoundSources()[i];
        return nullptr;
    }
    // The samples from a clip's start to its first audible one.
    long long ClipLead(const std::string& effect) {
        engine::GameObject* object = engine::GameObject::Create("probe");
        auto* probe = object->AddComponent<engine::AudioSource>();
        probe->SetClip(SoundEffect{0.0f, "", {"SoundEffects/" + effect}}.LoadedClips().at(0));
        // The start lies 50 ms ahead, so the clip is scheduled before it is due instead of
        // starting late.
        const double at = engine::AudioSettings::dspTime() + 0.05;
        Record();
        probe->PlayScheduled(at);
        while (engine::AudioSettings::dspTime() < at + 0.2) Frame(1);
        probe->Stop();
        Frame(1);
        recording = false;
        EXPECT_FALSE(Onsets().empty());
        // If the sound is due at sample 2400 and first heard at 2520, the lead is 120. The failed
        // expectation above does not end the function, so an empty list is handled here again.
        return Onsets().empty() ? 0 : Onsets()[0] - SampleOf(at);
    }

    PlayerSettingsData* settings = nullptr;
};

TEST_F(NoteSounds, OfNotesAtOneTimeOnlyTheMostImportantKindSounds) {
    PlayNotes({MakeNote(2.0f, Note::NormalNoteCode), MakeNote(2.0f, Note::HitCode),
               MakeNote(3.0f, Note::NormalNoteCode), MakeNote(3.0f, Note::NormalNoteCode)});
    const PlayableTrackData& data = *chart();
    ASSERT_EQ(data.NoteCount(), 4);
    // Notes at the same time may come out of the chart in either order, so the index of the drum
    // is looked up.
    const int drum = data.GetNote(0).type == Note::HitCode ? 0 : 1;
    EXPECT_EQ(NoteSoundPlayer::GetNoteSoundTypeForNote(drum, *track->FirstPlayState(), data), Sound::DrumHit);
    EXPECT_EQ(NoteSoundPlayer::GetNoteSoundTypeForNote(1 - drum, *track->FirstPlayState(), data), Sound::MatchNote);
    track->UpdateNoteSounds();
    // The second update must find the sounds already scheduled: four notes at two times still make
    // two sounds, not four.
    track->UpdateNoteSounds();
    ASSERT_EQ(Infos().size(), 2u);
    EXPECT_EQ(Infos()[0].id, drum);
    EXPECT_EQ(Infos()[1].id, 2);  // of two matches, the first
    EXPECT_EQ(SourceOf(drum, false)->clip()->GetName(), "SoundEffects/drumHitSoundEffect");
    EXPECT_EQ(SourceOf(2, false)->clip()->GetName(), "SoundEffects/coloredNoteSoundEffect");
}

TEST_F(NoteSounds, AHoldStartsItsHitAndItsLoopingSlideTogether) {
    PlayNotes({MakeNote(2.0f, Note::FreestyleSectionStart), MakeNote(2.5f, Note::SectionContinuationCode),
               MakeNote(3.0f, Note::SectionContinuationCode)});
    ASSERT_EQ(chart()->NoteData().freestyleSections().size(), 1u);
    track->UpdateNoteSounds();
    ASSERT_NE(SourceOf(0, false), nullptr);
    engine::AudioSource* slide = SourceOf(0, true);
    ASSERT_NE(slide, nullptr);
    EXPECT_FALSE(SourceOf(0, false)->loop());
    EXPECT_TRUE(slide->loop());
    EXPECT_EQ(slide->clip()->GetName(), "SoundEffects/slideLoopingSoundEffect");
    EXPECT_EQ(SourceOf(0, false)->clip()->GetName(), "SoundEffects/coloredHitNoteSoundEffect");

    // Once under way, the slide ends in the frame after its hold is done with.
    track->Values(Context::Game).startedPlayingFromTrackTime = 2.2;
    track->UpdateNoteSounds();
    EXPECT_EQ(SourceOf(0, true), slide);
    // The section records exist only after this sizing, and the test writes one of them directly,
    // casting away the const of the accessor to stand in for the judging.
    track->FirstPlayState()->EnsureBuffersAreSizedCorrectly();
    auto& sections = const_cast<std::vector<FreestyleSectionState>&>(track->FirstPlayState()->freestyleSectionState());
    ASSERT_EQ(sections.size(), 1u);
    sections[0].doneWithAtTime = 3.0f;
    track->UpdateNoteSounds();
    EXPECT_EQ(SourceOf(0, true), nullptr);
    EXPECT_FALSE(slide->isPlaying());
}

// The sounds land on the output sample of (note time - track time) / base pitch.
TEST_F(NoteSounds, ASoundIsScheduledAtItsTrackSecondsDividedByTheBasePitch) {
    // The clip may begin with silence, so an onset comes this many samples after the scheduled
    // start. It is measured once and subtracted in each case.
    const long long lead = ClipLead("coloredNoteSoundEffect");
    struct Case {
        double pitch;
        float ahead;
    };
    // The wait is track seconds over pitch: 1 s ahead at pitch 0.5 is heard after 2 s, 1.6 s at
    // pitch 1.5 after about 1.07 s.
    for (const Case c : {Case{0.5, 1.0f}, Case{1.5, 1.0f}, Case{1.5, 1.6f}, Case{1.0, 0.3f}}) {
        SCOPED_TRACE(c.pitch);
        SCOPED_TRACE(c.ahead);
        track->basePitch(c.pitch);
        PlayNotes({MakeNote(c.ahead, Note::NormalNoteCode, 2)});
        // No frame has passed since PlayNotes, so this is the same clock time it stored as the
        // start of the play.
        const double start = track->clock().SmoothedDspTime;
        Record();
        // Re-timed every frame until it starts.
        while (track->clock().SmoothedDspTime < start + c.ahead / c.pitch + 0.1) {
            track->UpdateNoteSounds();
            Frame(1);
        }
        const std::vector<long long> onsets = Onsets();
        ASSERT_FALSE(onsets.empty());
        // One sample either way is allowed for rounding to whole samples.
        EXPECT_LE(std::llabs(onsets[0] - lead - SampleOf(start + c.ahead / c.pitch)), 1);
        // An update without an active state cancels what is left, so no sound of this case reaches
        // the recording of the next.
        track->active.clear();
        track->UpdateNoteSounds();
        track->active = {State::PlayingTrack};
        recording = false;
    }
}

TEST_F(NoteSounds, EveryInactiveFrameCancelsEveryScheduledSound) {
    struct Case {
        const char* name;
        std::function<void()> makeInactive;
    };
    const Case cases[] = {
        {"paused", [this] { track->active.clear(); }},
        {"tick sounds off", [this] { TickSounds(false); }},
        {"calibration", [this] { PlayNotes({MakeNote(2.0f), MakeNote(2.5f)}, 0, TrackType::Calibration); }},
        {"preview",
         [this] {
             // The preview state is set before the play is built, so that the new play is made as
             // a preview.
             setup.setupParameters.previewState = PreviewState::Preview;
             PlayNotes({MakeNote(2.0f), MakeNote(2.5f)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves its own change behind, so preview state, tick sounds and active states
        // are all put back before the next play.
        setup.setupParameters.previewState = PreviewState::NotPreview;
        TickSounds(true);
        track->active = {State::PlayingTrack};
        PlayNotes({MakeNote(2.0f), MakeNote(2.5f)});
        track->UpdateNoteSounds();
        ASSERT_EQ(Infos().size(), 2u);
        // This is a copy, because the coming update empties the player's own list and the sources
        // still have to be checked afterwards.
        const std::vector<engine::AudioSource*> sources = track->noteSoundPlayer()->PlayingNoteSoundSources();
        c.makeInactive();
        track->UpdateNoteSounds();
        EXPECT_TRUE(Infos().empty());
        for (engine::AudioSource* source : sources) EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(NoteSounds, AnInvalidatedNoteIsCancelledAndNotesPanByColumn) {
    PlayNotes({MakeNote(2.0f, Note::NormalNoteCode, -2), MakeNote(2.5f, Note::ColoredNoteToHit, 1),
               MakeNote(3.0f, Note::PositiveSpinCode), MakeNote(3.5f, Note::NormalNoteCode, 0)});
    track->UpdateNoteSounds();
    ASSERT_EQ(Infos().size(), 4u);
    // The pan is the column times -0.25: column -2 gives 0.5, 1 gives -0.25 and 0 the centre. The
    // spin is expected at -0.5.
    EXPECT_FLOAT_EQ(SourceOf(0, false)->panStereo(), 0.5f);
    EXPECT_FLOAT_EQ(SourceOf(1, false)->panStereo(), -0.25f);
    EXPECT_FLOAT_EQ(SourceOf(2, false)->panStereo(), -0.5f);
    EXPECT_FLOAT_EQ(SourceOf(3, false)->panStereo(), 0.0f);

    track->FirstPlayState()->EnsureBuffersAreSizedCorrectly();
    auto& states = const_cast<std::vector<NoteState>&>(track->FirstPlayState()->noteStates());
    states[1].clearType = NoteClearType::Invalidated;
    // The source is fetched before the update, since the lookup finds nothing once the note is
    // cancelled.
    engine::AudioSource* cancelled = SourceOf(1, false);
    track->UpdateNoteSounds();
    EXPECT_EQ(SourceOf(1, false), nullptr);
    EXPECT_FALSE(cancelled->isPlaying());
    // Only the invalidated note goes; the other three stay scheduled.
    EXPECT_EQ(Infos().size(), 3u);
}

} // namespace
} // namespace vurn
