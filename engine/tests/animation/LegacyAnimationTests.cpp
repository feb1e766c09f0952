// Tests of the legacy animation component: playing clips by name, sampling, blending, events, ends and copies.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Graphics.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"

namespace engine::testing {
// Set, larger requests to operator new on this thread fail (AudioThreadTests.cpp
// replaces the operator for the whole test binary).
extern thread_local std::size_t t_allocationCap;
} // namespace engine::testing

namespace engine {
namespace {

// A lamp part the clips drive, which also takes their events.
class Glow : public MonoBehaviour, public AnimationEventReceiver {
public:
    // The tests that expect nothing to be written look for this starting value, so changing it
    // changes their expected numbers.
    float intensity = 1.0f;
    // Event values in the order they arrived; clips filled by Beats number their events, so the
    // list shows which ones fired, in what order and how often.
    std::vector<int> beats;
    int beatCount = 0;
    // Runs on each beat, after it is recorded.
    std::function<void(int)> onBeat;

    // Looks the event's name up in a table of member functions. A new receiving method must be
    // listed here under the exact text the clips use.
    bool OnAnimationEvent(std::string_view function, int value) override {
        static constexpr AnimationEventMethod<Glow> methods[] = {{"OnBeat", &Glow::OnBeat},
                                                                 {"OnCount", &Glow::OnCount}};
        return DispatchAnimationEvent(*this, methods, function, value);
    }
    void OnBeat(int value) {
        // Recorded before the callback runs, because callbacks in these tests remove clips or
        // destroy the Animation; the event is then already on the list.
        beats.push_back(value);
        if (onBeat) onBeat(value);
    }
    // Counts and stores nothing, so it can run while allocations are made to fail, where growing a
    // vector could not.
    void OnCount(int) { ++beatCount; }

    // Curves find the field by this registered text, so it must match the property given to
    // SetCurve and in the JSON.
    static void DescribeFields(FieldList<Glow>& f) { f.Add("intensity", &Glow::intensity); }
};
// The registered name differs from the C++ class name. Curves refer to it by its last part,
// "LegacyGlow", while a component entry in JSON spells out the full name.
const RegisterType<Glow, MonoBehaviour> glowRegistration{"engine::tests::LegacyGlow"};

// A lamp (root) with a bulb child carrying a Glow, and the animation on the lamp.
class LegacyAnimationTest : public testing::SceneTest {
protected:
    GameObject* lamp = nullptr;
    GameObject* bulb = nullptr;
    // The target of the curves with path "Bulb"; its beats list should stay empty.
    Glow* glow = nullptr;
    // The same type on the animated object. It hears the events, while the fixture's curves leave
    // its intensity alone.
    Glow* lampGlow = nullptr;
    Animation* animation = nullptr;

    void SetUp() override {
        SceneTest::SetUp();
        lamp = Make("Lamp");
        bulb = Make("Bulb", lamp->transform());
        glow = bulb->AddComponent<Glow>();
        // Events go to the animated object itself.
        lampGlow = lamp->AddComponent<Glow>();
        // Added without a clip, so nothing starts by itself and each test decides what plays.
        animation = lamp->AddComponent<Animation>();
    }

    // A clip taking the bulb's intensity from `from` to `to` over `seconds`.
    static void Ramp(AnimationClip& clip, float from, float to, float seconds = 1.0f) {
        // The path is relative to the object carrying the Animation, here the lamp; an empty path
        // elsewhere means that object itself. Linear takes time and value of the first key, then
        // of the second.
        clip.SetCurve("Bulb", "LegacyGlow", "intensity", AnimationCurve::Linear(0, from, seconds, to));
    }
    // Gives each event its position in `times` as value: {0.25f, 0.5f} sends 0 at 0.25 s and 1 at
    // 0.5 s.
    static void Beats(AnimationClip& clip, std::initializer_list<float> times) {
        int index = 0;
        for (float time : times) clip.AddEvent({time, "OnBeat", index++});
    }
    float Intensity() const { return glow->intensity; }
};

// One clip drives two kinds of target, a script field on the child and one component of the lamp's
// position. It is added as "Up" though its own name is "Rise", so lookups must go by the name
// given to AddClip.
TEST_F(LegacyAnimationTest, PlayByNameDrivesAFieldAndATransformMemberOverFrames) {
    AnimationClip rise("Rise");
    Ramp(rise, 0, 2);
    rise.SetCurve("", "Transform", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 4));
    animation->AddClip(&rise, "Up");
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_FALSE(animation->isPlaying());

