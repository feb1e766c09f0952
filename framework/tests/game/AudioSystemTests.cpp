// Tests of the audio watchdog: stalled clocks, drift and spacing between resets.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/time/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/AudioSystem.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/GameStateManager.h"
#include "playerdata/settings/MixerSettings.h"

namespace vurn {
namespace {

// Opens the engine's audio on a null backend, so no sound device is needed and a test decides when
// the audio clock moves.
class AudioTestBase : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::AudioConfiguration config;
        // The drift test relies on this size: the watchdog has to come back to 256 after the
        // buffer was changed to 1024.
        config.dspBufferSize = 256;
        ASSERT_TRUE(engine::AudioSettings::Open(std::make_unique<engine::NullAudioBackend>(), config));
    }
    void TearDown() override {
        // The scene is torn down while audio is still open, so its objects never outlive the audio
        // settings they may use.
        SceneTest::TearDown();
        engine::AudioSettings::Close();
    }
};

class AudioWatchdog : public AudioTestBase {
protected:
    // kStall is how many frames in a row the audio clock may stand still before a reset, and
    // kSpacing is the gap in frames kept between two resets.
    static constexpr int kStall = 5;
    static constexpr int kSpacing = 20;

    void SetUp() override {
        AudioTestBase::SetUp();
        settings.resetAudioSettingsAfterFrameCount = kStall;
        settings.framesBetweenAudioResets = kSpacing;
        system.Init(&settings);
        ASSERT_NE(GameStateManager::CreateInstance(nullptr), nullptr);
    }
    // The game scenes count as active from the next frame on.
    void Activate() {
        GameStateManager::ScenesLoaded();
        GameStateManager::onAllScenesActivated().Subscribe([] {});
    }
    // One frame of the game: the frame advances, then the system looks.
    void Frame(bool clockAdvances) {
        // The clock moves before the system looks, so an advancing frame is seen as such at once.
        // Without this step the audio clock stands still while the game's frames go on.
        if (clockAdvances) engine::AudioSettings::nullBackend()->Step(1);
        Step();
        system.UpdateInitialised();
        // This is the running total after the frame, not the resets of that frame; ResetFrames
        // works them out from the differences.
        frames.push_back(system.resetCount());
    }
    // The frame indices (0-based, of those run) in which a reset happened.
    std::vector<int> ResetFrames() const {
        // Totals of 0, 0, 1, 1, 2 give the frames 2 and 4. Frame 0 is compared with zero, so a
        // reset in the very first frame counts too.
        std::vector<int> at;
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i] != (i ? frames[i - 1] : 0)) at.push_back(static_cast<int>(i));
        return at;
    }

    // Declared before the system, which is given a pointer to it, so the settings are destroyed
    // after the system.
    AudioSystemSettings settings;
    AudioSystem system;
    std::vector<int> frames;
};

TEST_F(AudioWatchdog, AStalledClockResetsOnlyAfterTheScenesAreActiveAndThenNoCloserThanTheSpacing) {
    for (int i = 0; i < 40; ++i) Frame(false);
    EXPECT_EQ(system.resetCount(), 0) << "no reset before the game scenes are active";

    Activate();
    for (int i = 0; i < 100; ++i) Frame(false);
    const std::vector<int> resets = ResetFrames();
    ASSERT_GE(resets.size(), 2u);
    // Frames 0 to 39 ran before the activation, so 40 is the first frame in which a reset is
    // allowed, and the stall built up until then counts in full.
    EXPECT_EQ(resets[0], 40);  // the clock has stood still far longer than kStall
    // The gap has to be exact, not just large enough: while the clock stands still, resets fall on
    // frames 40, 60, 80 and so on.
    for (std::size_t i = 1; i < resets.size(); ++i) EXPECT_EQ(resets[i] - resets[i - 1], kSpacing);
}

TEST_F(AudioWatchdog, AnAdvancingClockNeverResetsAndAStallResetsOnceItIsLongEnough) {
    Activate();
    for (int i = 0; i < 60; ++i) Frame(true);
    EXPECT_EQ(system.resetCount(), 0);
    // Four still frames are one short of the limit; the fifth, below, triggers the reset.
    for (int i = 0; i < kStall - 1; ++i) Frame(false);
    EXPECT_EQ(system.resetCount(), 0);
    Frame(false);
    EXPECT_EQ(system.resetCount(), 1);
}

TEST_F(AudioWatchdog, DriftFromTheKeptBufferSizeResetsAtMostOncePerFrame) {
    // A full spacing passes first, so the one reset expected below cannot be held back by the
    // limit.
    for (int i = 0; i < kSpacing; ++i) Frame(true);
    engine::AudioConfiguration drifted = engine::AudioSettings::GetConfiguration();
    drifted.dspBufferSize = 1024;
    // This changes the engine's audio directly, past the system, so it does not add to resetCount
    // and leaves the configuration the system kept at 256.
    ASSERT_TRUE(engine::AudioSettings::Reset(drifted));
    Activate();  // a stall in the same frame goes through the same limit
    // During these five frames both the drift and the stall call for a reset, yet the count must
    // stop at 1, since all five lie within one spacing of 20.
    for (int i = 0; i < kStall; ++i) Frame(false);
    EXPECT_EQ(system.resetCount(), 1);
    EXPECT_EQ(engine::AudioSettings::GetConfiguration().dspBufferSize, 256);
    EXPECT_EQ(system.initialAudioConfiguration().dspBufferSize, 256);
}

