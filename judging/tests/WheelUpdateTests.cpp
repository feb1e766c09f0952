// Tests of the wheel's per-frame update: opposed turns, taps and holds, previews and bounce-backs.
#include "judging/tests/WheelUpdateFixture.h"

namespace vurn {
namespace {

TEST_F(WheelUpdateTest, OpposedEngagedTurnsCancelAndTheComputerFrameIgnoresTouch) {
    ScriptedMethod& touch = AddMethod();
    ScriptedMethod& other = AddMethod();
    ScriptedMethod& computer = AddMethod(vurn::WheelInputType::AI);
    wheel->wheelState.currentAngle = wheel->wheelState.cursorAngle = 100.0f;

    // Both deltas enter both sums, which cancel.
    touch.next = Turn(8.0f);
    other.next = Turn(-8.0f);
    computer.next = Turn(20.0f);
    Update();
    EXPECT_FLOAT_EQ(wheel->currentAngle(), 100.0f);
    EXPECT_FLOAT_EQ(wheel->wheelState.cursorAngle, 100.0f);
    EXPECT_FLOAT_EQ(wheel->wheelState.rotationSpeed, 0.0f);
    EXPECT_TRUE(wheel->IsAnyCursorEngaged());

    // One method alone turns the wheel; the computer player is ignored.
    other.next = {};
    Update();
    EXPECT_FLOAT_EQ(wheel->currentAngle(), 108.0f);
    EXPECT_FLOAT_EQ(wheel->wheelState.cursorAngle, 108.0f);

    // A computer-controlled frame takes the computer player's turn and drops
    // the touch, which still counts as the player's input.
    wheel->MakeCpuControlledThisFrame();
    clock.unscaledTimeValue = 50.0f;
    touch.next = Turn(8.0f);
    Update();
    EXPECT_FLOAT_EQ(wheel->currentAngle(), 128.0f);
    EXPECT_FLOAT_EQ(wheel->inputState.lastInputMadeAtUnscaledTime(), clock.unscaledTimeValue);
}

TEST_F(WheelUpdateTest, TapsAndHoldsReachTheTapChannels) {
    ScriptedMethod& touch = AddMethod();
    touch.next.tappedWheel = true;
    touch.next.holdingDrum = true;
    Update();
    // A wheel tap is a drum tap too.
    EXPECT_TRUE(wheel->inputState.wheelTap.wasTappedThisFrame());
    EXPECT_TRUE(wheel->inputState.drumTap.wasTappedThisFrame());
    EXPECT_TRUE(wheel->inputState.drumTap.isHeldDown());
    EXPECT_FALSE(wheel->inputState.wheelTap.isHeldDown());
}

TEST_F(WheelUpdateTest, NoInputReachesTheWheelOutsidePlayOrInAPreview) {
    ScriptedMethod& touch = AddMethod();
    touch.next = Turn(10.0f);
    track.playing = false;
    Update();
    EXPECT_FLOAT_EQ(wheel->currentAngle(), 0.0f);

    // The track's first play demonstrates its tutorial now.
    track.playing = true;
    TrackData* demonstrated = Chart({MakeNote(5.0f)});
    TrackData::TutorailObject demonstration;
    demonstration.startTime = 0.0f;
    demonstration.endTime = 10.0f;
    demonstration.isDemonstration = true;
    demonstrated->tutorialObjects.push_back(demonstration);
    handle = std::make_shared<FakeChartHandle>();
    BuildInto(*handle, {demonstrated});
    handle->LoadIfNeeded();
    // The demonstration is read from the track's first play.
    track.playStates.insert(track.playStates.begin(), std::make_unique<PlayState>(handle));
    ASSERT_TRUE(track.IsDemonstrating());
    int& disabled = InputMapping::disableCounter;
    int seenDuringUpdate = 0;
    struct Probe : ScriptedMethod {
        int* seen = nullptr;
        int* counter = nullptr;
        WheelInputState CalculateWheelInputState(PlayState& p, Wheel& w) override {
            *seen = *counter;
            return ScriptedMethod::CalculateWheelInputState(p, w);
        }
    };
    auto probe = std::make_unique<Probe>();
    probe->seen = &seenDuringUpdate;
    probe->counter = &disabled;
    wheel->wheelInputMethods.push_back(probe.get());
    Update();
    // A demonstration disables input mapping for the update only.
    EXPECT_EQ(seenDuringUpdate, 1);
    EXPECT_EQ(disabled, 0);
    wheel->wheelInputMethods.pop_back();
    track.playStates.erase(track.playStates.begin());
}

TEST_F(WheelUpdateTest, ABounceBackLastsHalfASecond) {
    AddVisuals();
    engine::GameObject* wedge = Make("Wedge", object->transform());
    Wheel::WedgeVisuals record;
    record.angleOffset = 7.5f;
    record.transform = wedge->transform();
    wheel->wedgeMeshAnimators.push_back(record);

    wheel->AddBounceBack(7.5f, 1.00f, 1.0f);
    wheel->AddBounceBack(7.5f, 0.98f, 1.0f);
    track.currentAudioTrackTime = 1.49f;
    Update();
    ASSERT_EQ(wheel->wheelState.bounceBacks.size(), 1u);
    EXPECT_FLOAT_EQ(wheel->wheelState.bounceBacks[0].time, 1.0f);

    // A fresh hit squeezes its wedge to 95 %.
    wheel->AddBounceBack(7.5f, 1.49f, 1.0f);
    Update();
    EXPECT_NEAR(wedge->transform()->localScale().x, 0.95f, 1e-5f);
}

TEST_F(WheelUpdateTest, AWheelWithoutVisualsDropsItsOldBounceBacksToo) {
    wheel->AddBounceBack(7.5f, 1.00f, 1.0f);
    wheel->AddBounceBack(7.5f, 0.98f, 1.0f);
    track.currentAudioTrackTime = 1.49f;
    Update();
    ASSERT_EQ(wheel->wheelState.bounceBacks.size(), 1u);
    track.currentAudioTrackTime = 2.0f;
    Update();
    EXPECT_TRUE(wheel->wheelState.bounceBacks.empty());
}

TEST_F(WheelUpdateTest, LowHealthShowsTheHealthLayerFromAFloatRatio) {
    engine::testing::LogCapture log;
    WheelVisuals* visuals = AddVisuals();
    auto controller = engine::ReadAssetJson<engine::AnimatorController>(
        R"({"type": "engine::AnimatorController", "name": "Damage", "data": {"layers": [
            {"name": "Base Layer", "states": [{"name": "Idle"}]},
            {"name": "HEALTH", "defaultWeight": 0, "states": [{"name": "Low"}]}]}})");
    ASSERT_TRUE(controller.status.Ok()) << controller.status.message;
    engine::Animator* damage = visuals->gameObject()->AddComponent<engine::Animator>();
    damage->runtimeAnimatorController = controller.value.get();
    visuals->damageAnimator = damage;
    wheel->lowHealthPercentage = 0.2f;
    struct FixedMaxHp : IPlayerLevelHealth {
        int CurrentMaxHpByLevel(int) override { return maximum; }
        int maximum = 10;
    };
    auto levels = std::make_shared<FixedMaxHp>();
    engine::ProcessInstance<IPlayerLevelHealth>::Install(levels);
    auto playState = PlayOf({MakeNote(5.0f)});
    ASSERT_EQ(playState->MaxHealth(), 10);

    playState->health(2);
    Update(playState.get());
    EXPECT_EQ(wheel->wheelHealthLayerIndex, 1);
    EXPECT_FLOAT_EQ(damage->GetLayerWeight(1), 1.0f);
    playState->health(3);
    Update(playState.get());
    EXPECT_FLOAT_EQ(damage->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    // A maximum of 0 is an error, logged once, and shows no low health.
    levels->maximum = 0;
    playState->health(0);
    Update(playState.get());
    Update(playState.get());
    EXPECT_FLOAT_EQ(damage->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);

    // The conductor's stand-in play state before any play has no chart: no low health and no error.
    PlayState standIn;
    Update(&standIn);
    EXPECT_FLOAT_EQ(damage->GetLayerWeight(1), 0.0f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(WheelUpdateTest, ShakingNeedsTheTurnOfTheComingNotesAndNeverHappensOnTheTopDifficulty) {
    // 0.2 s apart, colour 0 then colour 1 in one column: a 15 degree turn.
    const std::vector<Note> notes = {MakeNote(1.0f, Note::NormalNoteCode, 0, 0),
                                     MakeNote(1.2f, Note::NormalNoteCode, 0, 1)};
    auto playState = PlayOf(notes);
    playState->currentTrackTime = 1.0f;
    EXPECT_FLOAT_EQ(wheel->FindMaxShakingSpeed(playState->trackData(), playState.get()), 225.0f);
    EXPECT_FLOAT_EQ(wheel->FindMaxShakingSpeed(nullptr, nullptr), 0.1f);
    auto topPlay = PlayOf(notes, TrackData::DifficultyType::QZ);
    topPlay->currentTrackTime = 1.0f;
    EXPECT_FLOAT_EQ(wheel->FindMaxShakingSpeed(topPlay->trackData(), topPlay.get()), 100000.0f);

    // Wild swings of 12 degrees a frame, for half a second.
    wheel->shakeWheelSettingsList = {{0.3f, 2, Wheel::ShakeWheelState::Default}};
    auto swing = [&](PlayState* play) {
        for (int frame = 0; frame < 30; ++frame) {
            wheel->wheelState.prevFrameAngle = 0.0f;
            wheel->wheelState.currentAngle = frame % 2 ? 12.0f : -12.0f;
            clock.Advance(OneFrame);
            wheel->DetectWheelShake(play->trackData(), play);
        }
    };
    swing(playState.get());
    EXPECT_TRUE(wheel->IsWheelShaking());
    // The window is at most shakeWheelRotationAngle / 225 s.
    EXPECT_FLOAT_EQ(wheel->wheelState.shakeCooldown, 10.0f / 225.0f);
    EXPECT_FLOAT_EQ(wheel->wheelState.lastShakePower, 1.2f);
    EXPECT_FLOAT_EQ(wheel->WheelShakeIntensity(), 1.0f);

    wheel->ClearShakeDetection();
    EXPECT_FALSE(wheel->IsWheelShaking());
    // On the top difficulty a shake lasts a ten-thousandth of a second: gone by the next frame.
    swing(topPlay.get());
    EXPECT_FLOAT_EQ(wheel->wheelState.shakeCooldown, 10.0f / 100000.0f);
    clock.Advance(OneFrame);
    EXPECT_FALSE(wheel->IsWheelShaking());

    // A rule that needs no swings reports at once, with no intensity.
    wheel->ClearShakeDetection();
    wheel->wheelFrameBuffer.Clear();
    wheel->shakeWheelSettingsList = {{0.3f, 0, Wheel::ShakeWheelState::Default}};
    clock.Advance(OneFrame);
    wheel->DetectWheelShake(nullptr, nullptr);
    EXPECT_TRUE(wheel->IsWheelShaking());
    EXPECT_FLOAT_EQ(wheel->wheelState.lastShakePower, -1.0f);
    EXPECT_FLOAT_EQ(wheel->WheelShakeIntensity(), 0.0f);
}

TEST_F(WheelUpdateTest, TheShakingSpeedFollowsTheNotesTheirCentreOffsetsAndThePlaysOwnChart) {
    // Colours 0, 1, 0 in one column at 1.0, 1.2 and 1.3 s: turns of 15 degrees
    // in 0.2 s and then in 0.1 s, so 450 degrees a second (times 3) at most.
    const std::vector<Note> notes = {MakeNote(1.0f, Note::NormalNoteCode, 0, 0),
                                     MakeNote(1.2f, Note::NormalNoteCode, 0, 1),
                                     MakeNote(1.3f, Note::NormalNoteCode, 0, 0)};
    auto playState = PlayOf(notes);
    const PlayableTrackData* chart = playState->trackData();
    // The same notes, but the last at 1.22 s: the draw windows read the play's own times.
    auto otherPlay = PlayOf({notes[0], notes[1], MakeNote(1.22f, Note::NormalNoteCode, 0, 0)});
    struct Case {
        const char* what;
        PlayState* play;
        float beyond;
        int invalidated;
        float lastCentreOffset;
        float expected;
    };
    for (const Case& c : {
             Case{"every note", playState.get(), 0.0f, -1, 0.0f, 450.0f},
             Case{"the last note hidden", playState.get(), 1.25f, -1, 0.0f, 225.0f},
             Case{"the middle note invalidated", playState.get(), 0.0f, 1, 0.0f, 0.1f},
             // 20 degrees back, 10 the short way round two blocks.
             Case{"the last note moved by judging", playState.get(), 0.0f, -1, -5.0f, 300.0f},
             Case{"a play of another chart", otherPlay.get(), 1.25f, -1, 0.0f, 450.0f},
         }) {
        PlayState& play = *c.play;
        play.currentTrackTime = 1.0f;
        play.dontDrawNotesBeyondTime = c.beyond;
        for (int i = 0; NoteState* record = play.EditNoteState(i); ++i) *record = NoteState();
        if (c.invalidated >= 0) play.EditNoteState(c.invalidated)->clearType = NoteClearType::Invalidated;
        play.EditNoteState(2)->centerOffset = c.lastCentreOffset;
        EXPECT_NEAR(wheel->FindMaxShakingSpeed(chart, &play), c.expected, 0.01f) << c.what;
    }
    // Without a play the time is 0 and the notes lie more than 0.5 s ahead.
    EXPECT_FLOAT_EQ(wheel->FindMaxShakingSpeed(chart, nullptr), 0.1f);

    // A note within 0.001 s of a found one is passed over (else the turn from
    // it to 1.3 s would be 15 degrees in under 0.1 s), and a spin ends the
    // walk (else the last turn would be 15 degrees in 0.1 s).
    auto spinAhead = PlayOf({MakeNote(1.0f, Note::NormalNoteCode, 0, 0), MakeNote(1.2f, Note::NormalNoteCode, 0, 1),
                             MakeNote(1.2005f, Note::NormalNoteCode, 2, 1), MakeNote(1.3f, Note::NormalNoteCode, 0, 1),
                             MakeNote(1.35f, Note::PositiveSpinCode), MakeNote(1.4f, Note::NormalNoteCode, 0, 0)});
    spinAhead->currentTrackTime = 1.0f;
    EXPECT_NEAR(wheel->FindMaxShakingSpeed(spinAhead->trackData(), spinAhead.get()), 225.0f, 0.01f);
}

TEST_F(WheelUpdateTest, TheRotatingPartFollowsTheDrawnAngleWhetherTheWheelMovesOrStandsStill) {
    engine::Transform* spinning = Make("Spinning", object->transform())->transform();
    wheel->wheelSpinning = spinning;
    ScriptedMethod& method = AddMethod();
    // The drawn angle within its 30 degree repeat, about the forward axis.
    auto expected = [&] {
        const float angle = wheel->wheelState.visualAngle - MathUtils::RoundedFloor(wheel->wheelState.visualAngle, 30.0f);
        return engine::Quaternion::AngleAxis(angle, engine::Vector3::forward);
    };
    auto same = [](engine::Quaternion a, engine::Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    };
    for (float turn : {10.0f, 0.0f, 0.0f, -4.0f, 25.0f, 0.0f}) {
        method.next = Turn(turn);
        Update();
        EXPECT_TRUE(same(spinning->localRotation(), expected())) << turn;
    }
    // Another rotating part standing in gets the rotation at once, though the wheel stands still.
    engine::Transform* other = Make("Other", object->transform())->transform();
    wheel->wheelSpinning = other;
    method.next = Turn(0.0f);
    Update();
    EXPECT_TRUE(same(other->localRotation(), expected()));
    EXPECT_FALSE(same(other->localRotation(), engine::Quaternion::identity));
}

TEST_F(WheelUpdateTest, TheKeptShakingLookAheadFollowsEveryChangeOfItsNotesAndRecords) {
    // Coloured notes in changing columns, pairs, drums and a spin: frame by
    // frame the wheel that keeps its look-ahead must answer as a new one does.
    std::vector<Note> notes;
    for (int i = 0; i < 50; ++i) {
        const float time = 0.3f + 0.07f * static_cast<float>(i);
        if (i == 20) notes.push_back(MakeNote(time, Note::PositiveSpinCode));
        else if (i % 9 == 4) notes.push_back(MakeNote(time, Note::HitCode));
        else notes.push_back(MakeNote(time, Note::NormalNoteCode, (i * 5) % 9 - 4, (i * i) % 3 == 1 ? 1 : 0));
        if (i == 30) notes.push_back(MakeNote(time + 0.0005f, Note::NormalNoteCode, 3, 1));
        // Pairs, whose second notes the chain of steps passes over.
        if (i % 7 == 2) notes.push_back(MakeNote(time, Note::NormalNoteCode, (i * 3) % 9 - 4, i % 2));
        if (i == 40) notes.push_back(MakeNote(time + 0.002f, Note::NormalNoteCode, -2, 0));
    }
    auto playState = PlayOf(notes);
    const PlayableTrackData* chart = playState->trackData();
    auto otherPlay = PlayOf({MakeNote(2.0f, Note::NormalNoteCode, 0, 0), MakeNote(2.1f, Note::NormalNoteCode, 4, 1)});
    auto anew = [&](const PlayableTrackData* searched, const PlayState& play) {
        Wheel* fresh = Make("Fresh")->AddComponent<Wheel>();
        fresh->trackWidthAngle = wheel->trackWidthAngle;
        return fresh->FindMaxShakingSpeed(searched, &play);
    };
    auto ahead = [&](PlayState& play, int by) {
        return play.EditNoteState(play.trackData()->GetLastNoteIndexBeforeTime(play.currentTrackTime) + by);
    };
    float t = 0.0f;
    for (int frame = 0; frame < 260; ++frame) {
        PlayState& play = *playState;
        // Judging moves notes in reach and invalidates them.
        if (NoteState* record = frame % 5 == 0 ? ahead(play, 1 + frame % 4) : nullptr)
            record->centerOffset = static_cast<float>(frame * 37 % 23 - 11);
        if (NoteState* record = frame % 11 == 0 ? ahead(play, 1 + frame % 3) : nullptr)
            record->clearType = record->IsInvalidated() ? NoteClearType::Pending : NoteClearType::Invalidated;
        if (frame == 91) play.dontDrawNotesBeyondTime = t + 0.25f;
        if (frame == 102) play.dontDrawNotesBeyondTime = 0.0f;
        if (frame == 113) play.dontDrawNotesBeforeIndex = 25;
        if (frame == 124) play.dontDrawNotesBeforeIndex = 0;
        if (frame == 150) t -= 1.5f;  // a rewind
        if (frame == 200) wheel->trackWidthAngle = 40.0f;
        play.currentTrackTime = t;
        if (frame == 230) {
            // Another chart and another play at the same time, and back.
            otherPlay->currentTrackTime = t;
            ASSERT_EQ(wheel->FindMaxShakingSpeed(otherPlay->trackData(), otherPlay.get()),
                      anew(otherPlay->trackData(), *otherPlay));
            ASSERT_EQ(wheel->FindMaxShakingSpeed(otherPlay->trackData(), &play),
                      anew(otherPlay->trackData(), play));
        }
        ASSERT_EQ(wheel->FindMaxShakingSpeed(chart, &play), anew(chart, play)) << "frame " << frame << " at " << t << " s";
        t += OneFrame;
    }
}

TEST_F(WheelUpdateTest, TheKeptShakingLookAheadMovesOntoTheSecondNoteOfAPair) {
    // Chords of two and three notes whose later notes lie far from the first:
    // the turn on from a chord's last note is the fastest in reach, and the
    // kept look-ahead, stepping onto it, must measure it from that note.
    std::vector<Note> notes;
    for (int i = 0; i < 30; ++i) {
        const float time = 0.5f + 0.12f * static_cast<float>(i);
        notes.push_back(MakeNote(time, Note::NormalNoteCode, i % 3 - 1, i % 2));
        if (i % 2 == 0) notes.push_back(MakeNote(time, Note::NormalNoteCode, 4 - i % 5, 1 - i % 2));
        if (i % 6 == 0) notes.push_back(MakeNote(time + 0.0005f, Note::NormalNoteCode, -4, i % 2));
    }
    auto playState = PlayOf(notes);
    const PlayableTrackData* chart = playState->trackData();
    float t = 0.0f;
    for (int frame = 0; frame < 260; ++frame) {
        playState->currentTrackTime = t;
        Wheel* fresh = Make("Fresh")->AddComponent<Wheel>();
        fresh->trackWidthAngle = wheel->trackWidthAngle;
        ASSERT_EQ(wheel->FindMaxShakingSpeed(chart, playState.get()), fresh->FindMaxShakingSpeed(chart, playState.get()))
            << "frame " << frame << " at " << t << " s";
        t += OneFrame;
    }
}

TEST_F(WheelUpdateTest, TheFramesShakeDetectionLooksAheadFromThePlaysOwnTime) {
    // A rule that needs no swings reports every frame, for as long as its window.
    wheel->shakeWheelSettingsList = {{0.3f, 0, Wheel::ShakeWheelState::Default}};
    // From 1.25 s the coming turn is 15 degrees in 0.3 s (150 a second, times 3);
    // from before 1 s it would be 15 degrees in 0.2 s.
    auto playState = PlayOf({MakeNote(1.0f, Note::NormalNoteCode, 0, 0), MakeNote(1.2f, Note::NormalNoteCode, 0, 1),
                             MakeNote(1.5f, Note::NormalNoteCode, 0, 0)});
    playState->currentTrackTime = 1.25f;
    // The track's time is the play's, then another: the frame's own lookup is
    // reused only in the first case.
    for (const float audioTime : {1.25f, 0.0f}) {
        track.currentAudioTrackTime = audioTime;
        Update(playState.get());
        EXPECT_NEAR(wheel->wheelState.shakeCooldown, 10.0f / 150.0f, 1e-4f) << audioTime;
    }
}

// A spin from 1 s to 3 s that judging has accepted, then a coloured note.
class WheelAutoSpinTest : public WheelUpdateTest {
protected:
    std::unique_ptr<PlayState> SpinningPlay(int spinCode) {
        auto playState = PlayOf({MakeNote(1.0f, spinCode), MakeNote(3.0f, Note::NormalNoteCode, 2, 1)});
        const auto& spins = playState->trackData()->NoteData().spinnerSections();
        EXPECT_EQ(spins.size(), 1u);
        playState->lastSpinSectionEntered = 0;
        SpinSectionState& state = *playState->EditSpinSectionState(0);
        state.state = SpinSectionState::State::IsSpinning;
        state.firstPassedAtTime = 1.0f;
        At(*playState, 1.5f);
        return playState;
    }
    void At(PlayState& playState, float time) {
        playState.currentTrackTime = time;
        playState.currentGameplayTime(time);
        track.currentAudioTrackTime = time;
    }
};

TEST_F(WheelAutoSpinTest, TheDrawnSpinFollowsTheAccelerationAndFasterInputOfItsSign) {
    for (const int code : {Note::PositiveSpinCode, Note::NegativeSpinCode}) {
        const float sign = code == Note::PositiveSpinCode ? 1.0f : -1.0f;
        auto playState = SpinningPlay(code);
        ScriptedMethod& touch = AddMethod();
        wheel->wheelState = {};
        // The terminal speed of 1000 degrees/s² under friction 0.5 a second.
        const float step = 1000.0f / -std::log(0.5f) * OneFrame;

        Update(playState.get());
        EXPECT_EQ(wheel->wheelState.currentSpinningDirection, static_cast<int>(sign));
        EXPECT_FLOAT_EQ(wheel->currentAngle(), 0.0f);
        EXPECT_NEAR(wheel->wheelState.visualAngle, sign * step, 1e-3f) << code;

        // Slower input of the same sign and input against the spin leave the drawn spin alone.
        for (const float delta : {sign * 5.0f, -sign * 40.0f}) {
            const float before = wheel->wheelState.visualAngle;
            touch.next = Turn(delta);
            Update(playState.get());
            EXPECT_NEAR(wheel->wheelState.visualAngle - before, sign * step, 1e-3f) << delta;
        }
        // Faster input of its sign takes over.
        const float before = wheel->wheelState.visualAngle;
        touch.next = Turn(sign * 40.0f);
        Update(playState.get());
        EXPECT_NEAR(wheel->wheelState.visualAngle - before, sign * 40.0f, 1e-3f);
        touch.next = {};
        wheel->wheelInputMethods.clear();
    }
}

TEST_F(WheelAutoSpinTest, WhenTheSpinEndsTheWheelJumpsOnceToTheNextColouredNote) {
    auto playState = SpinningPlay(Note::PositiveSpinCode);
    ScriptedMethod& touch = AddMethod();
    touch.next = Turn(30.0f);
    Update(playState.get());
    Update(playState.get());
    EXPECT_TRUE(wheel->wheelState.snapWheelWhenNoLongerAccelerating);

    // The spin stops: one jump, at rest.
    touch.next = {};
    playState->EditSpinSectionState(0)->state = SpinSectionState::State::Stopped;
    Update(playState.get());
    const float desired =
        MathUtils::Repeat(wheel->GetDesiredWheelAngleForNote(playState->trackData(), playState.get(), 1), 360.0f);
    EXPECT_FLOAT_EQ(wheel->currentAngle(), desired);
    EXPECT_FLOAT_EQ(wheel->wheelState.rotationSpeed, 0.0f);
    EXPECT_EQ(wheel->wheelState.currentSpinningDirection, 0);
    EXPECT_FALSE(wheel->wheelState.snapWheelWhenNoLongerAccelerating);

    // No second jump.
    touch.next = Turn(4.0f);
    Update(playState.get());
    EXPECT_FLOAT_EQ(wheel->currentAngle(), MathUtils::Repeat(desired + 4.0f, 360.0f));
}

// The accepted spin runs up to its section's end time and not a step beyond it.
TEST_F(WheelAutoSpinTest, TheAutoSpinRunsUpToItsSectionsEndAndNotBeyond) {
    auto playState = SpinningPlay(Note::PositiveSpinCode);
    const float end = playState->trackData()->NoteData().spinnerSections().at(0).endsAtTime;
    for (const float time : {2.0f, end, std::nextafter(end, 10.0f)}) {
        At(*playState, time);
        const bool running = time <= end;
        float acceleration = 0.0f;
        EXPECT_EQ(wheel->CheckIsInSpin(&track, playState.get(), true, acceleration), running ? 0 : -1) << time;
        EXPECT_EQ(acceleration > 0.0f, running) << time;
        EXPECT_EQ(wheel->wheelState.spinnerDirection, running ? 1 : 0) << time;
    }
}

// Judging spins the section but no auto-spin runs (none was entered): the
// drawn wheel follows the wheel one for one within the section's times only,
// and eases towards it again from the section's end.
TEST_F(WheelAutoSpinTest, AJudgedSpinIsDrawnOnlyWithinItsSectionsTimes) {
    auto playState = SpinningPlay(Note::PositiveSpinCode);
    playState->lastSpinSectionEntered = -1;
    const float end = playState->trackData()->NoteData().spinnerSections().at(0).endsAtTime;
    ScriptedMethod& touch = AddMethod();
    touch.next = Turn(1.0f);
    touch.next.desiredVisualLerpSpeed = 1.0f;
    for (const float time : {2.0f, std::nextafter(end, 0.0f), end}) {
        At(*playState, time);
        Wheel::WheelState& s = wheel->wheelState;
        s.visualAngle = s.currentAngle = s.cursorAngle = 100.0f;
        s.currentVisualLerpSpeed = 0.5f;
        Update(playState.get());
        const float drawn = s.visualAngle - 100.0f;
        if (time < end) EXPECT_NEAR(drawn, 1.0f, 1e-4f) << time;
        else EXPECT_LT(drawn, 0.99f) << time;
    }
}

TEST_F(WheelAutoSpinTest, ABadSpinningFrictionIsLoggedOnceAndStillSpinsTheRightWay) {
    engine::testing::LogCapture log;
    auto playState = SpinningPlay(Note::PositiveSpinCode);
    // 0.5 x 100: ln(50) > 0 would run the spin backwards.
    wheel->wheelFriction = 0.5f;
    Update(playState.get());
    Update(playState.get());
    EXPECT_GT(wheel->wheelState.visualAngle, 0.0f);
    EXPECT_TRUE(std::isfinite(wheel->wheelState.visualAngle));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST_F(WheelUpdateTest, RecordingKeepsTheMergedInputAndPlaybackWaitsForIt) {
    ScriptedMethod& touch = AddMethod();
    ScriptedMethod& playback = AddMethod(vurn::WheelInputType::RecordedInput);
    wheel->_recordedInputPlaybackWheelInput = &playback;
    auto playState = PlayOf({MakeNote(5.0f)});
    track.currentAudioTrackTime = 2.0f;

    DebugOptions::RecordInput = true;
    touch.next = Turn(6.0f);
    touch.next.tappedWheel = true;
    Update(playState.get());
    DebugOptions::RecordInput = false;
    EXPECT_FALSE(playback.IsEnabled());
    ASSERT_TRUE(playState->wheelInputFrames);
    ASSERT_EQ(playState->wheelInputFrames->size(), 1u);
    const WheelInputFrameState& frame = playState->wheelInputFrames->front();
    EXPECT_FLOAT_EQ(frame.time, 2.0f);
    EXPECT_FLOAT_EQ(frame.wheelAngle, 6.0f);
    EXPECT_FLOAT_EQ(frame.cursorAngle, 6.0f);
    EXPECT_FLOAT_EQ(frame.state.cursorAngleDelta, 6.0f);
    EXPECT_TRUE(frame.state.tappedWheel);
    EXPECT_TRUE(frame.state.cursorIsEngaged);

    // Once something is recorded and recording is off, playback runs.
    touch.next = {};
    Update(playState.get());
    EXPECT_TRUE(playback.IsEnabled());
    EXPECT_EQ(playState->wheelInputFrames->size(), 1u);
}

TEST_F(WheelUpdateTest, AimHelpDimsTheWedgesThenSnapsToTheNote) {
    auto playState = PlayOf({MakeNote(2.0f, Note::NormalNoteCode, 3, 1)});
    playState->helpAimingAtNoteIndex = 0;
    playState->disableWheelUntilTime = 1.0f;
    playState->currentGameplayTime(0.9f);
    Update(playState.get());
    EXPECT_FLOAT_EQ(wheel->disableWedgesAmount, 12.0f * OneFrame);
    EXPECT_EQ(playState->helpAimingAtNoteIndex, 0);

    playState->currentGameplayTime(1.0f);
    Update(playState.get());
    EXPECT_EQ(playState->helpAimingAtNoteIndex, -1);
    const float desired = wheel->GetDesiredWheelAngleForNote(playState->trackData(), playState.get(), 0);
    EXPECT_FLOAT_EQ(wheel->currentAngle(), desired);
    EXPECT_FLOAT_EQ(wheel->wheelState.snapDeltaThisFrame, desired);
    EXPECT_NEAR(wheel->disableWedgesAmount, 7.0f * OneFrame, 1e-6f);
}

} // namespace
} // namespace vurn