    EXPECT_TRUE(animation->Play("Up"));
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_TRUE(animation->IsPlaying("Up"));
    // Step takes a number of frames and the seconds for each. After 0.25 s the intensity is 2 *
    // 0.25 = 0.5 and the height 4 * 0.25 = 1.
    Step(1, 0.25);
    EXPECT_NEAR(Intensity(), 0.5f, 1e-4f);
    EXPECT_NEAR(lamp->transform()->localPosition().y, 1.0f, 1e-4f);
    Step(1, 0.25);
    AnimationState* state = (*animation)["Up"];
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->clip(), &rise);
    EXPECT_NEAR(state->time, 0.5f, 1e-5f);
    EXPECT_NEAR(state->normalizedTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(Intensity(), 1.0f, 1e-4f);
    EXPECT_NEAR(lamp->transform()->localPosition().y, 2.0f, 1e-4f);

    // Speed scales the step; the game's time scale does too.
    state->speed = 2.0f;
    // The next frame moves the state by 0.1 * 2 * 0.5 = 0.1 s, from 0.5 to 0.6.
    Time::SetTimeScale(0.5f);
    Step(1, 0.1);
    EXPECT_NEAR(state->time, 0.6f, 1e-5f);
    // The time scale is global, so it is put back for whatever runs next. The check above is an
    // EXPECT, which carries on after a failure and so still reaches this line.
    Time::SetTimeScale(1.0f);
}

TEST_F(LegacyAnimationTest, SampleWritesThePoseAtASetTimeWithoutAdvancingOrFiring) {
    AnimationClip rise("Rise");
    Ramp(rise, 0, 2);
    Beats(rise, {0.25f});
    animation->AddClip(&rise, "Rise");
    AnimationState* state = (*animation)["Rise"];
    ASSERT_NE(state, nullptr);

    // Without Play, the time, the enabled flag and the weight are all set by hand. At 0.75 s the
    // ramp from 0 to 2 gives 1.5, and the event at 0.25 s must stay silent although the time lies
    // beyond it.
    state->time = 0.75f;
    state->enabled = true;
    state->weight = 1.0f;
    animation->Sample();
    // Disabled again at once, otherwise the frames stepped below would advance the state and
    // overwrite the pose.
    state->enabled = false;
    EXPECT_NEAR(Intensity(), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(state->time, 0.75f);
    EXPECT_TRUE(lampGlow->beats.empty());

    // Nothing enabled: the frames leave the sampled pose alone.
    Step(3);
    EXPECT_NEAR(Intensity(), 1.5f, 1e-4f);

    // Past the end of a clip that does not loop: its last frame.
    state->SetNormalizedTime(3.0f);
    state->enabled = true;
    animation->Sample();
    EXPECT_NEAR(Intensity(), 2.0f, 1e-4f);
}

// Uses constant curves, so the state times do not matter and the result depends on weights and
// layers alone.
TEST_F(LegacyAnimationTest, EnabledStatesBlendByWeight) {
    AnimationClip low("Low"), high("High");
    low.SetCurve("Bulb", "LegacyGlow", "intensity", AnimationCurve::Constant(0, 1, 2));
    high.SetCurve("Bulb", "LegacyGlow", "intensity", AnimationCurve::Constant(0, 1, 6));
    animation->AddClip(&low, "Low");
    animation->AddClip(&high, "High");
    AnimationState* a = (*animation)["Low"];
    AnimationState* b = (*animation)["High"];
    // The layer applies to Low only; High stays on layer 0, so a layerLow of 1 puts Low above it.
    struct Case {
        float weightLow, weightHigh;
        int layerLow;
        float expected;  // the bulb starts at 1
    };
    // With 0.25 each on one layer, 2 * 0.25 + 6 * 0.25 = 2, and the unused half of the starting 1
    // adds 0.5, giving 2.5. With 0.75 each, the sum 6 is divided by the total weight 1.5, giving
    // 4. On separate layers Low takes 0.25 * 2 = 0.5 and High the remaining 0.75 * 6 = 4.5, giving
    // 5.
    const Case cases[] = {
        {0.5f, 0.5f, 0, 4.0f},
        {1.0f, 1.0f, 0, 4.0f},     // above 1 in all: normalised
        {0.75f, 0.75f, 0, 4.0f},
        {0.25f, 0.25f, 0, 2.5f},   // half left to the value before the animation
        {1.0f, 0.0f, 0, 2.0f},
        {0.0f, 0.0f, 0, 1.0f},     // no weight: nothing written
        {0.25f, 1.0f, 1, 5.0f},    // the higher layer first, the lower one takes the rest
    };
    for (const Case& c : cases) {
        // Put back for each case: the one without weight writes nothing and would otherwise still
        // show the 2 left by the case before it.
        glow->intensity = 1.0f;
        a->enabled = b->enabled = true;
        a->weight = c.weightLow;
        b->weight = c.weightHigh;
        a->layer = c.layerLow;
        animation->Sample();
        EXPECT_NEAR(Intensity(), c.expected, 1e-4f) << c.weightLow << " " << c.weightHigh << " layer " << c.layerLow;
    }
}

// An additive state contributes its value minus the value at the clip's start, so a curve running
// from 10 to 13 adds at most 3, not 13.
TEST_F(LegacyAnimationTest, AdditiveStatesAddTheirChangeSinceTheClipStart) {
    AnimationClip base("Base"), pulse("Pulse");
    base.SetCurve("Bulb", "LegacyGlow", "intensity", AnimationCurve::Constant(0, 1, 2));
    Ramp(pulse, 10, 13);
    pulse.SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 5, 1, 7));
    animation->AddClip(&base, "Base");
    animation->AddClip(&pulse, "Pulse");
    // A position other than zero shows that the change is added to what was there and does not
    // replace it.
    lamp->transform()->SetLocalPosition({1, 0, 0});

