// Tests of the GPU-mirrored array: capacities, ranged uploads and releasing every buffer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/testing/SceneTest.h"
#include "play/Track.h"
#include "play/gpu/ComputeArray.h"

namespace vurn {
namespace {

// Checks when a CPU array creates, fills and releases its GPU buffer, using a recording backend in
// place of a real device. Writes only mark a span as changed; the upload happens in
// UpdateChangedData or on a read through buffer(). TakeUploads then tells which elements went up.
// Arrays with a live buffer stand in a shared static list, so a test must leave none behind for
// the next.
class ComputeArrayTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        recorder = std::make_shared<engine::RecordingRenderBackend>();
        engine::Graphics::Install(recorder);
    }
    // Buffers are disposed while the recorder is still installed, so their release reaches the
    // backend that made them.
    void TearDown() override {
        ComputeBufferReference::DisposeAllBuffers();
        engine::Graphics::Remove(recorder.get());
        SceneTest::TearDown();
    }
    // The element ranges uploaded since the last call, as (first, count).
    std::vector<std::pair<int, int>> TakeUploads() {
        std::vector<std::pair<int, int>> out;
        for (const auto& u : recorder->bufferUploads()) out.emplace_back(u.firstElement(), u.elementCount());
        // Without the reset the next call would report these uploads again.
        recorder->Reset();
        return out;
    }
    using Uploads = std::vector<std::pair<int, int>>;
    std::shared_ptr<engine::RecordingRenderBackend> recorder;
};

TEST_F(ComputeArrayTest, GrowingPastTheCapacityMakesANewBufferWithEveryElement) {
    ComputeArray<float> array(5);
    // The requested 5 is rounded up to 8, and the ninth element doubles that to 16.
    EXPECT_EQ(array.Capacity(), 8);
    for (int i = 0; i < 9; ++i) array.Add(static_cast<float>(i + 1));
    EXPECT_EQ(array.Capacity(), 16);
    EXPECT_EQ(array.Length(), 9);

    engine::ComputeBuffer* buffer = array.buffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(array.didCreateNewBufferWithLastUpdate());
    EXPECT_EQ(buffer->count(), 16);
    EXPECT_EQ(buffer->stride(), 4);
    // A new buffer is filled over its whole capacity, 16 elements, though just 9 are in use.
    EXPECT_EQ(TakeUploads(), (Uploads{{0, 16}}));
    const float* data = reinterpret_cast<const float*>(buffer->data().data());
    EXPECT_EQ(data[8], 9.0f);

    // One more past 16 drops that buffer for a 32-element one.
    for (int i = 0; i < 8; ++i) array.Add(1.0f);
    // 9 + 8 = 17 elements no longer fit in 16. The read through buffer() does the update, so it
    // comes before the flag is tested.
    ASSERT_NE(array.buffer(), nullptr);
    EXPECT_TRUE(array.didCreateNewBufferWithLastUpdate());
    EXPECT_EQ(array.buffer()->count(), 32);
    // The buffer() call in the count check above was itself an update with nothing to do, and that
    // turned the flag off.
    EXPECT_FALSE(array.didCreateNewBufferWithLastUpdate());
    EXPECT_EQ(ComputeBufferReference::s_activeBuffers().size(), 1u);
}

TEST_F(ComputeArrayTest, WritesUploadOnlyTheChangedSpanOnce) {
    ComputeArray<float> array(8);
    array.Add(1.0f);
    array.Add(2.0f);
    ASSERT_TRUE(array.UpdateChangedData());
    // Throws away the full upload of the new buffer, so that later checks see partial ones alone.
    TakeUploads();

    // Writing at 5 when the length is 2 extends it to 6 and fills 2 to 4 with zeros. Those zeros
    // must reach the GPU too, so the span starts at 2 and has 4 elements, not 1 at 5.
    array.Set(5, 7.0f);
    EXPECT_EQ(array.Length(), 6);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(array[i], 0.0f) << i;
    EXPECT_TRUE(array.UpdateChangedData());
    EXPECT_FALSE(array.didCreateNewBufferWithLastUpdate());
    EXPECT_EQ(TakeUploads(), (Uploads{{2, 4}}));

    EXPECT_FALSE(array.UpdateChangedData());
    EXPECT_TRUE(TakeUploads().empty());

    // Clearing keeps the capacity and the buffer, so the next element uploads alone at index 0.
    array.Clear();
    array.Add(3.0f);
    EXPECT_TRUE(array.UpdateChangedData());
    EXPECT_EQ(TakeUploads(), (Uploads{{0, 1}}));
    EXPECT_EQ(array.Capacity(), 8);
}

