// Tests of the chart's playing cache: note transforms per play state and the freestyle section meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/FreestyleSectionMesh.h"
#include "chart/IPlayStateModifiers.h"
#include "chart/NotePlayStateQueries.h"
#include "chart/SplineTractDataHelper.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"

namespace vurn {
namespace {

using chart_testing::MakeNote;
using chart_testing::PlayableTrackDataTest;
using Curve = FreestyleSection::CurveType;

// Modifiers that allow realignment. A play carrying them gets no cache of its own: its lookups
// share the cache whose play state is null.
class RealigningModifiers : public IPlayStateModifiers {
public:
    bool AllowSplineRealignment() override { return true; }
};

// Play state driven by its two fields. Each note counts as renderable and none as invalidated, so
// only the counter and the modifiers can change how the chart caches.
class FakePlay : public INotePlayStateQueries {
public:
    // Handed out as NoteTransformsCacheIndex. A cache remembers the value it was filled under, so
    // changing this between two lookups makes the stored transforms stale.
    int counter = -1;
    IPlayStateModifiers* modifiers = nullptr;
    bool IsNoteRenderable(int) const override { return true; }
    bool IsNoteInvalidated(int) const override { return false; }
    IPlayStateModifiers* PlayModifiers() const override { return modifiers; }
    int NoteTransformsCacheIndex() const override { return counter; }
};

using NoteTransformCacheTest = PlayableTrackDataTest;

TEST_F(NoteTransformCacheTest, AMatchNoteOnADrumBeatIsRaisedAlongUpAndASpinNoteIsNot) {
    // Three situations, told apart by time: a match note with a drum beat at 2 s, a spin with a
    // drum beat at 3 s, and a tap alone at 4 s.
    SetSegments({MakeChart({MakeNote(2.0f, Note::HitCode), MakeNote(2.0f, Note::NormalNoteCode),
                            MakeNote(3.0f, Note::HitCode), MakeNote(3.0f, Note::PositiveSpinCode),
                            MakeNote(4.0f, Note::ColoredNoteToHit)})});
    auto chart = Build();
    const std::vector<Note>& notes = chart->Notes();
    // Finds a note by kind and time, so the test does not depend on the order of the built notes.
    // Whole seconds compare exactly as floats. The result -1 means no match and is not a usable
    // index for the lambda below.
    const auto indexOf = [&](int type, float time) {
        for (int i = 0; i < static_cast<int>(notes.size()); ++i)
            if (notes[static_cast<std::size_t>(i)].type == type && notes[static_cast<std::size_t>(i)].time == time)
                return i;
        return -1;
    };
    // Subtracts the bare path point at the note's time from the note's transform, which leaves
    // just the lift. Both sides are asked without a play state, so they refer to the same plain
    // path. The path's up vector comes back too, because the lift follows the path's rotation and
    // not world up.
    const auto offsetFromPath = [&](int index) {
        const OrientedPoint point =
            SplineTractDataHelper::GetPoint(chart->Spline(), notes[static_cast<std::size_t>(index)].time, nullptr);
        const engine::Vector3 offset = chart->GetNoteTransformForSpline(index, nullptr).GetPosition() - point.position;
        return std::pair(offset, point.rotation * engine::Vector3::up);
    };
    const auto [matchOffset, up] = offsetFromPath(indexOf(Note::NormalNoteCode, 2.0f));
    // The lift is 0.01 units along the path's up, checked per axis. The tolerance is a thousandth
    // of that, so a missing lift would still show on a path that tilts.
    EXPECT_NEAR(matchOffset.x, up.x * 0.01f, 1e-5f);
    EXPECT_NEAR(matchOffset.y, up.y * 0.01f, 1e-5f);
    EXPECT_NEAR(matchOffset.z, up.z * 0.01f, 1e-5f);
    EXPECT_NEAR(offsetFromPath(indexOf(Note::PositiveSpinCode, 3.0f)).first.magnitude(), 0.0f, 1e-6f);
    // A tap note without a drum beat beside it stays on the path.
    EXPECT_NEAR(offsetFromPath(indexOf(Note::ColoredNoteToHit, 4.0f)).first.magnitude(), 0.0f, 1e-6f);
}

TEST_F(NoteTransformCacheTest, EachPlayStateHasItsOwnCacheAndRealigningPlaysUseThePlainPath) {
    SetSegments({MakeChart({MakeNote(2.0f), MakeNote(3.0f)})});
    auto chart = Build();
    // A reference, so the entries added by the lookups below show up in it. A fresh chart already
    // holds one cache, the one for no play state.
    const auto& caches = chart->LocalCache().noteTransformCacheForPlayStates;
    ASSERT_EQ(caches.size(), 1u);
    FakePlay a, b, realigning;
    RealigningModifiers modifiers;
    realigning.modifiers = &modifiers;
    (void)chart->GetNoteTransformForSpline(0, &a);
    (void)chart->GetNoteTransformForSpline(1, &b);
    (void)chart->GetNoteTransformForSpline(1, &a);
    (void)chart->GetNoteTransformForSpline(0, &realigning);
    (void)chart->GetNoteTransformForSpline(0, nullptr);
    // Five lookups give three caches: a and b each add one, the second lookup for a finds its own
    // again, and the realigning play and the null play both land in the first.
    ASSERT_EQ(caches.size(), 3u);
    EXPECT_EQ(caches[0].forPlayState, nullptr);
    EXPECT_EQ(caches[1].forPlayState, &a);
    EXPECT_EQ(caches[2].forPlayState, &b);
    // Both notes of a are still marked, so the lookup for b in between did not reset a's cache.
    EXPECT_TRUE(caches[1].hasCalculated[0] && caches[1].hasCalculated[1]);

    // A rebuilt chart keeps only the first cache.
    chart->HideTutorials();
    // The entries for a and b are gone. The cache is fetched from the chart again instead of
    // through the reference taken before the rebuild.
    EXPECT_EQ(chart->LocalCache().noteTransformCacheForPlayStates.size(), 1u);
}

TEST_F(NoteTransformCacheTest, TransformsAreRecomputedWhenThePathOrThePlayStateCounterMoves) {
    SetSegments({MakeChart({MakeNote(2.0f), MakeNote(3.0f)})});
    auto chart = Build();
    FakePlay play;
    (void)chart->GetNoteTransformForSpline(0, &play);
    // The newest entry, which belongs to play. The reference points into a vector, so it holds
    // only while no other play state is looked up, as a new entry could move the storage.
    const NoteTransformCache& cache = chart->LocalCache().noteTransformCacheForPlayStates.back();
    EXPECT_EQ(cache.playStateCache, -1);
    EXPECT_EQ(cache.splineCache, chart->Spline()->cacheIndex);
    EXPECT_TRUE(cache.hasCalculated[0]);
    // Going from -1 to 4 makes the next lookup drop the marks of all notes. That lookup asks for
    // note 1, so note 0 stays unmarked until it is asked for again.
    play.counter = 4;
    (void)chart->GetNoteTransformForSpline(1, &play);
    EXPECT_FALSE(cache.hasCalculated[0]);
    EXPECT_TRUE(cache.hasCalculated[1]);
    // The counter stays at 4 here, so the path's own index alone causes this reset, and the marks
    // swap round: note 0 is computed and note 1 is stale.
    ++chart->Spline()->cacheIndex;
    (void)chart->GetNoteTransformForSpline(0, &play);
    EXPECT_TRUE(cache.hasCalculated[0]);
    EXPECT_FALSE(cache.hasCalculated[1]);
    // Out of range reads as the identity and computes nothing.
    EXPECT_EQ(chart->GetNoteTransformForSpline(99, &play).GetPosition(), engine::Vector3());
}

FreestyleSection::Segment Seg(float time, float center, float size, Curve curve = Curve::Cos) {
    return FreestyleSection::Segment{time, center, size, curve};
}

// Fills in just what the mesh tests vary; the other fields keep their defaults. The default end,
// Release, keeps full alpha, so a test of fading must ask for FadeOff.
FreestyleSection Section(std::vector<FreestyleSection::Segment> segments,
                         FreestyleSection::EndType end = FreestyleSection::EndType::Release) {
    FreestyleSection section;
    section.endType = end;
    section.segments = std::move(segments);
    return section;
}

// Column 1 is -(256 / 90) * 7.5 pixels across.
const FreestyleSectionMeshInputs kInputs{-45.0f, 45.0f, 7.5f, 0.5f};

class FreestyleMeshTest : public ::testing::Test {
protected:
    // The tests read vertices, triangles and colors back from the mesh, so those arrays must
    // survive the build. A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override {
        // The builder uploads (and frees the arrays) only with a renderer installed.
        ASSERT_EQ(engine::Graphics::backend(), nullptr);
    }
};

TEST_F(FreestyleMeshTest, RowsPerSpan) {
    struct Case {
        const char* name;
        std::vector<FreestyleSection::Segment> segments;
        int rows;
    };
    // An opening row counts 1, an identical span adds 1 and a changing span adds 16. So a changing
    // span gives 1 + 16 = 17, and an identical span on either side of it makes 18. Fewer than two
    // segments span no time and give no rows.
    const std::vector<Case> cases = {
        {"no segment", {}, 0},
        {"a single segment", {Seg(1, 0, 2)}, 0},
        {"a first span of identical extents", {Seg(1, 0, 2), Seg(2, 0, 2)}, 2},
        {"a first span that changes", {Seg(1, 0, 2), Seg(2, 1, 2)}, 17},
        {"then an identical span", {Seg(1, 0, 2), Seg(2, 1, 2), Seg(3, 1, 2)}, 18},
        {"then a changing span", {Seg(1, 0, 2), Seg(2, 0, 2), Seg(3, 0, 4)}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = FreestyleSectionMesh::Build(Section(c.segments), kInputs);
        EXPECT_EQ(mesh->vertexCount(), c.rows * 2);
        // Neighbouring rows are joined by two triangles, or six indices: 17 rows give 16 * 6 = 96.
        // The max keeps zero rows from becoming -1, which would turn into a huge unsigned size.
        EXPECT_EQ(mesh->triangles().size(), static_cast<std::size_t>(std::max(c.rows - 1, 0) * 6));
    }
}

TEST_F(FreestyleMeshTest, RowsLieInTexturePixelsAcrossAndSecondsFromTheStartAlong) {
    const auto mesh = FreestyleSectionMesh::Build(Section({Seg(10, 1, 2), Seg(11, 1, 2)}), kInputs);
    // About -21.33 per column. Center 1 with size 2 has its edges at columns 0 and 2, so the first
    // row runs from 0 to about -42.67.
    const float h = -(256.0f / 90.0f) * 7.5f;
    ASSERT_EQ(mesh->vertexCount(), 4);
    const std::vector<engine::Vector3>& v = mesh->vertices();
    EXPECT_FLOAT_EQ(v[0].x, 0.0f * h);
    EXPECT_FLOAT_EQ(v[1].x, 2.0f * h);
    // Vertex 2 opens the second row: 11 s less the section's start at 10 s.
    EXPECT_FLOAT_EQ(v[2].y, 1.0f);
    EXPECT_EQ(mesh->uv()[1], engine::Vector2(1, 0));
    // Vertices 0 and 1 are the first row, 2 and 3 the second. The two triangles share the edge
    // from 1 to 2.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{1, 0, 2, 1, 2, 3}));
}

TEST_F(FreestyleMeshTest, AFadingSectionFadesFromFadeStartToItsEnd) {
    // Ends at 3 s, fades from 2.5 s; the last span has 16 rows of their own alpha.
    const auto mesh = FreestyleSectionMesh::Build(
        Section({Seg(1, 0, 2), Seg(2, 0, 2), Seg(3, 0, 2)}, FreestyleSection::EndType::FadeOff), kInputs);
    // The extents never change, so without fading each span would add one row. The fading span
    // needs 16 so that alpha can fall in steps along it.
    ASSERT_EQ(mesh->vertexCount(), (2 + 16) * 2);
    const std::vector<engine::Vector3>& v = mesh->vertices();
    const std::vector<engine::Color>& c = mesh->colors();
    for (int i = 0; i < mesh->vertexCount(); ++i) {
        // Rows count seconds from the section's start at 1 s, so adding 1 gives chart time. At
        // 2.75 s the expected alpha is 0.25 / 0.5 = 0.5.
        const float t = v[static_cast<std::size_t>(i)].y + 1.0f;
        const float expected = t <= 2.5f ? 1.0f : (3.0f - t) / 0.5f;
        EXPECT_NEAR(c[static_cast<std::size_t>(i)].a, expected, 1e-5f) << "at " << t;
    }
    EXPECT_FLOAT_EQ(c.back().a, 0.0f);
    // Released sections keep full alpha.
    const auto released = FreestyleSectionMesh::Build(Section({Seg(1, 0, 2), Seg(3, 0, 2)}), kInputs);
    EXPECT_EQ(released->vertexCount(), 4);
    EXPECT_FLOAT_EQ(released->colors().back().a, 1.0f);
}

TEST_F(FreestyleMeshTest, AFillStepOpeningASectionStartsFromTheFirstSegmentsRow) {
    const auto mesh =
        FreestyleSectionMesh::Build(Section({Seg(1, 0, 2, Curve::Fill), Seg(2, 2, 2), Seg(3, 2, 2)}), kInputs);
    // The start row, the fill's four vertices, then one row of the identical span.
    ASSERT_EQ(mesh->vertexCount(), 2 + 4 + 2);
    const std::vector<int>& triangles = mesh->triangles();
    // Four triangles for the step, including those that tie it to the start row, and two for the
    // identical span: 18 indices.
    EXPECT_EQ(triangles.size(), (4u + 2u) * 3u);
    for (int index : triangles) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, mesh->vertexCount());
    }
    // The step's first triangle joins the start row: (m-2+r, m-2+l, m) with m = 2 and r = 1.
    EXPECT_EQ(std::vector<int>(triangles.begin(), triangles.begin() + 3), (std::vector<int>{1, 0, 2}));
}