    AnimationState* additive = (*animation)["Pulse"];
    additive->blendMode = AnimationBlendMode::Additive;
    additive->weight = 1.0f;
    additive->enabled = true;
    additive->time = 0.5f;
    // Alone, on the values the properties had.
    animation->Sample();
    // Halfway the curve is at 11.5, a change of 1.5 on the starting 1. The position curve goes
    // from 5 to 6, a change of 1 on the starting 1.
    EXPECT_NEAR(Intensity(), 2.5f, 1e-4f);
    EXPECT_NEAR(lamp->transform()->localPosition().x, 2.0f, 1e-4f);

    // On top of a blended state, scaled by its own weight.
    (*animation)["Base"]->enabled = true;
    // Base now supplies 2 and half of the 1.5 change comes on top, giving 2.75. The 2.5 from the
    // first sample does not pile up, and Base has its full weight without being given one.
    additive->weight = 0.5f;
    animation->Sample();
    EXPECT_NEAR(Intensity(), 2.75f, 1e-4f);
}

// The step lengths are sums of powers of two, so the times 0.125, 0.4375, 0.75 and 1 are exact in
// a float and a frame can land precisely on an event.
TEST_F(LegacyAnimationTest, EventsFireOnceWhenPassedAlsoWhenOneFrameStepsOverThem) {
    AnimationClip clip("Beat");
    Ramp(clip, 0, 1);
    Beats(clip, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f});
    animation->AddClip(&clip, "Beat");

    ASSERT_TRUE(animation->Play("Beat"));
    // The event at time 0 belongs to the first frame, even though the play starts on it and does
    // not cross it.
    Step(1, 0.125);
    EXPECT_EQ(lampGlow->beats, std::vector<int>{0});
    Step(1, 0.3125);  // to 0.4375
    EXPECT_EQ(lampGlow->beats, (std::vector<int>{0, 1}));
    Step(1, 0.3125);  // to 0.75: over 0.5 and onto 0.75 in one frame
    EXPECT_EQ(lampGlow->beats, (std::vector<int>{0, 1, 2, 3}));
    // Starts exactly on the event at 0.75, which fired in the previous frame and must not fire
    // again; only the last one is added.
    Step(1, 0.25);  // to the end, where the last one sits
    EXPECT_EQ(lampGlow->beats, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(animation->isPlaying());
    Step(2);
    EXPECT_EQ(lampGlow->beats.size(), 5u);
    EXPECT_TRUE(glow->beats.empty());  // the bulb is not the animated object

    // A looping state fires them again on each pass, the one at its start too.
    lampGlow->beats.clear();
    (*animation)["Beat"]->wrapMode = WrapMode::Loop;
    ASSERT_TRUE(animation->Play("Beat"));
    // Frames end at 0.3, 0.6, 0.9 and 1.2. The last one passes the end and the new start, so it
    // sends 4 and then 0; the event at 0.25 of the second pass is not reached yet.
    Step(4, 0.3);  // to 1.2
    EXPECT_EQ(lampGlow->beats, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

// While nothing is drawn, a pose that only moves transforms is left out, but game logic must still
// see the same times, events and endings.
TEST_F(LegacyAnimationTest, AFrameThatDrawsNothingSkipsPicturePosesButKeepsTimeEventsAndOtherFields) {
    // Turns the global setting off again on leaving the test, also when a failing ASSERT returns
    // early.
    struct DrawsNothing {
        DrawsNothing() { Graphics::SetDrawsNothing(true); }
        ~DrawsNothing() { Graphics::SetDrawsNothing(false); }
    } drawsNothing;
    AnimationClip lift("Lift");
    lift.SetCurve("", "Transform", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 4));
    Beats(lift, {0.5f});
    animation->AddClip(&lift, "Lift");
    ASSERT_TRUE(animation->Play("Lift"));
    // Reaches 0.75 s, where the height would be 3 had the pose been written.
    Step(3, 0.25);
    EXPECT_FLOAT_EQ(lamp->transform()->localPosition().y, 0.0f) << "only the picture would change";
    EXPECT_NEAR((*animation)["Lift"]->time, 0.75f, 1e-5f);
    EXPECT_EQ(lampGlow->beats, std::vector<int>{0});
    Step(2, 0.25);
    EXPECT_FALSE(animation->isPlaying()) << "it still ends";

    // A clip that also drives a script's field writes the whole pose.
    AnimationClip rise("Rise");
    // The added script field is what makes the difference: at 0.25 s both targets are written, the
    // height included, though drawing is still off.
    Ramp(rise, 0, 2);
    rise.SetCurve("", "Transform", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 4));
    animation->AddClip(&rise, "Rise");
    ASSERT_TRUE(animation->Play("Rise"));
    Step(1, 0.25);
    EXPECT_NEAR(Intensity(), 0.5f, 1e-4f);
    EXPECT_NEAR(lamp->transform()->localPosition().y, 1.0f, 1e-4f);
}

