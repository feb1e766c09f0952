/*
 * Lets a test drive a wheel one frame at a time with input it chooses and time it controls. SetUp
 * puts a fake clock, a track and the game state services in their process-wide places and then
 * makes the wheel; TearDown empties those places again. A test adds input methods, sets what each
 * will report, and calls Update, which moves the clock and runs the wheel's update. Play states
 * are built from lists of notes and reach the wheel only when passed to Update.
 */
#pragma once
// The wheel update tests' fixture: a play state on a scripted chart, a playing track and scripted input.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "input/InputMapping.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/math/MathUtils.h"
#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/LogCapture.h"
#include "core/debug/DebugOptions.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Event.h"
#include "judging/Wheel.h"
#include "judging/WheelParticleColors.h"
#include "judging/WheelInputFrameState.h"
#include "judging/WheelUpdateServices.h"
#include "judging/WheelVisuals.h"
#include "play/PlayState.h"
#include "play/PlayStateLevelHealth.h"
#include "play/Track.h"
#include "play/tests/PlayStateTestSupport.h"

namespace vurn {
namespace {

using testing::FakeChartHandle;
using testing::MakeNote;

constexpr float OneFrame = 1.0f / 60.0f;

// Reports what the test scripts for the next frame.
class ScriptedMethod : public WheelInputMethod {
public:
    explicit ScriptedMethod(vurn::WheelInputType type = vurn::WheelInputType::Touch) : m_type(type) { Enable(); }
    // Stays as set after it is read, so a turn of 10 degrees is repeated at every update until the
    // test changes it.
    WheelInputState next;
    vurn::WheelInputType WheelInputType() const override { return m_type; }
    WheelInputState CalculateWheelInputState(PlayState&, Wheel&) override { return next; }

private:
    vurn::WheelInputType m_type;
};

// The delta is in degrees for one frame: 8 at the default frame length is 480 degrees a second.
// Engaged sets the held flag too.
WheelInputState Turn(float delta, bool engaged = true) {
    WheelInputState state;
    state.cursorAngleDelta = delta;
    state.cursorIsEngaged = engaged;
    state.cursorIsHeld = engaged;
    return state;
}

// The scene's track, playing unless told otherwise.
class PlayingTrack : public Track {
public:
    // When false, the track denies being in any state, not just the playing one.
    bool playing = true;
    bool IsInGameState(TrackGameState state) const override {
        return playing && state == TrackGameState::PlayingTrack;
    }
};

// The play's state stays active (spins may run).
struct WheelStates : IWheelGameStateServices {
    bool PlayingTrackStaysActive() override { return true; }
};

// A wheel on a fake game clock whose track is playing, over charts made in
// memory; every input method is the test's own.
class WheelUpdateTest : public testing::PlayStateChartTest {
protected:
    // The fakes go in before the wheel is made, so the component never starts on the real clock or
    // without a track.
    void SetUp() override {
        PlayStateChartTest::SetUp();
        clock.timeValue = 10.0f;
        Time::SetCurrentImplementationForTests(&clock);
        engine::ProcessInstance<ITrack>::Install(&track);
        engine::ProcessInstance<IWheelGameStateServices>::Install(states);
        InputMapping::Reset();
        object = Make("Wheel");
        wheel = object->AddComponent<Wheel>();
        // The shipped wheel's tuning.
        wheel->wheelFriction = 0.005f;
        // Multiplied by the friction above this gives 0.5, the factor for drawn spins. The product
        // must stay below 1, or its logarithm changes sign.
        wheel->spinningFrictionScale = 100.0f;
    }
    // The clock and track are members installed by plain pointer, so they must be taken out before
    // the fixture dies. The level health is cleared as well, though SetUp doesn't install it,
    // because a test may.
    void TearDown() override {
        engine::ProcessInstance<ITrack>::Clear();
        engine::ProcessInstance<IWheelGameStateServices>::Clear();
        InputMapping::Reset();
        engine::ProcessInstance<IPlayerLevelHealth>::Clear();
        Time::SetCurrentImplementationForTests(nullptr);
        PlayStateChartTest::TearDown();
    }

    // The fixture owns the method and the wheel holds a plain pointer. The returned reference
    // stays good when more are added, since the vector moves only the owning pointers.
    ScriptedMethod& AddMethod(vurn::WheelInputType type = vurn::WheelInputType::Touch) {
        methods.push_back(std::make_unique<ScriptedMethod>(type));
        wheel->wheelInputMethods.push_back(methods.back().get());
        return *methods.back();
    }
    void Update(PlayState* playState = nullptr, float seconds = OneFrame) {
        // Time moves first, so the update sees the full step as its frame time.
        clock.Advance(seconds);
        wheel->UpdateWheel(&track, playState);
    }
    WheelVisuals* AddVisuals() {
        engine::GameObject* visualsObject = Make("Visuals", object->transform());
        WheelVisuals* visuals = visualsObject->AddComponent<WheelVisuals>();
        wheel->wheelVisuals = visuals;
        return visuals;
    }
    // Each call replaces the handle kept in the fixture. The buffers are sized before the play is
    // returned, so a test can edit note states straight away.
    std::unique_ptr<PlayState> PlayOf(const std::vector<Note>& notes,
                                      TrackData::DifficultyType difficulty = TrackData::DifficultyType::Normal) {
        handle = Loaded(notes, difficulty);
        auto playState = std::make_unique<PlayState>(handle);
        playState->EnsureBuffersAreSizedCorrectly();
        return playState;
    }

    FakeTime clock;
    PlayingTrack track;
    std::shared_ptr<WheelStates> states = std::make_shared<WheelStates>();
    engine::GameObject* object = nullptr;
    Wheel* wheel = nullptr;
    std::vector<std::unique_ptr<ScriptedMethod>> methods;
    std::shared_ptr<FakeChartHandle> handle;
};

} // namespace
} // namespace vurn
