// Tests of the sound effect player: volumes, one-shots and loops.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffect.h"
#include "play/SoundEffectPlayer.h"
#include "play/tests/PlayAudioTestSupport.h"
#include "playerdata/settings/MixerSettings.h"

namespace vurn {
namespace {

class SoundEffects : public testing::PlayAudioTest {
protected:
    void SetUp() override {
        PlayAudioTest::SetUp();
        // The mixer settings are added before the player is first asked for, so they are in the
        // scene when it starts to play.
        Make("Mixer")->AddComponent<MixerSettings>();
        player = SoundEffectPlayer::Instance();
        ASSERT_NE(player, nullptr);
    }
    static SoundEffect Effect(float volume, std::string mixer = "") {
        return SoundEffect{volume, std::move(mixer), {"SoundEffects/forwardSound"}};
    }
    static std::size_t CountOf(const std::vector<engine::AudioSource*>& list, engine::AudioSource* source) {
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), source));
    }
    // Mixes until every one-shot has ended, then lets the player retire them.
    void PlayOut() {
        // The bound of 2000 rounds keeps a one-shot that never ends from hanging the test. Callers
        // check the source lists afterwards, which shows whether the loop really emptied them.
        for (int i = 0; i < 2000 && !player->CurrentlyPlayingOneShotAudioSources().empty(); ++i) {
            Mix(16);
            Step();
        }
    }

    SoundEffectPlayer* player = nullptr;
};

TEST_F(SoundEffects, TheStoredVolumeTimesTheMultiplierWithZeroStoredMeaningFull) {
    struct Case {
        float stored, multiplier, expected;
    };
    // A stored 0 counts as 1, so 0 x 0.5 plays at 0.5, while 0.8 x 0.5 plays at 0.4. The stored 0
    // therefore cannot be used to mute an effect; only the multiplier can.
    for (const Case c : {Case{0.0f, 0.5f, 0.5f}, Case{0.8f, 0.5f, 0.4f}, Case{0.0f, 1.0f, 1.0f}}) {
        engine::AudioSource* source = player->PlayOneShot(Effect(c.stored), c.multiplier);
        ASSERT_NE(source, nullptr);
        EXPECT_FLOAT_EQ(source->volume(), c.expected) << c.stored << " x " << c.multiplier;
        EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
        EXPECT_FALSE(source->loop());
        EXPECT_EQ(source->outputAudioMixerGroup(), engine::AudioSettings::mixer().sfx());
    }
    // A default-constructed effect has nothing to play, so both calls return null and callers have
    // to expect that.
    EXPECT_EQ(player->PlayOneShot(SoundEffect{}, 1.0f), nullptr);
    EXPECT_EQ(player->PlayLooping(SoundEffect{}, 1.0f), nullptr);
}

TEST_F(SoundEffects, OneShotsUseTheirOwnSourcesAndGoBackToIdleAfterTheyEnd) {
    engine::AudioSource* a = player->PlayOneShot(Effect(0), 1.0f);
    // The first one-shot is still playing, so the second needs a source of its own.
    engine::AudioSource* b = player->PlayOneShot(Effect(0), 1.0f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(player->CurrentlyPlayingOneShotAudioSources().size(), 2u);
    PlayOut();
    ASSERT_EQ(player->UnusedAudioSources().size(), 2u);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    // Idle sources are reused first-in first (the player retires from the
    // end of its list, so b went first), and the pool does not grow.
    EXPECT_EQ(player->PlayOneShot(Effect(0), 1.0f), b);
    EXPECT_EQ(player->PlayOneShot(Effect(0), 1.0f), a);
    // The sources are components on the player's own object, so their number shows that the two
    // replays created no new ones.
    EXPECT_EQ(player->gameObject()->GetComponents<engine::AudioSource>().size(), 2u);
}

TEST_F(SoundEffects, ALoopPlaysUntilItsOwnerStopsItAndCountsOnItsGroupEvenWhenSilent) {
    engine::AudioMixerGroup* ui = engine::AudioSettings::mixer().FindGroup("UI");
    ASSERT_NE(ui, nullptr);
    // The multiplier of 0 overrides the stored 0.7. The loop still holds a source and counts as
    // playing on its group, so its owner can fade it in later.
    engine::AudioSource* loop = player->PlayLooping(Effect(0.7f, "UI"), 0.0f);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop());
    EXPECT_EQ(loop->volume(), 0.0f);  // silent until its owner raises it
    EXPECT_TRUE(player->IsSoundPlayingOnMixer(ui));
    EXPECT_FALSE(player->IsSoundPlayingOnMixer(engine::AudioSettings::mixer().sfx()));
    // Gives the player 50 rounds in which it would retire a finished one-shot.
    for (int i = 0; i < 50; ++i) {
        Mix(16);
        Step();
    }
    EXPECT_TRUE(loop->isPlaying());  // never retired by the player
    EXPECT_EQ(CountOf(player->CurrentlyLoopingAudioSources(), loop), 1u);

    player->StopOneShot(loop);  // not a one-shot: left alone
    EXPECT_TRUE(loop->isPlaying());
    player->StopLooping(loop);
    player->StopLooping(loop);  // a second stop must not idle it twice
    EXPECT_FALSE(loop->isPlaying());
    // Exactly one idle entry is allowed. A source listed twice could be handed to two later sounds
    // at once.
    EXPECT_EQ(CountOf(player->UnusedAudioSources(), loop), 1u);
    EXPECT_FALSE(player->IsSoundPlayingOnMixer(ui));
}

TEST_F(SoundEffects, PlayingAnEffectReachesThePlayerOnceItIsInstalled) {
    // The installed player is shared by the whole process, so it is cleared first. Without one,
    // playing an effect returns null instead of failing.
    engine::ProcessInstance<ISoundEffectPlayerMaker>::Clear();
    EXPECT_EQ(Effect(0).Play(1.0f), nullptr);
    SoundEffectPlayer::InstallAsSoundEffectPlayer();
    // The request goes through the installed player and follows the same volume rule: 0.5 x 0.5 =
    // 0.25.
    engine::AudioSource* source = Effect(0.5f).Play(0.5f);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_EQ(CountOf(player->CurrentlyPlayingOneShotAudioSources(), source), 1u);
    // Clears the shared instance again so that it does not carry over into later tests.
    engine::ProcessInstance<ISoundEffectPlayerMaker>::Clear();
}

} // namespace
} // namespace vurn