// Each case runs five frames of 0.25 s on a clip of one second, so it ends a quarter of a second
// past the clip's end.
TEST_F(LegacyAnimationTest, AStateThatDoesNotLoopEndsAndALoopingOneWraps) {
    AnimationClip clip("Swell");
    Ramp(clip, 0, 2);
    animation->AddClip(&clip, "Swell");
    struct Case {
        WrapMode mode;
        bool playing;        // after 1.25 s
        bool enabled;
        float time;
        float intensity;
    };
    // Loop and PingPong leave the state's time unwrapped at 1.25 and wrap only when sampling: Loop
    // reads the curve at 0.25, giving 0.5, and PingPong on its way back at 0.75, giving 1.5.
    // Playing and enabled differ for ClampForever, which has ended yet still holds its pose.
    const Case cases[] = {
        {WrapMode::Once, false, false, 0.0f, 2.0f},          // disabled after its last sample, rewound
        {WrapMode::ClampForever, false, true, 1.0f, 2.0f},   // held on its last frame
        {WrapMode::Loop, true, true, 1.25f, 0.5f},
        {WrapMode::PingPong, true, true, 1.25f, 1.5f},
    };
    for (const Case& c : cases) {
        AnimationState* state = (*animation)["Swell"];
        state->wrapMode = c.mode;
        ASSERT_TRUE(animation->Play("Swell"));
        Step(5, 0.25);
        const char* name = EnumToName(c.mode).data();
        EXPECT_EQ(animation->isPlaying(), c.playing) << name;
        EXPECT_EQ(animation->IsPlaying("Swell"), c.playing) << name;
        EXPECT_EQ(state->enabled, c.enabled) << name;
        EXPECT_NEAR(state->time, c.time, 1e-5f) << name;
        EXPECT_NEAR(Intensity(), c.intensity, 1e-4f) << name;
        // Needed between cases: Loop is still playing and ClampForever still enabled, while the
        // times expected of the next case count from 0.
        animation->Stop();
    }

    // The component's wrap mode stands for states that leave theirs at Default.
    (*animation)["Swell"]->wrapMode = WrapMode::Default;
    // After 1.25 s the inherited loop reads the curve at 0.25, giving 0.5; a play that ended would
    // have left 2.
    animation->wrapMode = WrapMode::Loop;
    ASSERT_TRUE(animation->Play("Swell"));
    Step(5, 0.25);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_NEAR(Intensity(), 0.5f, 1e-4f);
}

