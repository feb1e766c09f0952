// Tests of a layer's placement: chunk ranges, timed and global objects, material changes, warm frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "chart/CheckpointSection.h"
#include "engine/ProcessInstance.h"
#include "engine/math/Vector3.h"
#include "core/debug/DebugOptions.h"
#include "play/JudgingStates.h"
#include "world/background/BackgroundChunk.h"
#include "world/background/BackgroundSeams.h"
#include "world/tests/background/BackgroundPlacementTestSupport.h"

namespace vurn::testing {
// The replaced operator new below reads this flag on each allocation. Because it is thread_local,
// only allocations made on the thread that raised it are counted, so a worker allocating at the
// same moment does not spoil a count.
thread_local bool t_countPlacementAllocations = false;
std::atomic<long> g_placementAllocations{0};
} // namespace vurn::testing

// Replaces the global operator for the whole test program, not just for the tests below. With the
// flag down it must therefore act as a plain allocation: memory from malloc, std::bad_alloc on
// failure.
void* operator new(std::size_t size) {
    if (vurn::testing::t_countPlacementAllocations)
        ++vurn::testing::g_placementAllocations;
    // malloc(0) may return null, which would look like a failure here and throw. Asking for one
    // byte gives a zero-sized new the non-null pointer it must have.
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once and shares its
// zero-size and failure handling.
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// free needs no size, so the sized forms drop it and end in the same call as the unsized ones.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms too, so every allocation these deletes free came from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (vurn::testing::t_countPlacementAllocations)
        ++vurn::testing::g_placementAllocations;
    // A failed malloc is passed on as null, since this form may not throw.
    return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
// Runs when a constructor throws inside a new (std::nothrow) expression.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace vurn {
namespace {

using testing::BackgroundPlacementTest;

// Gives the background three chunks of length 10, so the templates repeat every 30 units and chunk
// index i sits at z = 10 * i. Tests can still edit the background before they call Build, which
// places the first chunks.
class BackgroundChunkPlacementTest : public BackgroundPlacementTest {
protected:
    void SetUp() override {
        BackgroundPlacementTest::SetUp();
        background.chunkLength = 10.0f;
        for (const char* name : {"Chunk 0", "Chunk 1", "Chunk 2"}) {
            background.chunks.emplace_back();
            background.chunks.back().assetReference = Ref(name);
        }
    }
    // Keeps the order of the layer's list, so the comparisons below check order as well as
    // content. An entry whose copy is still missing is listed too.
    std::vector<int> Indices() const {
        std::vector<int> indices;
        for (const BackgroundActiveChunk& chunk : layer->activeBackgroundChunks) indices.push_back(chunk.chunkIndex);
        return indices;
    }
    // Null has two meanings here: the index has no entry, or it has an entry without a copy yet.
    // Check Indices as well to tell them apart.
    BackgroundAssetInstance* Placed(int index) const {
        for (const BackgroundActiveChunk& chunk : layer->activeBackgroundChunks)
            if (chunk.chunkIndex == index) return chunk.chunkInstance.Value();
        return nullptr;
    }
};

// The two ranges move at different distances. Between 12.4 and 12.5 the wanted pair steps from
// 0..1 to 1..2 while the kept range stays {0, 3}; between 19.9 and 20 the wanted pair stays and
// the kept maximum grows from 3 to 4. In each row the kept range contains the wanted one, so a
// chunk just asked for is not unloaded at once.
TEST_F(BackgroundChunkPlacementTest, TwoChunksAreWantedAndAFewMoreKeptAroundTheDistance) {
    Build(0.0f);
    const struct {
        float distance;
        IntRange wanted;
        IntRange kept;
    } cases[] = {{19.9f, {1, 2}, {1, 3}}, {20.0f, {1, 2}, {1, 4}}, {0.0f, {-1, 0}, {-1, 2}}, {12.4f, {0, 1}, {0, 3}},
                 {12.5f, {1, 2}, {0, 3}}, {-5.0f, {-1, 0}, {-1, 1}}};
    for (const auto& c : cases) {
        // Both ranges can be read straight after this call; no frame has to run in between.
        layer->SetTrackTimeAndPosition(0.0f, c.distance);
        EXPECT_EQ(layer->ensureChunksLoadedInRange.min, c.wanted.min) << c.distance;
        EXPECT_EQ(layer->ensureChunksLoadedInRange.max, c.wanted.max) << c.distance;
        EXPECT_EQ(layer->unloadChunksOutOfRange.min, c.kept.min) << c.distance;
        EXPECT_EQ(layer->unloadChunksOutOfRange.max, c.kept.max) << c.distance;
    }
}

TEST_F(BackgroundChunkPlacementTest, ChunksArePlacedAlongTheCycleAndUnlockedOutOfRange) {
    Build(0.0f);
    ASSERT_EQ(Indices(), (std::vector<int>{-1, 0}));
    BackgroundAssetInstance* last = Placed(-1);
    ASSERT_NE(last, nullptr);
    // Indices wrap into the list of three, below zero too: -1 maps to entry 2, the same template
    // that index 2 uses further down.
    EXPECT_EQ(last->templateObject(), Template("Chunk 2")) << "chunk -1 is the last of the list";
    EXPECT_FLOAT_EQ(last->transform()->localPosition().z, -10.0f);
    EXPECT_EQ(last->transform()->parent(), layer->instancesContainer());
    EXPECT_EQ(last->localIndex(), -1);
    EXPECT_NE(last->GetComponent<BackgroundChunk>(), nullptr) << "a placed chunk carries the chunk behaviour";
    EXPECT_TRUE(layer->AllInstancesLoaded());

    // At 19.9 the kept range is {1, 3}, so chunks -1 and 0 both fall out of it and are unlocked in
    // the frame that places 1 and 2.
    Frame(19.9f);
    EXPECT_EQ(Indices(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Placed(2)->templateObject(), Template("Chunk 2"));
    EXPECT_FLOAT_EQ(Placed(2)->transform()->localPosition().z, 20.0f);
    // The kept maximum rises to 4 here, yet no chunk 3 or 4 appears: the kept range only spares
    // chunks that are already there, and the wanted range alone places new ones.
    Frame(20.0f);
    EXPECT_EQ(Indices(), (std::vector<int>{1, 2})) << "the same two chunks, nothing placed anew";

    // Changed after Build on purpose: the layer has to pick up the new length in the next frame.
    // Zero needs its own case, since there is no chunk index to derive from it.
    background.chunkLength = 0.0f;
    Frame(20.0f);
    EXPECT_TRUE(Indices().empty()) << "a chunk length of exactly 0 wants none and unlocks all";
}

TEST_F(BackgroundChunkPlacementTest, AChunkStillLoadingStaysWithoutACopyAndIsRetriedNextFrame) {
    // Set before Build, so the very first attempt to place chunk 0 meets a reference that does not
    // finish loading.
    background.chunks[0].assetReference = SceneObjectAssetReference("never_b", "Loading Chunk");
    Build(0.0f);
    ASSERT_EQ(Indices(), (std::vector<int>{-1, 0}));
    EXPECT_NE(Placed(-1), nullptr);
    EXPECT_EQ(Placed(0), nullptr);
    // The wanted pair is still -1 and 0 at distance 1, so this frame retries chunk 0. The retry
    // has to reuse the existing entry instead of adding another.
    Frame(1.0f);
    EXPECT_EQ(Placed(0), nullptr);
    EXPECT_EQ(Indices(), (std::vector<int>{-1, 0})) << "no second entry for the same index";

    // The retry must read the reference from the background each time; one remembered from the
    // first attempt would stay stuck on the loading asset.
    background.chunks[0].assetReference = Ref("Chunk 0");  // its load has finished
    Frame(1.0f);
    ASSERT_NE(Placed(0), nullptr);
    EXPECT_EQ(Placed(0)->templateObject(), Template("Chunk 0"));
}

TEST_F(BackgroundChunkPlacementTest, SwitchingChunksOffGivesEveryChunkUp) {
    Build(0.0f);
    ASSERT_EQ(Indices().size(), 2u);
    // The switch is a static shared by the whole process, so it goes back on right after the one
    // frame that needs it off; otherwise later chunk tests would find no chunks.
    DebugOptions::EnableBackgroundChunks = false;
    Frame(0.0f);
    DebugOptions::EnableBackgroundChunks = true;
    EXPECT_TRUE(Indices().empty());
}

class BackgroundObjectPlacementTest : public BackgroundPlacementTest {
protected:
    // An empty template name leaves the reference unset, which makes an object that is recorded
    // but not spawned. Repeats of 0 still give one copy, and -1 gives none.
    Background::BackgroundObject Object(float time, const std::string& templateName, int repeats = 0) {
        Background::BackgroundObject object;
        object.time = time;
        object.repeats = repeats;
        if (!templateName.empty()) object.templateReference = Ref(templateName);
        return object;
    }
    const std::vector<BackgroundObjectInstance>& Objects() const { return layer->backgroundObjectInstances; }
    // at() throws on a bad index, so a wrong record count fails the test instead of reading past
    // the list.
    BackgroundAssetInstance* Copy(std::size_t i) const { return Objects().at(i).instance.Value(); }
};

// The window includes its start and excludes its end: 14.99 is recorded and 15 is not. Each copy
// is tested by its own time, so the repeated object gives 10, 12 and 14 and loses the rest. Record
// 2 is its copy at 14: offset 2 * (1, 0, 0.5) = (2, 0, 1), spawn distance 14 + 1 = 15, and present
// from 15 - 40 to 15 + 40.
TEST_F(BackgroundObjectPlacementTest, OnlyCopiesInsideTheBackgroundsWindowAreRecorded) {
    // The background starts at 0 and ends at 0: its window is [-20, 15).
    Background::BackgroundObject repeated = Object(10.0f, "Post", 5);
    repeated.timePerRepeat = 2.0f;
    repeated.offsetPerRepeat = engine::Vector3(1.0f, 0.0f, 0.5f);
    background.backgroundObjects = {Object(3.0f, "Post", -1), repeated, Object(14.99f, "Post"), Object(15.0f, "Post")};
    Build(0.0f);
    ASSERT_EQ(Objects().size(), 4u) << "repeats -1 gives none; 10, 12, 14 and 14.99 lie in the window";
    EXPECT_FLOAT_EQ(Objects()[2].time, 14.0f);
    EXPECT_FLOAT_EQ(Objects()[2].offset.x, 2.0f);
    EXPECT_FLOAT_EQ(Objects()[2].spawnAtUnwrappedDistance, 15.0f) << "distance of its time plus its forward offset";
    EXPECT_FLOAT_EQ(Objects()[2].minSpawnDistance, -25.0f);
    EXPECT_FLOAT_EQ(Objects()[2].maxSpawnDistance, 55.0f);
    EXPECT_FLOAT_EQ(Objects()[3].time, 14.99f);
}

// Global objects are recorded first, then the timed ones in list order, and the local index is the
// record's position plus one. The object at 100 s gets no record and so uses up no index, while
// the one without a template does: the post is record 3 and has index 4.
TEST_F(BackgroundObjectPlacementTest, ObjectsTakeLocalIndicesInListOrderAndAlwaysWantedOnesSitAtTheOrigin) {
    background.globalObjects = {Ref("Sky Dome")};
    // A time of -1 marks the object as always wanted. It is not used as a position: the copy lands
    // exactly on its offset, at z = 3 and not 2.
    Background::BackgroundObject always = Object(-1.0f, "Moon");
    always.offset = engine::Vector3(1.0f, 2.0f, 3.0f);
    background.backgroundObjects = {always, Object(5.0f, ""), Object(100.0f, "Far Post"), Object(8.0f, "Post")};
    Build(0.0f);
    ASSERT_EQ(Objects().size(), 4u) << "the one at 100 s lies outside the window";
    ASSERT_NE(Copy(0), nullptr);
    EXPECT_EQ(Copy(0)->templateObject(), Template("Sky Dome"));
    EXPECT_EQ(Copy(0)->localIndex(), 1);
    ASSERT_NE(Copy(1), nullptr);
    EXPECT_EQ(Copy(1)->localIndex(), 2);
    const engine::Vector3 moon = Copy(1)->transform()->localPosition();
    EXPECT_FLOAT_EQ(moon.x, 1.0f);
    EXPECT_FLOAT_EQ(moon.y, 2.0f);
    EXPECT_FLOAT_EQ(moon.z, 3.0f);
    EXPECT_EQ(Copy(2), nullptr) << "no template: never spawned";
    ASSERT_NE(Copy(3), nullptr);
    EXPECT_EQ(Copy(3)->localIndex(), 4) << "unspawned objects are counted";
    EXPECT_FLOAT_EQ(Copy(3)->transform()->localPosition().z, 8.0f);
}

TEST_F(BackgroundObjectPlacementTest, ATimedCopyIsPresentWithinFortyOfItsSpawnDistanceBothEndsIncluded) {
    background.globalObjects = {Ref("Sky Dome")};
    background.backgroundObjects = {Object(5.0f, "Post")};
    Build(0.0f);
    ASSERT_EQ(Objects().size(), 2u);
    // The spawn distance is 5, so the limits are 45 and -35. Present and absent rows alternate,
    // which also checks that a copy is given up and brought back and that hasSpawned follows it
    // both ways.
    const struct {
        float distance;
        bool present;
    } cases[] = {{45.0f, true}, {45.01f, false}, {-35.0f, true}, {-35.01f, false}, {5.0f, true}, {200.0f, false}};
    for (const auto& c : cases) {
        Frame(c.distance);
        EXPECT_EQ(Copy(1) != nullptr, c.present) << c.distance;
        EXPECT_EQ(Objects()[1].hasSpawned, c.present) << c.distance;
        EXPECT_NE(Copy(0), nullptr) << "a global object is always there";
    }
}

TEST_F(BackgroundObjectPlacementTest, NoObjectsAreRecordedWithoutBackgroundCameras) {
    class NoCameras : public IBackgroundWorldContext {
        bool BackgroundCamerasEnabled() override { return false; }
    } context;
    // Must be installed before Build, which is when the objects are recorded, and removed right
    // after it, because the process-wide slot holds the address of a local variable.
    engine::ProcessInstance<IBackgroundWorldContext>::InstallSelf(&context);
    background.globalObjects = {Ref("Sky Dome")};
    Build(0.0f);
    engine::ProcessInstance<IBackgroundWorldContext>::Remove(&context);
    EXPECT_TRUE(Objects().empty());
}

// Combines chunks, a global object and a timed one, so a frame passes through each kind of
// placement.
TEST_F(BackgroundChunkPlacementTest, AWarmFrameAllocatesNothing) {
    background.globalObjects = {Ref("Sky Dome")};
    background.backgroundObjects.emplace_back();
    background.backgroundObjects.back().time = 2.0f;
    background.backgroundObjects.back().templateReference = Ref("Post");
    Build(0.0f);
    // Warms up at the loop's first distance, so the first counted frame has nothing new to place.
    Frame(0.5f);
    // Frames that move the distance without a chunk or object changing hands. (Taking a copy
    // back from the pool re-parents it, and the engine's re-parenting allocates.)
    long allocations = 0;
    // Eight frames, from 0.5 to 2.25. The loop stops before 2.5, where the wanted pair would step
    // on, just as it does at 12.5 one chunk later. The post spawns at 2 and stays present up to
    // 42.
    for (float d = 0.5f; d < 2.5f; d += 0.25f) allocations += testing::CountAllocations([&] { Frame(d); });
    // A count of zero means something only if there was work to do, so the two chunks and the post
    // must really be there.
    EXPECT_EQ(layer->activeBackgroundChunks.size(), 2u);
    EXPECT_NE(layer->backgroundObjectInstances.at(1).instance.Value(), nullptr);
    EXPECT_EQ(allocations, 0);
}

// The moment of change is included: at 15.4 the play still blends from look 0 to 1 with checkpoint
// 0's percentage, and at 15.5 it blends from 1 to 2 with checkpoint 1's. On the last checkpoint
// there is no further look, so from and to both stay 2, yet the change flag still turns true once
// the time has passed.
TEST(BackgroundMaterialChange, ThePlayMovesToTheNextCheckpointsLookNearItsBonusEnd) {
    CheckpointSection section;
    section.bonusEndTime = 20.0f;  // the change comes at 20 - 3 - 1.5
    std::vector<CheckpointSectionState> states(3);
    states[0].percentThroughCheckpoint = 0.25f;
    states[1].percentThroughCheckpoint = 0.75f;
    const struct {
        int checkpoint;
        float time;
        int from, to;
        float blend;
        bool change;
    } cases[] = {{0, 15.4f, 0, 1, 0.25f, false}, {0, 15.5f, 1, 2, 0.75f, true}, {2, 10.0f, 2, 2, 0.0f, false},
                 {2, 16.0f, 2, 2, 0.0f, true}};
    for (const auto& c : cases) {
        const auto change = BackgroundActiveLayer::GetMaterialChange(section, c.checkpoint, states, c.time);
        EXPECT_EQ(change.from, c.from) << c.checkpoint << " at " << c.time;
        EXPECT_EQ(change.to, c.to) << c.checkpoint << " at " << c.time;
        EXPECT_FLOAT_EQ(change.blend, c.blend) << c.checkpoint << " at " << c.time;
        EXPECT_EQ(change.needChangeBackground, c.change) << c.checkpoint << " at " << c.time;
    }
    // Without a section there is no time to compare with, so even at 100 s the first look stays
    // and no change is asked for.
    const auto none = BackgroundActiveLayer::GetMaterialChange(nullptr, nullptr, 100.0f);
    EXPECT_EQ(none.from, 0);
    EXPECT_EQ(none.to, 0);
    EXPECT_EQ(none.blend, 0.0f);
    EXPECT_FALSE(none.needChangeBackground);
}

} // namespace
} // namespace vurn
