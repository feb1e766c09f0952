// Tests of the note meshes: which notes a frame batches and draws, the colouring of note meshes and the wrap cache.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/testing/LogCapture.h"
#include "judging/tests/SectionRulesTestSupport.h"
#include "framework/game/BuildSettingsSystem.h"
#include "render/colors/BuildSettingsTourRendering.h"
#include "render/notes/NoteRenderer.h"
#include "render/notes/NoteRenderingSettings.h"
#include "render/tests/notes/AllocationCounting.h"
#include "render/track/TrackRenderer.h"

namespace vurn::rendertest {
namespace {

using testing::MakeNote;

// A three-vertex mesh whose vertices name colours 0, 1 and 0.
std::unique_ptr<engine::Mesh> Triangle() {
    auto mesh = std::make_unique<engine::Mesh>("tri");
    mesh->SetVertices({{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2}).Ok());
    return mesh;
}

// Each entry of colours picks one of the two slot names for the vertex at the same position, so
// the list needs as many entries as the mesh has vertices. The mesh and material are borrowed and
// must outlive the result; the material may be null when only colouring is tested.
std::shared_ptr<NoteTypeRenderingProperties> Props(engine::Mesh* mesh, engine::Material* material, std::vector<int> colours = {0, 1, 0}) {
    auto p = std::make_shared<NoteTypeRenderingProperties>();
    // Every object made here is NoteA, drums included, so updating that one type colours all the
    // sets of the fixture.
    p->noteColorType = NoteColorType::NoteA;
    p->colorTypeString = {"RGB", "NoteGlow"};
    p->mesh = mesh;
    p->material = material;
    auto vertexColors = std::make_shared<MeshVertexColors>();
    vertexColors->colorForVertex = std::move(colours);
    p->meshVertexColors = std::move(vertexColors);
    return p;
}

// Plain white is enough, since these tests inspect batches and queued draws and not pixels.
constexpr const char* kPlainShader = R"(
#pragma multi_compile_instancing
#ifdef VERTEX
void main() {
    VURN_SETUP_INSTANCE();
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
void main() { vurn_FragColor = vec4(1.0); }
#endif
)";

// The property objects share one mesh and one material, so only their addresses tell the batches
// apart; Batch and Drawn rely on that.
class NoteMeshTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        auto made = engine::Shader::Create("Plain", kPlainShader);
        ASSERT_TRUE(made.Ok());
        shader = std::move(made.value);
        material = std::make_unique<engine::Material>(shader.get());
        material->enableInstancing = true;
        mesh = Triangle();
        settings = std::make_shared<NoteRenderingSettings>();
        shared = Props(mesh.get(), material.get());
        tap = Props(mesh.get(), material.get());
        drum = Props(mesh.get(), material.get());
        invalidShared = Props(mesh.get(), material.get());
        // Both colours' match notes share one object.
        settings->noteRenderingProperties.coloredNotes = {{shared, tap}, {shared, tap}};
        // Normal notes use the first entry of their colour's pair and notes to hit the second;
        // drum hits use this one.
        settings->noteRenderingProperties.drumNote = drum;
        settings->invalidNoteRenderingProperties.coloredNotes = {{invalidShared, invalidShared}, {invalidShared, invalidShared}};
        // A single object stands for every invalid kind, so all invalidated notes are counted in
        // one place.
        settings->invalidNoteRenderingProperties.drumNote = invalidShared;
        // Builds the coloured meshes, so it has to follow the filling of both sets.
        settings->UpdateNoteRenderingColors(NoteColorType::NoteA);
        engine::ProcessInstance<NoteRenderingSettings>::Install(settings);
    }
    void TearDown() override {
        // The renderer's access to the settings ends before the fixture's meshes and materials are
        // destroyed.
        engine::ProcessInstance<NoteRenderingSettings>::Clear();
        SectionRulesTest::TearDown();
    }

    // Draws one frame with the fixture's own state, which is kept between calls so that later
    // frames reuse its batches. The warm-frame tests depend on this. forceDraw is written on each
    // call, so it does not carry over.
    TrackRenderSetupAndState& Draw(float now, bool forceDraw = false) {
        state.setup.trackData = &Playable();
        state.setup.playState = playState.get();
        state.setup.currentTime = now;
        state.setup.forceDraw = forceDraw;
        TrackRenderer::DrawNoteMeshes(state, nullptr);
        return state;
    }
    // Returns the first batch of these properties, or null. When a kind spills into a second
    // batch, that one is not seen here, so the overflow test walks the list itself.
    const NoteRenderingValues* Batch(const std::shared_ptr<NoteTypeRenderingProperties>& p) const {
        for (const auto& b : state.noteRenderingValues)
            if (b->noteTypeRenderingProperties == p.get()) return b.get();
        return nullptr;
    }
    // Gives 0 both when there is no batch and when a batch is present but empty.
    std::size_t Drawn(const std::shared_ptr<NoteTypeRenderingProperties>& p) const {
        const NoteRenderingValues* b = Batch(p);
        return b ? b->noteInstances.size() : 0;
    }