// A sits on layer 1 and B on layer 0, so the default play mode leaves A alone when B starts.
TEST_F(LegacyAnimationTest, StopAndPlayModes) {
    AnimationClip a("A"), b("B");
    Ramp(a, 0, 1);
    b.SetCurve("", "Transform", "localScale.x", AnimationCurve::Linear(0, 1, 1, 3));
    animation->AddClip(&a, "A");
    animation->AddClip(&b, "B");
    (*animation)["A"]->layer = 1;

    ASSERT_TRUE(animation->Play("A"));
    Step(2, 0.25);
    // Another layer: A keeps playing; the same layer or StopAll stops it, rewound.
    ASSERT_TRUE(animation->Play("B"));
    EXPECT_TRUE(animation->IsPlaying("A"));
    ASSERT_TRUE(animation->Play("B", PlayMode::StopAll));
    EXPECT_FALSE(animation->IsPlaying("A"));
    EXPECT_FLOAT_EQ((*animation)["A"]->time, 0.0f);
    EXPECT_TRUE(animation->IsPlaying("B"));

    Step(1, 0.25);
    // Playing a state that plays already keeps its time.
    ASSERT_TRUE(animation->Play("B"));
    // The two plays of B above were not separated by a frame, so its time comes from the single
    // step of 0.25 s; a restart would show 0.
    EXPECT_NEAR((*animation)["B"]->time, 0.25f, 1e-5f);
    animation->Stop("B");
    EXPECT_FALSE(animation->isPlaying());
    // Read after the stop: 1 + 2 * 0.25 = 1.5. Stopping leaves the last written value in place,
    // and idle frames must not change it.
    const float scale = lamp->transform()->localScale().x;
    EXPECT_NEAR(scale, 1.5f, 1e-4f);
    Step(2);
    EXPECT_FLOAT_EQ(lamp->transform()->localScale().x, scale);

    ASSERT_TRUE(animation->Play("A"));
    ASSERT_TRUE(animation->Play("B"));
    // Without a name the stop reaches every layer, so both A and B end.
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FALSE((*animation)["A"]->enabled);
}

