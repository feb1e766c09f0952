// Tests of the track strip: cross-sections, placement on the path, the health bar, number and effects.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chart/IPlayStateModifiers.h"
#include "chart/SplineTractDataHelper.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/tween/Tween.h"
#include "core/debug/DebugOptions.h"
#include "framework/game/GlobalReferences.h"
#include "judging/tests/SectionRulesTestSupport.h"
#include "render/strips/Spline.h"
#include "render/track/TrackRenderState.h"

namespace vurn::rendertest {
namespace {

using testing::MakeNote;

// Lets a test change the obstruction range and the maximum health between updates without
// rebuilding the play.
class Modifiers : public IPlayStateModifiers {
public:
    FloatRange obstruction{0.0f, 0.0f};
    int maxHealth = -1;
    FloatRange TrackObstructorRange(PlayState&) override { return obstruction; }
    void GetMaxHealthOverride(const PlayState&, int& value) override {
        // A negative maxHealth leaves the play's value untouched, so that 0 can be used as a real
        // override.
        if (maxHealth >= 0) value = maxHealth;
    }
};

class SplineTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        // The fixture owns the object, and the process-wide instance is set from a plain pointer
        // to it. TearDown clears that instance before the fixture's members are destroyed.
        ownedReferences = std::make_unique<GlobalReferences>();
        references = ownedReferences.get();
        // Counts 0 to 1 over the second before the countdown's last second.
        references->wheelVisualProperties.startupHealthCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        GlobalReferences::SetInstance(references);
        spline = Make("Spline")->AddComponent<Spline>();
        // Assigned before Step, which lets Start run and build the strips that all the tests read.
        spline->healthTextsTemplate = TextsTemplate();
        Step();
        Play({MakeNote(4.0f)});
        // Together with the one-second curve above, this puts the start-up count between times 1
        // and 2.
        playState->countDownStartTime = 3.0f;
        modifiers = std::make_shared<Modifiers>();
        playState->modifiers = modifiers;
        state.setup.trackData = &Playable();
        state.setup.playState = playState.get();
    }
    void TearDown() override {
        // The flag is static and one test sets it, so it is reset here in case that test stops
        // half-way.
        DebugOptions::HideHud = false;
        engine::ProcessInstance<GlobalReferences>::Clear();
        SectionRulesTest::TearDown();
    }
    engine::ObjectTemplate* TextsTemplate() {
        engine::GameObject* root = engine::GameObject::CreateDetached("Health Texts");
        root->AddComponent<engine::RichTextMesh>();
        // The fixture's templ keeps the template alive, because the caller receives a plain
        // pointer.
        templ = engine::ObjectTemplate::FromObject(*root);
        return templ.get();
    }
    // Runs one update at a given track time. The same state is passed each time, so results such
    // as currentHealthPercentage can be read from it afterwards.
    void Update(float time) {
        state.setup.currentTime = time;
        spline->UpdateSpline(state);
    }
    static engine::Vector3 At(const BonedMeshStrip* strip, int bone) {
        return strip->_transformPoints[static_cast<std::size_t>(bone)]->position();
    }
    // Takes the expected point from the path helper itself, so the tests check which time a bone
    // is placed at and not the shape of the path.
    engine::Vector3 PathAt(float time) const {
        return SplineTractDataHelper::GetPoint(Playable().Spline(), time, playState.get()).position;
    }

    std::unique_ptr<GlobalReferences> ownedReferences;
    GlobalReferences* references = nullptr;
    Spline* spline = nullptr;
    std::unique_ptr<engine::ObjectTemplate> templ;
    std::shared_ptr<Modifiers> modifiers;
    TrackRenderSetupAndState state;
};

void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(SplineTest, StartBuildsFourStripsWhoseTopFaceIsAUnitArcThroughTheCentreLine) {
    BonedMeshStrip* main = spline->bonedMeshStrip.Get();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->points, 17);
    EXPECT_EQ(spline->outerBoneStrip->points, 9);
    EXPECT_EQ(spline->flagBoneStrip->points, 3);
    EXPECT_FALSE(spline->trackObstructerMeshStrip->gameObject()->activeSelf());
    const int width = spline->vertsPerSubdivision();
    EXPECT_EQ(main->_mesh->vertexCount(), 17 * width);
    // 17 rows leave 16 bands, and each triangle takes three indices.
    EXPECT_EQ(main->_mesh->triangles().size(), static_cast<std::size_t>(16 * spline->trisPerFaceSubdivision() * 3));
    // Vertex 5 of the first row is the point of the top face that lies on the centre line, so the
    // arc has to pass exactly through the origin there.
    ExpectNear(main->Verts[5], engine::Vector3(0, 0, 0));
    // A tilt equal to the built one keeps the meshes; another rebuilds them.
    const engine::Handle<engine::Transform> built = main->_transformPoints[0];
    spline->UpdateMeshBuffers();
    EXPECT_FALSE(built.IsMissing());
    tuning->wheelCamAngle += 5.0f;
    spline->UpdateMeshBuffers();
    EXPECT_TRUE(built.IsMissing());
    EXPECT_EQ(spline->meshMadeForTilt, tuning->wheelCamAngle);
}