    // Members are destroyed from the bottom up, so the state and the properties go before the
    // mesh, material and shader they point to.
    std::unique_ptr<engine::Shader> shader;
    std::unique_ptr<engine::Material> material;
    std::unique_ptr<engine::Mesh> mesh;
    std::shared_ptr<NoteRenderingSettings> settings;
    std::shared_ptr<NoteTypeRenderingProperties> shared, tap, drum, invalidShared;
    TrackRenderSetupAndState state;
};

TEST_F(NoteMeshTest, ANoteStaysDrawnForTenMillisecondsAfterPassingTheWheel) {
    Play({MakeNote(1.0f)});
    // The note at 1.0 is 5 ms past in the first row and still drawn, and 20 ms past in the second
    // and gone. Moving back to 0.5 shows it again, so nothing is remembered between frames. At
    // -5.0 it is six seconds ahead, too far to be drawn.
    struct Case {
        float now;
        std::size_t drawn;
    } cases[] = {{1.005f, 1}, {1.02f, 0}, {0.5f, 1}, {-5.0f, 0}};
    for (const Case& c : cases) {
        Draw(c.now);
        EXPECT_EQ(Drawn(shared), c.drawn) << "at " << c.now;
    }
}

TEST_F(NoteMeshTest, ClearedNotesHideInvalidatedOnesUseTheInvalidSetAndForceDrawShowsAllWithTheOrdinarySet) {
    Play({MakeNote(1.0f), MakeNote(1.1f), MakeNote(1.2f)});
    // Of the three notes, the first is left out, the second moves to the invalid set and the third
    // stays ordinary. Forcing ignores both clear types and puts all three in the ordinary batch.
    NoteAt(0).clearType = NoteClearType::Cleared;
    NoteAt(1).clearType = NoteClearType::Invalidated;
    Draw(0.9f);
    EXPECT_EQ(Drawn(shared), 1u);
    EXPECT_EQ(Drawn(invalidShared), 1u);
    Draw(0.9f, true);
    EXPECT_EQ(Drawn(shared), 3u);
    EXPECT_EQ(Drawn(invalidShared), 0u);
}

TEST_F(NoteMeshTest, NotesOfTwoColoursSharingPropertiesShareABatchAndKindsPickTheirOwn) {
    // The first two notes differ only in colour, and both colours point to the same object, so
    // they make one batch of two. Batching by colour would give four batches instead of three.
    Play({MakeNote(1.0f, Note::NormalNoteCode, 0, 0), MakeNote(1.1f, Note::NormalNoteCode, 0, 1),
          MakeNote(1.2f, Note::ColoredNoteToHit, 0, 1), MakeNote(1.3f, Note::HitCode),
          MakeNote(1.4f, Note::NormalNoteCode, 0, 5), MakeNote(1.5f, Note::CheckpointNote)});
    Draw(0.9f);
    EXPECT_EQ(Drawn(shared), 2u);
    EXPECT_EQ(Drawn(tap), 1u);
    EXPECT_EQ(Drawn(drum), 1u);
    // A colour index outside the set and a kind without properties are not drawn.
    EXPECT_EQ(state.noteRenderingValues.size(), 3u);
}