// Covers removal between frames first, then removal from inside an event callback, while the
// component is stepping its states.
TEST_F(LegacyAnimationTest, RemovingAPlayingClipStopsItAndKeepsThePose) {
    AnimationClip a("A"), b("B");
    Ramp(a, 0, 2);
    Ramp(b, 4, 8);
    animation->AddClip(&a, "A");
    animation->AddClip(&b, "B");
    ASSERT_TRUE(animation->Play("A"));
    Step(1, 0.25);
    animation->RemoveClip("A");
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_EQ((*animation)["A"], nullptr);
    EXPECT_FALSE(animation->isPlaying());
    Step(2);
    EXPECT_NEAR(Intensity(), 0.5f, 1e-4f);

    // From a receiver, during the step: the state goes after it, the next one plays.
    animation->AddClip(&a, "A");
    // Added to the clip after AddClip and still delivered, as the state refers to the clip itself.
    a.AddEvent({0.1f, "OnBeat", 7});
    // Both calls change the component's states in the middle of its own step, which therefore has
    // to put off dropping A.
    lampGlow->onBeat = [this](int) {
        animation->RemoveClip("A");
        EXPECT_TRUE(animation->Play("B"));
    };
    ASSERT_TRUE(animation->Play("A"));
    Step(1, 0.25);
    EXPECT_EQ(lampGlow->beats, std::vector<int>{7});
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_TRUE(animation->IsPlaying("B"));
    // B started during the previous step but did not advance in it: this frame brings it to 0.25
    // s, where the ramp from 4 to 8 gives 5.
    Step(1, 0.25);
    EXPECT_NEAR(Intensity(), 5.0f, 1e-4f);
    std::vector<std::string> names;
    // Iterating shows that A has left the list too, beyond the lookup and the count.
    for (const AnimationState& state : *animation) names.push_back(state.name());
    EXPECT_EQ(names, std::vector<std::string>{"B"});
}

TEST_F(LegacyAnimationTest, AReceiverThatDestroysTheComponentEndsTheStep) {
    AnimationClip clip("Boom");
    Ramp(clip, 0, 1);
    // Both events lie within the single frame stepped below, so the second one shows whether the
    // step goes on after the component is gone.
    Beats(clip, {0.1f, 0.2f});
    animation->AddClip(&clip, "Boom");
    // Destroys the Animation but not the Glow that is running the callback, so its beats can still
    // be read.
    lampGlow->onBeat = [this](int) { DestroyImmediate(animation); };
    ASSERT_TRUE(animation->Play("Boom"));
    Step(1, 0.25);
    EXPECT_EQ(lampGlow->beats, std::vector<int>{0});
    EXPECT_EQ(lamp->GetComponent<Animation>(), nullptr);
    EXPECT_EQ(AnimationSystem::Count(), 0u);
    // A further frame, with no animation left to update, must pass without touching the destroyed
    // one. The fixture's `animation` pointer is not to be used from here on.
    Step(1);
}

TEST_F(LegacyAnimationTest, MissingClipsAreRefusedWithAWarning) {
    testing::LogCapture log;
    AnimationClip clip("Real");
    animation->AddClip(&clip, "Real");
    EXPECT_FALSE(animation->Play("Nope"));
    EXPECT_FALSE(animation->Play());  // no default clip and no length
    EXPECT_FALSE(animation->IsPlaying("Nope"));
    animation->Stop("Nope");
    animation->RemoveClip("Nope");
    animation->AddClip(nullptr, "Null");
    animation->AddClip(&clip, "");
    // One each for the two plays, the stop, the removal, the null clip and the empty name.
    // IsPlaying is a plain question and logs nothing, so only three of the calls with "Nope" warn.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 6);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no clip named \"Nope\""), 3);
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_FALSE(animation->isPlaying());

    // A state whose clip was destroyed poses nothing and ends at once.
    {
        // Lives only in this block, so the state added below outlasts its clip.
        AnimationClip gone("Gone");
        Ramp(gone, 0, 9);
        animation->AddClip(&gone, "Gone");
    }
    // The state still exists under its name, so the play is accepted; the intensity stays at its
    // starting 1 and never takes a value from the ramp to 9.
    EXPECT_TRUE(animation->Play("Gone"));
    Step(2);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(Intensity(), 1.0f);
}