TEST_F(ComputeArrayTest, AGapAfterAnEarlierPendingWriteUploadsTheWiderSpan) {
    ComputeArray<float> array(8);
    array.Add(1.0f);
    array.Add(2.0f);
    array.Add(3.0f);
    ASSERT_TRUE(array.UpdateChangedData());
    TakeUploads();
    // The first write marks element 0 and the second marks 3 to 5 including its gap. The two join
    // into one span, 0 to 5, which also covers the unchanged elements 1 and 2.
    array.Set(0, 9.0f);
    array.Set(5, 9.0f);
    EXPECT_TRUE(array.UpdateChangedData());
    EXPECT_EQ(TakeUploads(), (Uploads{{0, 6}}));
}

TEST_F(ComputeArrayTest, NoCapacityMakesNoBufferAndANegativeIndexIsRefused) {
    ComputeArray<float> array(0);
    EXPECT_EQ(array.Capacity(), 0);
    EXPECT_EQ(array.buffer(), nullptr);
    EXPECT_FALSE(array.UpdateChangedData());
    array.Set(-1, 1.0f);
    EXPECT_EQ(array.Length(), 0);
    array.SetLength(-4);
    EXPECT_EQ(array.Length(), 0);
}

TEST_F(ComputeArrayTest, DisposeAllBuffersReleasesEveryBufferAndReadsMakeNewOnes) {
    // The first and third arrays have a shader property name and the middle one has none, so both
    // kinds go through the release.
    ComputeArray<float> a(4, "_BandsA"), b(4), c(4, "_BandsC");
    for (ComputeArray<float>* array : {&a, &b, &c}) {
        array->Add(1.0f);
        ASSERT_NE(array->buffer(), nullptr);
    }
    // _buffer() returns the current buffer as it is, whereas buffer() would create a missing one.
    EXPECT_EQ(engine::Shader::globals().GetBuffer(engine::Shader::PropertyToID("_BandsA")), a._buffer());
    ASSERT_EQ(ComputeBufferReference::s_activeBuffers().size(), 3u);
    // The list keeps the order in which the buffers were made.
    EXPECT_EQ(ComputeBufferReference::s_activeBuffers()[2], &c);

    ComputeBufferReference::DisposeAllBuffers();
    EXPECT_TRUE(ComputeBufferReference::s_activeBuffers().empty());
    EXPECT_EQ(recorder->releasedBuffers(), 3);
    EXPECT_EQ(a._buffer(), nullptr);
    // The global shader property is reset with the buffer, so no shader name still points at a
    // released one.
    EXPECT_EQ(engine::Shader::globals().GetBuffer(engine::Shader::PropertyToID("_BandsA")), nullptr);
    EXPECT_EQ(engine::Shader::globals().GetBuffer(engine::Shader::PropertyToID("_BandsC")), nullptr);

    EXPECT_EQ(b[0], 1.0f);  // the CPU copy stays
    ASSERT_NE(b.buffer(), nullptr);
    EXPECT_TRUE(b.didCreateNewBufferWithLastUpdate());
    EXPECT_EQ(ComputeBufferReference::s_activeBuffers().size(), 1u);
}

TEST_F(ComputeArrayTest, ADestroyedArrayLeavesTheList) {
    {
        // The inner scope ends the array's life before the list is checked.
        ComputeArray<float> array(2);
        array.Add(1.0f);
        ASSERT_NE(array.buffer(), nullptr);
        EXPECT_EQ(ComputeBufferReference::s_activeBuffers().size(), 1u);
    }
    EXPECT_TRUE(ComputeBufferReference::s_activeBuffers().empty());
}

TEST_F(ComputeArrayTest, TheConductorReleasesEveryBufferWhenDestroyed) {
    ComputeArray<float> bands(64);
    bands.Add(1.0f);
    ASSERT_NE(bands.buffer(), nullptr);
    engine::GameObject* conductor = Make("conductor");
    conductor->AddComponent<Track>();
    // The array has no tie to the destroyed object, yet loses its buffer: destroying the Track
    // component disposes whatever is in the shared list. It is destroyed immediately so that the
    // effect shows on the next line.
    engine::DestroyImmediate(conductor);
    EXPECT_TRUE(ComputeBufferReference::s_activeBuffers().empty());
    EXPECT_EQ(bands._buffer(), nullptr);
}

} // namespace
} // namespace vurn