TEST_F(AudioWatchdog, WithoutSettingsTheWatchdogIsOff) {
    // The fixture's own system already has settings, so a second one is used, and Frame cannot
    // drive it. Its 50 frames with a still clock are ten times the stall limit.
    AudioSystem off;
    off.Init(nullptr);
    Activate();
    for (int i = 0; i < 50; ++i) {
        Step();
        off.UpdateInitialised();
    }
    EXPECT_EQ(off.resetCount(), 0);
}

// Every named effect with its own clip, half of them without a mixer group.
class SoundEffects : public AudioTestBase {
protected:
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
#define VURN_TEST_NAME(name) names.push_back(#name);
        // The list macro applies the test's macro to each effect name, which turns the names into
        // strings, so the test follows the framework's list without a copy of it.
        VURN_SOUND_EFFECT_NAMES(VURN_TEST_NAME)
#undef VURN_TEST_NAME
        return names;
    }
};

// Playing belongs to track play's player (play/tests); here only what the effect itself answers.
TEST_F(SoundEffects, VolumeZeroMeansFullAndWithoutAPlayerNothingPlays) {
    // A volume of 0 is read as "not set" and played at 1, while any other value, such as 0.5 here,
    // is meant to stand.
    SoundEffect full{0.0f, "", {"SoundEffects/forwardSound"}};
    SoundEffect half{0.5f, "", {"SoundEffects/forwardSound"}};
    EXPECT_FLOAT_EQ(full.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(half.Volume(), 0.5f);
    // With no player maker installed, Play has to answer null for an effect with clips as well as
    // for an empty one.
    engine::ProcessInstance<ISoundEffectPlayerMaker>::Clear();
    EXPECT_EQ(full.Play(1.0f), nullptr);
    EXPECT_EQ(SoundEffect{}.Play(1.0f), nullptr);
}

TEST_F(SoundEffects, EveryNameGivesItsEffectAndPlaysOnItsGroupWhileUnknownNamesAndArraysGiveTheEmptyEffect) {
    engine::GameObject* holder = Make("Mixer");
    holder->AddComponent<MixerSettings>();
    engine::GameObject* owner = engine::GameObject::CreateDetached("Sound Effect Assets");
    auto* assets = owner->AddComponent<SoundEffectAssets>();
    const std::vector<std::string> names = Names();
    // Pins the length of the macro's list, so a name added or removed there has to be matched
    // here.
    ASSERT_EQ(names.size(), 80u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Looks the field up by its name as text. A name without a matching field gives null, and
        // the assertion stops the test before the pointer is written through.
        SoundEffect* effect = engine::FieldPointer<SoundEffect>(*assets, names[i]);
        ASSERT_NE(effect, nullptr) << names[i];
        *effect = SoundEffect{0.0f, i % 2 ? "UI" : "", {"SoundEffects/" + names[i]}};
    }
    // The array gets an entry so that the empty answer for its name below cannot come from an
    // empty array.
    assets->multiplierIncreaseSounds.push_back(SoundEffect{0.0f, "", {"SoundEffects/multiplierIncrease1"}});
    SoundEffectAssets::SetInstance(assets);

    // Capturing starts after the set-up, so the zero messages expected at the end cover the
    // lookups alone, the unknown names included.
    engine::testing::LogCapture log;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The reference holds only a name; converting it to a SoundEffect finds the effect in the
        // instance installed above.
        const SoundEffect effect = SoundEffectReference{names[i]};
        ASSERT_EQ(effect.clips, std::vector<std::string>{"SoundEffects/" + names[i]});
        const std::vector<engine::AudioClip*> clips = effect.LoadedClips();
        ASSERT_EQ(clips.size(), 1u) << names[i];
        EXPECT_EQ(clips[0]->GetName(), "SoundEffects/" + names[i]);
        // Odd effects name the UI group. Even ones name none and have to fall back to the mixer's
        // sfx group.
        EXPECT_EQ(effect.Mixer(),
                  i % 2 ? engine::AudioSettings::mixer().FindGroup("UI") : engine::AudioSettings::mixer().sfx());
    }
    EXPECT_TRUE(assets->GetSoundEffect("multiplierIncreaseSounds").clips.empty());
    // Differs from the real forwardSound only in its first letter, so lookups must mind case.
    EXPECT_TRUE(assets->GetSoundEffect("ForwardSound").clips.empty());
    EXPECT_TRUE(assets->GetSoundEffect("nothing").clips.empty());
    EXPECT_EQ(log.Messages().size(), 0u);
    // The owner was created detached, so the test destroys it itself.
    engine::DestroyImmediate(owner);
}

} // namespace
} // namespace vurn