TEST_F(LegacyAnimationTest, TheDefaultClipPlaysAutomaticallyAndWithoutOneLengthTimesAPlay) {
    AnimationClip idle("Idle");
    Ramp(idle, 0, 1);
    idle.wrapMode = WrapMode::Loop;
    GameObject* other = Make("Other");
    Make("Bulb", other->transform())->AddComponent<Glow>();
    // Added inactive so the clip is set before the component is enabled.
    other->SetActive(false);
    auto* looping = other->AddComponent<Animation>();
    looping->clip = &idle;
    // Activation enables the component, which adds its default clip under the clip's own name and
    // plays it; hence the count of one without any AddClip.
    other->SetActive(true);
    EXPECT_TRUE(looping->IsPlaying("Idle"));
    EXPECT_EQ(looping->GetClipCount(), 1);

    // The timed play: no clip, playing for `length` seconds of game time.
    animation->length = 0.5f;
    ASSERT_TRUE(animation->Play());
    Step(1, 0.25);
    EXPECT_TRUE(animation->isPlaying());
    Step(1, 0.25);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(LegacyAnimationTest, ACopyKeepsItsClipsByNameAndBadEntriesAreRefused) {
    AnimationClip rise("Rise"), fall("Fall");
    Ramp(rise, 0, 2);
    Ramp(fall, 2, 0);
    // Built outside the scene, so the original serves as a source to copy and does not play
    // itself.
    GameObject* original = GameObject::CreateDetached("Lamp");
    GameObject::CreateDetached("Bulb")->transform()->SetParent(original->transform());
    original->transform()->Find("Bulb")->gameObject()->AddComponent<Glow>();
    auto* source = original->AddComponent<Animation>();
    source->clip = &rise;
    source->AddClip(&rise, "Up");
    source->AddClip(&fall, "Down");
    source->wrapMode = WrapMode::ClampForever;
    TemplateTree tree;
    tree.Reset(original);

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    // Two and not three: the default clip is already present as "Up", so enabling the copy does
    // not add it again as "Rise".
    ASSERT_EQ(copied->GetClipCount(), 2);
    EXPECT_EQ((*copied)["Up"]->clip(), &rise);
    EXPECT_EQ((*copied)["Down"]->clip(), &fall);
    EXPECT_EQ(copied->wrapMode, WrapMode::ClampForever);
    // It plays its default clip (under the name it was added as) once enabled in the scene.
    EXPECT_TRUE(copied->IsPlaying("Up"));
    // Half a second into "Up", the ramp from 0 to 2 gives 1 on the copy's own bulb.
    Step(2, 0.25);
    EXPECT_NEAR(copy->transform()->Find("Bulb")->gameObject()->GetComponent<Glow>()->intensity, 1.0f, 1e-4f);

    // JSON can point to a live clip by its instance ID, so `rise` has to exist while the text is
    // read.
    const std::string rising = "{\"instanceID\": " + std::to_string(rise.GetInstanceID()) + "}";
    // Wraps the text of a clips array in a template with one object and one Animation, so each
    // check below varies nothing but the entries.
    auto read = [&](const std::string& clips) {
        return ReadAssetJson<ObjectTemplate>(R"({"type": "engine::ObjectTemplate", "name": "T", "data": {"root": {"fileID": 1,
            "name": "T", "components": [{"fileID": 2, "type": "engine::Animation", "data": {"clips": )" +
                                             clips + "}}]}}}");
    };
    auto named = read("[{\"clip\": " + rising + "}]");
    ASSERT_TRUE(named.status.Ok()) << named.status.message;
    auto* fromFile = named.value->Root()->GetComponent<Animation>();
    ASSERT_NE((*fromFile)["Rise"], nullptr);  // named after its clip
    // The first entry has no name and takes "Rise" from its clip, so the second one clashes with
    // it. A duplicate or empty name makes the whole read fail; the entry is not merely skipped.
    EXPECT_FALSE(read("[{\"clip\": " + rising + "}, {\"name\": \"Rise\", \"clip\": " + rising + "}]").status.Ok());
    EXPECT_FALSE(read("[{\"name\": \"\"}]").status.Ok());
}

TEST_F(LegacyAnimationTest, AClipWrittenInPlaceHasItsLengthAndEachCopyOwnsItsOwn) {
    // Here the clip's curves stand directly in the entry in place of an instance ID, and the entry
    // carries no length.
    auto read = ReadAssetJson<ObjectTemplate>(R"({"type": "engine::ObjectTemplate", "name": "T", "data": {"root":
        {"fileID": 1, "name": "Lamp", "children": [{"fileID": 3, "name": "Bulb", "components": [
            {"fileID": 4, "type": "engine::tests::LegacyGlow", "data": {}}]}],
         "components": [{"fileID": 2, "type": "engine::Animation", "data": {"playAutomatically": false, "clips": [
            {"name": "Pop", "clip": {"frameRate": 60, "wrapMode": 0, "curves": [{"path": "Bulb", "type": "LegacyGlow",
             "property": "intensity", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.6, "value": 3}]}}]}}]}}]}}})");
    ASSERT_TRUE(read.status.Ok()) << read.status.message;
    const auto* source = read.value->Root()->GetComponent<Animation>();
    const AnimationState* pop = (*source)["Pop"];
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(pop->clip(), nullptr);
    // Taken from the last key, at 0.6 s. The clip's name likewise comes from its entry.
    EXPECT_FLOAT_EQ(pop->length(), 0.6f);
    EXPECT_EQ(pop->clip()->GetName(), "Pop");

    GameObject* copy = Instantiate(read.value.get());
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Animation>();
    const AnimationState* copiedPop = (*copied)["Pop"];
    ASSERT_NE(copiedPop, nullptr);
    ASSERT_NE(copiedPop->clip(), nullptr);
    EXPECT_NE(copiedPop->clip(), pop->clip());  // outlives the template
    // The clip written in place belongs to the template and goes with it, so `source` and `pop`
    // must not be read after this; the copy works only because it has a clip of its own.
    read.value.reset();
    ASSERT_NE(copiedPop->clip(), nullptr);
    EXPECT_FLOAT_EQ(copiedPop->length(), 0.6f);
    // Started by hand because the JSON turns off automatic play.
    ASSERT_TRUE(copied->Play("Pop"));
    // 0.3 s is halfway through the 0.6 s clip, so the value is half of 3. The keys state no
    // tangents, but the midpoint is the same for a straight line and for a curve that is flat at
    // both ends.
    Step(3, 0.1);
    EXPECT_NEAR(copy->transform()->Find("Bulb")->gameObject()->GetComponent<Glow>()->intensity, 1.5f, 1e-3f);
}