TEST_F(SplineTest, HealthFollowsAtOnceWithoutBlendAndReadsZeroWithoutAMaximum) {
    // With no blend time the shown percentage has to reach the new health within a single update.
    spline->flagBlendDuration = 0.0f;
    playState->health(playState->MaxHealth() / 2);
    Update(1.0f);
    // The expected ratio is computed from the stored health because the halving above is an
    // integer division and may round down.
    EXPECT_FLOAT_EQ(state.currentHealthPercentage, static_cast<float>(playState->health()) / static_cast<float>(playState->MaxHealth()));
    // A maximum of 0 would make the ratio a division by zero. The percentage and the fill ranges
    // must come out as 0 instead, also for the health change recorded just after this.
    modifiers->maxHealth = 0;
    playState->RecordHealthChange(PlayState::HealthChange{50, 40, Time::unscaledTime()});
    Update(1.0f);
    EXPECT_EQ(state.currentHealthPercentage, 0.0f);
    const engine::Vector4 flashing =
        spline->outerSplineMaterialProperties->properties().GetVector(engine::Shader::PropertyToID("_FlashingFillRange"));
    EXPECT_EQ(flashing.x, 0.0f);
    EXPECT_EQ(flashing.y, 0.0f);
    const engine::Vector4 full = spline->outerSplineMaterialProperties->properties().GetVector(engine::Shader::PropertyToID("_FullFillRange"));
    EXPECT_EQ(full.y, 0.0f);
}

TEST_F(SplineTest, AnObstructionRangeCoversThatPartOfTheMainStripsSpan) {
    // The default range of (0, 0) is empty, so the cover strip stays inactive until a range is
    // set.
    Update(1.0f);
    EXPECT_FALSE(spline->trackObstructerMeshStrip->gameObject()->activeSelf());
    modifiers->obstruction = FloatRange(0.25f, 0.75f);
    Update(1.0f);
    const BonedMeshStrip* main = spline->bonedMeshStrip.Get();
    const BonedMeshStrip* cover = spline->trackObstructerMeshStrip.Get();
    ASSERT_TRUE(cover->gameObject()->activeSelf());
    // 16 main steps: a quarter in is bone 4, three quarters bone 12; the cover's steps are half as long.
    ExpectNear(At(cover, 0), At(main, 4));
    // The cover spreads its 16 steps over 8 main steps, so two of its bones go to each main bone:
    // bone 2 meets main bone 4 + 1 = 5.
    ExpectNear(At(cover, 2), At(main, 5));
    ExpectNear(At(cover, 16), At(main, 12));
}

TEST_F(SplineTest, TheStartUpNumberCountsInTensAndIsWrittenOnlyWhenItChanges) {
    spline->flagBlendDuration = 0.0f;
    playState->health(playState->MaxHealth());
    const int max = playState->MaxHealth();
    // The curve runs over [1, 2]: start = 3 - 1 - 1.
    struct Case {
        float time;
        int number;
    } cases[] = {{0.5f, 0}, {1.37f, static_cast<int>(std::nearbyint(std::nearbyint(0.37f * max) / 10.0f)) * 10}, {2.5f, max}};
    for (const Case& c : cases) {
        Update(c.time);
        EXPECT_EQ(spline->prevHealthTextsNumber, c.number) << c.time;
        // The scale effect is expected only while the number is counting, so both outer cases must
        // report it as stopped.
        if (c.time > 1.0f && c.time < 2.0f) {
            EXPECT_EQ(c.number % 10, 0);
            EXPECT_TRUE(spline->healthStartScaleEffectIsPlaying);
        } else {
            EXPECT_FALSE(spline->healthStartScaleEffectIsPlaying);
        }
    }
    ASSERT_EQ(spline->healthTexts.size(), 1u);
    engine::RichTextMesh* text = spline->healthTexts[0].Get();
    // A marker that any rewrite would replace. The number at 2.6 is still the maximum, as at 2.5,
    // so the text must survive the update.
    text->SetText("kept");
    Update(2.6f);
    EXPECT_EQ(text->text(), "kept");
    // The number hangs on a bone, and the bone is a child of the outer strip, hence the two parent
    // steps.
    EXPECT_EQ(text->transform()->parent()->parent(), spline->outerBoneStrip->transform());
}