TEST_F(NoteMeshTest, NotesBeyondAFullBatchGoToAnotherBatchOfTheSameKindAndAWarmFrameAllocatesNothing) {
    constexpr std::size_t kNotes = NoteRenderingValues::kCapacity + 7;
    std::vector<Note> notes;
    // Steps of 0.2 ms keep all the notes close together, so every one is within the drawn range at
    // 0.9.
    for (std::size_t i = 0; i < kNotes; ++i) notes.push_back(MakeNote(1.0f + 0.0002f * static_cast<float>(i)));
    Play(notes);
    auto recorder = std::make_shared<engine::RecordingRenderBackend>();
    engine::Graphics::Install(recorder);
    engine::Graphics::ClearQueuedDraws();
    // The first frame creates the batches; the second is the one measured. The queue is emptied in
    // between so that only the second frame's draws are examined.
    Draw(0.9f);
    engine::Graphics::ClearQueuedDraws();
    // This is a running total, so the frame's share is the difference.
    const std::int64_t batchedBefore = NoteRenderingValues::NotesBatched();
    const long long before = Allocations();
    Draw(0.9f);
    // Checked before the sizes vector is filled, because that allocates on this same thread.
    EXPECT_EQ(Allocations() - before, 0);
    EXPECT_EQ(NoteRenderingValues::NotesBatched() - batchedBefore, static_cast<std::int64_t>(kNotes));
    std::vector<std::size_t> sizes;
    for (const auto& b : state.noteRenderingValues)
        if (b->noteTypeRenderingProperties == shared.get()) sizes.push_back(b->noteInstances.size());
    // The first batch is filled completely before the next is begun, which leaves the 7 extra
    // notes in the second.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{NoteRenderingValues::kCapacity, 7u}));
    // One instanced draw per batch, the full one with an angle for each of its notes.
    const auto queued = engine::Graphics::queuedDraws();
    ASSERT_EQ(queued.size(), 2u);
    const auto& full = std::get<engine::DrawCommand>(queued[0].command);
    EXPECT_EQ(full.matrices.size(), NoteRenderingValues::kCapacity);
    const std::vector<float>* angles = full.properties.GetFloatArray(engine::Shader::PropertyToID("_NoteAngleOffset"));
    ASSERT_NE(angles, nullptr);
    EXPECT_EQ(angles->size(), NoteRenderingValues::kCapacity);
    EXPECT_EQ(std::get<engine::DrawCommand>(queued[1].command).matrices.size(), 7u);
    engine::Graphics::ClearQueuedDraws();
    // The backend is installed for the whole process, so it is taken out before the next test.
    engine::Graphics::Remove(recorder.get());
}

TEST_F(NoteMeshTest, NotesBeforeThePlaysFirstDrawnIndexStayHiddenEvenWhenForced) {
    std::vector<Note> notes;
    for (int i = 0; i < 60; ++i) notes.push_back(MakeNote(1.0f + 0.01f * static_cast<float>(i)));
    Play(notes);
    // Of the 60 notes, only indices 50 to 59 remain. Forcing overrides clear types but not this
    // limit.
    playState->dontDrawNotesBeforeIndex = 50;
    Draw(0.9f, true);
    EXPECT_EQ(Drawn(shared), 10u);
}

TEST_F(NoteMeshTest, AFreestyleStartKeepsAngleZeroWhileAColumnNoteTurnsByItsCentre) {
    // Both notes are in column 3, so the difference in angle comes from the kind of note and not
    // from its place.
    Play({MakeNote(1.0f, Note::FreestyleSectionStart, 3), MakeNote(1.1f, Note::NormalNoteCode, 3)});
    Draw(0.9f);
    ASSERT_EQ(Drawn(drum), 1u);
    EXPECT_EQ(Batch(drum)->noteAngleOffsets[0], 0.0f);
    ASSERT_EQ(Drawn(shared), 1u);
    // The 1 is the note's index in the chart, while noteAngleOffsets[0] is its place in the batch.
    // The angle is the negated centre angle.
    EXPECT_NEAR(Batch(shared)->noteAngleOffsets[0], -wheel->GetCenterAngleOfNote(1, &Playable(), playState.get(), false), 1e-5f);
    // Makes sure the comparison above was not merely zero against zero.
    EXPECT_NE(Batch(shared)->noteAngleOffsets[0], 0.0f);
}

TEST_F(NoteMeshTest, AFrameDrawsOneInstancedDrawPerNonEmptyBatchForItsCamera) {
    auto recorder = std::make_shared<engine::RecordingRenderBackend>();
    engine::Graphics::Install(recorder);
    engine::Graphics::ClearQueuedDraws();
    Play({MakeNote(1.0f), MakeNote(1.1f, Note::HitCode), MakeNote(1.2f, Note::ColoredNoteToHit), MakeNote(3.8f)});
    // The queue is not emptied between the two calls, so it holds 2 x 3 = 6 draws, and index 3 is
    // the first of the second call.
    Draw(0.9f);
    Draw(0.95f);
    // The frame's last draw replaced nothing: three batches, each once per draw call.
    const auto queued = engine::Graphics::queuedDraws();
    ASSERT_EQ(queued.size(), 6u);
    // Gives null for another kind of command, which the assertion then reports.
    const auto* draw = std::get_if<engine::DrawCommand>(&queued[3].command);
    ASSERT_NE(draw, nullptr);
    EXPECT_TRUE(draw->instanced);
    EXPECT_EQ(draw->matrices.size(), 1u);
    const std::vector<float>* angles = draw->properties.GetFloatArray(engine::Shader::PropertyToID("_NoteAngleOffset"));
    ASSERT_NE(angles, nullptr);
    EXPECT_EQ(angles->size(), 1u);
    // The angles and this transform travel with the draw's own properties and not with the shared
    // material.
    EXPECT_TRUE(draw->properties.Has(engine::Shader::PropertyToID("_RotationTransform")));
    engine::Graphics::ClearQueuedDraws();
    engine::Graphics::Remove(recorder.get());
}