// Mixes a field, a rotation, a position, an event, looping and an additive state, so that one run
// takes many paths of the step.
TEST_F(LegacyAnimationTest, AWarmStepAllocatesNothing) {
    AnimationClip a("A"), b("B");
    Ramp(a, 0, 1);
    a.SetCurve("", "Transform", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90));
    b.SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    // Sent to OnCount, since recording into the beats list could itself allocate.
    a.AddEvent({0.5f, "OnCount", 0});
    a.wrapMode = b.wrapMode = WrapMode::Loop;
    animation->AddClip(&a, "A");
    animation->AddClip(&b, "B");
    ASSERT_TRUE(animation->Play("A"));
    // Both states share a layer, so this stops A, which is why A is enabled again by hand
    // afterwards.
    ASSERT_TRUE(animation->Play("B", PlayMode::StopSameLayer));
    (*animation)["A"]->enabled = true;
    (*animation)["B"]->blendMode = AnimationBlendMode::Additive;
    // Lets the first frame make its one-time allocations before the cap applies.
    Step(1);
    // Makes requests for more than one byte fail on this thread. UpdateAll is called directly so
    // that only the animation step runs under the cap, not a whole frame.
    testing::t_allocationCap = 1;
    try {
        for (int i = 0; i < 120; ++i) AnimationSystem::UpdateAll(1.0f / 30.0f, 1.0f / 30.0f);
    } catch (const std::bad_alloc&) {
        ADD_FAILURE() << "a step allocated";
    }
    // The cap belongs to the thread and not to this test, so it would otherwise stay in force for
    // the tests that follow.
    testing::t_allocationCap = 0;
    // 120 steps of 1/30 s make four passes of the one-second loop, each crossing the event at 0.5
    // s once.
    EXPECT_EQ(lampGlow->beatCount, 4);
}

} // namespace
} // namespace engine