TEST_F(SplineTest, TheOuterStripsCoverTheirShareOfTheTracksTwoSeconds) {
    struct Case {
        // A share of 0 or less falls back to the full two seconds, while 0.5 gives one second.
        float percent, seconds;
    } cases[] = {{0.0f, 2.0f}, {-1.0f, 2.0f}, {0.5f, 1.0f}, {1.0f, 2.0f}};
    for (const Case& c : cases) {
        spline->outerStripLengthAsPercentOfTrack = c.percent;
        Update(1.0f);
        // Bone 8 is the last of the outer strip's 9 points, so it marks where the strip ends on
        // the path.
        ExpectNear(At(spline->outerBoneStrip.Get(), 8), PathAt(1.0f + c.seconds));
    }
}

TEST_F(SplineTest, OnlyASongPlayWithTheHudShowsTheOuterStripsAndFlags) {
    Update(1.0f);
    EXPECT_TRUE(spline->outerBoneStrip->gameObject()->activeSelf());
    EXPECT_TRUE(spline->flagBoneStrip->skinnedMeshRenderer->enabled());
    DebugOptions::HideHud = true;
    Update(1.0f);
    EXPECT_FALSE(spline->outerBoneStrip->gameObject()->activeSelf());
    EXPECT_FALSE(spline->flagBoneStrip->gameObject()->activeSelf());
    DebugOptions::HideHud = false;
    Play({MakeNote(4.0f)}, TrackType::Tutorial);
    // The state holds a plain pointer, so it has to be set again after Play has made the tutorial
    // play.
    state.setup.playState = playState.get();
    Update(1.0f);
    EXPECT_FALSE(spline->outerBoneStrip->gameObject()->activeSelf());
    // A tutorial loses the outer strips but keeps the track itself visible.
    EXPECT_TRUE(spline->bonedMeshStrip->skinnedMeshRenderer->enabled());
}

TEST_F(SplineTest, ARepeatedRestoreEffectStartsNothingMoreAndTheEffectEnds) {
    spline->targetBarOffset = engine::Vector3(0, 0.5f, 0);
    spline->healthBarUpTime = 0.1f;
    spline->healthBarDownTime = 0.1f;
    spline->HealthRestoreScaleEffect(0.2f);
    // The second call comes while the first effect is running and must be ignored.
    spline->HealthRestoreScaleEffect(0.2f);
    EXPECT_TRUE(spline->healthRestoreScaleEffectIsPlaying);
    // Four steps make 0.2 s, which is past the 0.1 s rise, so the offset has reached its full 0.5.
    Step(4, 0.05);
    EXPECT_NEAR(spline->healthBarOffset.y, 0.5f, 1e-5f);
    // Now 0.8 s have passed in total, longer than rise, requested time and fall together: 0.1 +
    // 0.2 + 0.1 = 0.4 s.
    Step(12, 0.05);
    EXPECT_FALSE(spline->healthRestoreScaleEffectIsPlaying);
    EXPECT_NEAR(spline->healthBarOffset.y, 0.0f, 1e-5f);
    spline->HealthRestoreScaleEffect(0.2f);
    spline->HealthRestoreScaleEffect(0.2f);
    // Kill returns how many tweens it stopped. The result of 1 shows that the repeated call added
    // none, and also that a finished effect can be started again.
    EXPECT_EQ(engine::Tween::Kill(spline), 1);
}

TEST(SplineStaticsTest, QuadsWindOneWayAndTangentsFollowTheCurve) {
    std::vector<int> indices;
    // Start index 4 with rows 3 apart: 4 and 5 lie in one row, 7 and 8 in the next. The triangles
    // 4-7-5 and 5-7-8 share the edge 5-7 and wind the same way, so both face the same side.
    Spline::AddQuad(indices, 4, 3);
    EXPECT_EQ(indices, (std::vector<int>{4, 7, 5, 5, 7, 8}));
    // The position 2 lies past the end of the curve. Both end segments of the four points run
    // along +z, so an end tangent has z = 1.
    const engine::Vector3 t = Spline::GetTangent(2.0f, {0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {1, 0, 3});
    EXPECT_NEAR(t.z, 1.0f, 1e-5f);
    // At 90 degrees the normal is +x, and the vertex is the centre plus radius times normal: (0,
    // -1, 0) + 2 * (1, 0, 0) = (2, -1, 0).
    const Spline::RowStripVert v = Spline::GetVertForAngle(engine::Quaternion::identity, 90.0f, 0.5f, {0, -1, 0}, 2.0f);
    ExpectNear(v.Vertex, engine::Vector3(2, -1, 0));
    ExpectNear(v.Normal, engine::Vector3(1, 0, 0));
}

} // namespace
} // namespace vurn::rendertest