TEST_F(NoteMeshTest, AWarmFrameWithFullBatchesAllocatesNothing) {
    auto recorder = std::make_shared<engine::RecordingRenderBackend>();
    engine::Graphics::Install(recorder);
    std::vector<Note> notes;
    // The kinds rotate by i % 3, giving 47 drums, 47 normal notes and 46 notes to hit; the note
    // added after the loop makes 48 normal ones. Columns run from -2 to 2 and the colours
    // alternate.
    for (int i = 0; i < 140; ++i)
        notes.push_back(MakeNote(1.0f + 0.005f * static_cast<float>(i), i % 3 == 0 ? Note::HitCode : i % 3 == 1 ? Note::NormalNoteCode : Note::ColoredNoteToHit,
                                 i % 5 - 2, i % 2));
    notes.push_back(MakeNote(1.0f + 0.005f * 140.0f, Note::NormalNoteCode));
    Play(notes);
    for (int frame = 0; frame < 2; ++frame) {
        const long long cold = Allocations();
        Draw(0.9f);
        // The first frame makes the batches, so the counter is seen to count.
        if (frame == 0) {
            // Without this check, a counter stuck at zero would let the test pass.
            EXPECT_GT(Allocations() - cold, 0);
        }
        // Emptied after each frame, since a queue that kept growing would itself allocate.
        engine::Graphics::ClearQueuedDraws();
    }
    const long long before = Allocations();
    Draw(0.9f);
    EXPECT_EQ(Allocations() - before, 0);
    // One draw per kind, so each kind fits in one batch.
    EXPECT_EQ(engine::Graphics::queuedDraws().size(), 3u);
    engine::Graphics::ClearQueuedDraws();
    engine::Graphics::Remove(recorder.get());
}

TEST(NoteTypeRenderingPropertiesTest, VertexColoursNameSlotsAndBadListsAreLogged) {
    // Created first, so that it catches the messages of everything below.
    engine::testing::LogCapture log;
    auto mesh = Triangle();
    // An entry outside the names takes slot 0; a list of another length builds no mesh.
    auto outside = Props(mesh.get(), nullptr, {0, 7, 1});
    // Set before the colouring, because that is the step that builds the scaled mesh: the vertex
    // at x = 1 ends up at 2.
    outside->xScale = 2.0f;
    outside->UpdateColoring(NoteColorType::NoteA);
    ASSERT_NE(outside->coloredMesh, nullptr);
    // The mapping has one entry per slot name, while the mesh has one colour per vertex.
    ASSERT_EQ(outside->vertexColorMapping.size(), 2u);
    EXPECT_EQ(outside->coloredMesh->vertices()[1].x, 2.0f);
    EXPECT_EQ(outside->coloredMesh->colors().size(), 3u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "takes slot 0"), 1);

    // Two entries for three vertices.
    auto shortList = Props(mesh.get(), nullptr, {0, 1});
    shortList->UpdateColoring(NoteColorType::NoteA);
    EXPECT_EQ(shortList->coloredMesh, nullptr);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no coloured mesh"), 1);

    // Another colour type leaves it alone.
    auto other = Props(mesh.get(), nullptr);
    other->UpdateColoring(NoteColorType::Beat);
    EXPECT_EQ(other->coloredMesh, nullptr);
}

