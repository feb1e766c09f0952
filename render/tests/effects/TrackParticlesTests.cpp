// Tests of the conductor's gameplay particles: what a judged note shows, and
// spawning on the wheel around a re-timing of the music.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "core/time/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/tests/bundles/BundleFixture.h"
#include "play/JudgingStates.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "render/effects/TrackParticles.h"
#include "render/particles/ParticleAssetReference.h"
#include "render/particles/ParticlesPool.h"

namespace vurn::rendertest {
namespace {

using R = ParticleReferences;
using C = NoteClearType;

// Checks first which particle a judged note calls for, then how particles are spawned on the wheel
// and under a parent. The choice is a plain function of note and state, so it is tested from a
// table with notes made here and no scene. The spawning tests use a fixture that loads one small
// template from a bundle and gives the spawner a pool, both of which must exist before the first
// spawn. The frame limit that holds back spawns is static, so it is reset after each test.
Note MakeNote(int type, int colorIndex = 1) {
    Note note;
    note.type = static_cast<std::uint8_t>(type);
    note.colorIndex = static_cast<std::uint8_t>(colorIndex);
    return note;
}

TEST(TrackParticlesChoice, EachKindOfJudgedNoteShowsItsOwnParticle) {
    struct Case {
        Note note;
        C clear;
        // A pointer to a member: the choice names a slot in the particle set, not a loaded asset,
        // so no set has to exist here. Null means no particle is shown.
        ParticleAssetReference R::*effect;
        NoteColorType color;
        bool burst;
        float bounce;
    };
    const Note tap = MakeNote(Note::ColoredNoteToHit);
    const Note match = MakeNote(Note::NormalNoteCode, 0);
    const Note drum = MakeNote(Note::HitCode);
    const Note spin = MakeNote(Note::PositiveSpinCode);
    // Late clears count as success. An invalidated match note shows the failure particle but still
    // bursts the wedge, unlike a failed one. A drum shows a particle only when hit and does not
    // burst, and a cleared spin shows nothing.
    for (const Case& c : std::vector<Case>{
             {tap, C::Failed, &R::tapFail, NoteColorType::Default, false, 1.0f},
             {tap, C::Cleared, &R::tapSuccess, tap.NoteColor(), true, 1.0f},
             {match, C::ClearedLate, &R::matchSuccess, match.NoteColor(), true, 0.5f},
             {match, C::Failed, &R::matchFail, NoteColorType::Default, false, 0.5f},
             {match, C::Invalidated, &R::matchFail, NoteColorType::Default, true, 0.5f},
             {drum, C::Failed, nullptr, NoteColorType::Default, false, 0.0f},
             {drum, C::Cleared, &R::drumHitParticle, drum.NoteColor(), false, 0.0f},
             {spin, C::Cleared, nullptr, NoteColorType::Default, false, 0.0f},
         }) {
        // Only the clear type is set; the rest of the state keeps its defaults.
        NoteState state;
        state.clearType = c.clear;
        const TrackParticles::NoteParticle chosen = TrackParticles::ChooseNoteParticle(c.note, state);
        const std::string label = std::to_string(static_cast<int>(c.note.type)) + "/" +
                                  std::to_string(static_cast<int>(c.clear));
        EXPECT_EQ(chosen.effect, c.effect) << label;
        EXPECT_EQ(chosen.wedgeBurst, c.burst) << label;
        // Colour matters only when there is a particle, and bounce only with a burst, so the
        // values in the other rows are placeholders and are not compared.
        if (c.effect) {
            EXPECT_EQ(chosen.color, c.color) << label;
        }
        if (c.burst) {
            EXPECT_FLOAT_EQ(chosen.bounceStrength, c.bounce) << label;
        }
    }
}

// The smallest template that will do: one object with a particle system that does not start by
// itself. The reference in the fixture finds it by the name Spark.
const char* kEffect = R"({"type":"engine::ObjectTemplate","name":"Spark","data":{"root":{
    "fileID":1,"name":"Spark","active":true,"transform":{"fileID":2},
    "components":[{"fileID":3,"type":"engine::ParticleSystem","enabled":true,"data":{"main":{"playOnAwake":false}}}],
    "children":[]}}})";

