#pragma once
// One GPU compute buffer, optionally published under a global shader name, and
// the list of every buffer alive so they can all be released in one place.
// Main thread only.

#include <memory>
#include <span>

#include "engine/render/ComputeBuffer.h"

namespace vurn {

class ComputeBufferReference {
public:
    ComputeBufferReference() = default;
    explicit ComputeBufferReference(engine::ComputeBufferType type) : bufferType(type) {}
    ComputeBufferReference(const ComputeBufferReference&) = delete;
    ComputeBufferReference& operator=(const ComputeBufferReference&) = delete;
    virtual ~ComputeBufferReference();

    engine::ComputeBufferType bufferType = engine::ComputeBufferType::Default;
    // The shader property the buffer is published under globally; 0 = not published.
    int globalBufferNameId = 0;

    engine::ComputeBuffer* _buffer() const { return m_buffer.get(); }

    // A new buffer of `length` elements of `stride` bytes, published when named.
    // A size the engine refuses leaves no buffer (logged).
    void CreateComputeBuffer(int length, int stride);
    // Releases a held buffer and unpublishes it; nothing without one.
    void DestroyCommandBuffer();
    virtual void Dispose() { DestroyCommandBuffer(); }

    // Releases every live buffer, the most recently made first.
    static void DisposeAllBuffers();
    static std::span<ComputeBufferReference* const> s_activeBuffers();

private:
    std::unique_ptr<engine::ComputeBuffer> m_buffer;
};

} // namespace vurn