TEST_F(NoteMeshTest, TheTourSettingsRecolourBothInstalledSetsAndTheOtherEditionDropsTheCachedMeshes) {
    // SetUp has already coloured these, so they are dropped first; otherwise the checks below
    // would pass without any update.
    shared->coloredMesh.reset();
    invalidShared->coloredMesh.reset();
    BuildSettingsTourRendering::Install();
    BuildSettingsTour tour;
    tour.UpdateNoteRenderingColors(static_cast<int>(NoteColorType::NoteA));
    EXPECT_NE(shared->coloredMesh, nullptr);
    EXPECT_NE(invalidShared->coloredMesh, nullptr);
    EXPECT_EQ(BuildSettingsTourRendering::GetNoteRenderingProperties(tour, true), &settings->invalidNoteRenderingProperties);

    // The cache is shared by the whole process, so the count below needs an empty start.
    NoteRenderer::ClearCache();
    NoteRenderer::GetCachedMesh(mesh.get(), {1.0f, 35.0f, 10.0f, 1.0f, NoteColorType::NoteA});
    // Same source and values as the entry before, but another colour type, so it is cached
    // separately. Updating NoteA then drops only the first, and this one remains.
    NoteRenderer::GetCachedMesh(mesh.get(), {1.0f, 35.0f, 10.0f, 1.0f, NoteColorType::Beat});
    BuildSettingsQZ().UpdateNoteRenderingColors(static_cast<int>(NoteColorType::NoteA));
    ASSERT_EQ(NoteRenderer::cachedMeshes().size(), 1u);
    // Leaves no entry behind for a source mesh that dies with this test.
    NoteRenderer::ClearCache();
}

TEST(NoteRendererTest, CachedMeshesCompareSourceAndValuesAndADeadEntryIsRemadeInPlace) {
    NoteRenderer::ClearCache();
    auto a = Triangle(), b = Triangle();
    NoteRenderer::MeshTransformProperties p{1.0f, 35.0f, 10.0f, 1.0f, NoteColorType::NoteA};
    // Swapping two values keeps the exclusive-or of their hashes.
    NoteRenderer::MeshTransformProperties swapped{1.0f, 35.0f, 1.0f, 10.0f, NoteColorType::NoteA};
    // The collision is required: it proves that the lookup compares the values themselves, because
    // the hash alone would return the wrong mesh.
    ASSERT_EQ(p.Hash(), swapped.Hash());
    engine::Mesh* first = NoteRenderer::GetCachedMesh(a.get(), p);
    EXPECT_EQ(NoteRenderer::GetCachedMesh(a.get(), p), first);
    EXPECT_NE(NoteRenderer::GetCachedMesh(a.get(), swapped), first);
    EXPECT_NE(NoteRenderer::GetCachedMesh(b.get(), p), first);
    // One entry each for a with p, a with the swapped values and b with p.
    ASSERT_EQ(NoteRenderer::cachedMeshes().size(), 3u);
    // Destroys the mesh of the first entry but keeps the entry, so first must not be used after
    // this.
    NoteRenderer::cachedMeshes()[0].mesh.reset();
    ASSERT_NE(NoteRenderer::GetCachedMesh(a.get(), p), nullptr);
    NoteRenderer::GetCachedMesh(a.get(), p);
    // Still three: the remade mesh went into the old entry, and the repeated request found it
    // there.
    EXPECT_EQ(NoteRenderer::cachedMeshes().size(), 3u);
    // All three entries are NoteA, so clearing that type empties the cache.
    NoteRenderer::ClearCache(NoteColorType::NoteA);
    EXPECT_TRUE(NoteRenderer::cachedMeshes().empty());
}

// Takes x as an angle in degrees and lowers the circle by its radius. For x = 90 this gives (sin
// 90, cos 90 - 1) = (1, -1), and x = 0 stays at the origin. At the top, a height of 0.5 is kept,
// and z passes through unchanged.
TEST(NoteRendererTest, TheWrapPutsXOnTheUnitCircleWithItsTopAtTheOrigin) {
    auto source = std::make_unique<engine::Mesh>("strip");
    source->SetVertices({{0, 0, 0}, {90, 0, 0}, {0, 0.5f, 2}});
    EXPECT_TRUE(source->SetTriangles({0, 1, 2}).Ok());
    // Calls the transform directly, so the cache plays no part here.
    auto wrapped = NoteRenderer::GetTransformedMesh(source.get(), {1.0f, 0.0f, 0.0f, 1.0f, NoteColorType::Default});
    ASSERT_EQ(wrapped->vertices().size(), 3u);
    const engine::Vector3 expect[] = {{0, 0, 0}, {1, -1, 0}, {0, 0.5f, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(wrapped->vertices()[i].x, expect[i].x, 1e-4f) << i;
        EXPECT_NEAR(wrapped->vertices()[i].y, expect[i].y, 1e-4f) << i;
        EXPECT_NEAR(wrapped->vertices()[i].z, expect[i].z, 1e-4f) << i;
    }
    EXPECT_EQ(wrapped->GetName(), "strip Wrapped");
}

} // namespace
} // namespace vurn::rendertest