// Supplies a spawner with a pool, a loaded effect and a default play state. The manager is
// optional so that it can be made after the bundle is built and dropped before the base fixture is
// torn down.
class TrackParticlesTest : public fwtest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        AddBundle("effects_b", {{"Spark.json", kEffect}});
        Build();
        manager.emplace();
        AssetReferenceMappings::InitialiseFrom(nullptr);
        particles.particlesPool = Make("ParticlesPool")->AddComponent<ParticlesPool>();
        effect = std::make_unique<ParticleAssetReference>("effects_b", "Spark");
        // A fatal failure in set-up skips the test body, so the tests can rely on the effect being
        // loaded.
        ASSERT_TRUE(FramesUntil([&] { return effect->AttemptLoad(); }));
        Step();
    }
    void TearDown() override {
        // The limit is static and would carry over into the next test; -10 lies below any frame
        // count, so it blocks nothing.
        Track::DisableParticlesUntilFrame = -10;
        manager.reset();
        BundleTest::TearDown();
    }

    std::optional<AssetBundleManager> manager;
    TrackParticles particles;
    std::unique_ptr<ParticleAssetReference> effect;
    PlayState playState;
};

TEST_F(TrackParticlesTest, ForTenFramesAfterARetimingOnlyPlacedSpawnsAppear) {
    // The limit itself is not blocked. Starting at frame 100 it would be 110: the loop covers 100
    // to 109, and the spawn after it runs at 110 and succeeds.
    Track::DisableParticlesUntilFrame = Time::frameCount() + 10;
    engine::Transform* parent = Make("Parent")->transform();
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_TRUE(particles.SpawnParticleAtWheelAngle(playState, effect.get(), NoteColorType::Default, 0, -1)
                        .IsEmpty())
            << frame;
        EXPECT_TRUE(particles.SpawnCachedParticleForNote(playState, 0, nullptr).IsEmpty()) << frame;
        // A spawn with an explicit parent, position and scale is not tied to the wheel's angle, so
        // it must go through even while the others return empty.
        const ActiveParticle placed =
            particles.SpawnParticleTRS(0, effect.get(), parent, {1, 2, 3}, engine::Quaternion::identity,
                                       {2, 2, 2}, NoteColorType::Default, -1);
        // Asserted, because the lines below reach into the particle's instance.
        ASSERT_FALSE(placed.IsEmpty()) << frame;
        engine::Transform* t = placed.particle().instance->transform();
        EXPECT_EQ(t->parent(), parent);
        EXPECT_FLOAT_EQ(t->localPosition().y, 2.0f);
        EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
        Step();
    }
    const ActiveParticle onWheel =
        particles.SpawnParticleAtWheelAngle(playState, effect.get(), NoteColorType::Default, 90, -1);
    ASSERT_FALSE(onWheel.IsEmpty());
    const engine::Vector3 at = onWheel.particle().instance->transform()->localPosition();
    // An angle of 90 degrees lands at x = -1, y = 0, so the spawn circle has radius 1 and a
    // quarter turn leads to the negative x side. The small negative z sets the particle just off
    // the wheel's plane.
    EXPECT_NEAR(at.x, -1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 0.0f, 1e-5f);
    EXPECT_NEAR(at.z, -0.005f, 1e-6f);
    EXPECT_TRUE(onWheel.particle().instance->activeSelf());
}

TEST_F(TrackParticlesTest, NothingSpawnsWithoutAPoolOrAnEffect) {
    TrackParticles empty;
    // The effect is valid here and only the pool is missing; the next line has the pool but no
    // effect.
    EXPECT_TRUE(empty.SpawnParticleDontKill(0, effect.get(), nullptr, NoteColorType::Default).IsEmpty());
    EXPECT_TRUE(particles.SpawnParticle(0, nullptr, nullptr, NoteColorType::Default, false).IsEmpty());
    // These two calls return nothing to check; the test only requires that they can be made
    // without a pool.
    empty.SpawnParticle(playState, ITrackParticles::Particle::DrumMiss, 0);
    empty.RemoveAllParticles();
}

} // namespace
} // namespace vurn::rendertest