TEST_F(NoteTransformCacheTest, FreestyleMeshesAreBuiltOncePerSectionAndRebuiltAfterAClear) {
    // Ends the first hold in column 2, away from its start in column 0, so that its extents change
    // along the way.
    Note firstEnd = MakeNote(2.0f, Note::SectionContinuationCode, 2);
    SetSegments({MakeChart({MakeNote(1.0f, Note::FreestyleSectionStart), firstEnd,
                            MakeNote(4.0f, Note::FreestyleSectionStart, 1), MakeNote(5.0f, Note::SectionContinuationCode, 1)})});
    auto chart = Build();
    ASSERT_EQ(chart->FreestyleSections().size(), 2u);
    const auto& meshes = chart->MeshesForFreestyleSection(kInputs);
    ASSERT_EQ(meshes.size(), 2u);
    ASSERT_TRUE(meshes[0] && meshes[1]);
    EXPECT_GT(meshes[0]->vertexCount(), 0);
    // The handle does not keep the mesh alive, so it can tell later whether the mesh was
    // destroyed. Comparing addresses would not do, since a new mesh may reuse the old one's
    // memory.
    const engine::Handle<engine::Mesh> first(meshes[0].get());
    EXPECT_EQ(chart->MeshesForFreestyleSection(kInputs)[0].get(), first.Get());
    chart->ClearMeshCache();
    EXPECT_TRUE(first.IsMissing());
    const auto& rebuilt = chart->MeshesForFreestyleSection(kInputs);
    ASSERT_EQ(rebuilt.size(), 2u);
    EXPECT_TRUE(rebuilt[0] != nullptr);
}

}  // namespace
}  // namespace vurn
