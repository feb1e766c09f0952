// The compute buffer reference and the list of live buffers.
#include "play/gpu/ComputeBufferReference.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/threading/ProfilerBlock.h"
#include "engine/Log.h"
#include "engine/render/Shader.h"

namespace vurn {
namespace {

// Creates and releases GPU buffers and lists the objects that currently hold one, so that all can
// be dropped together. The list does not own its entries; the destructor releases the buffer and
// removes the object, so no pointer outlives it.
std::vector<ComputeBufferReference*>& ActiveList() {
    static std::vector<ComputeBufferReference*> list;
    return list;
}

} // namespace

ComputeBufferReference::~ComputeBufferReference() { DestroyCommandBuffer(); }

std::span<ComputeBufferReference* const> ComputeBufferReference::s_activeBuffers() { return ActiveList(); }

void ComputeBufferReference::CreateComputeBuffer(int length, int stride) {
    auto block = ProfilerBlock::Start("ComputeBuffer_CreatingComputeBuffer");
    // The old buffer goes first, so a refused creation leaves the object with no buffer at all.
    if (m_buffer) DestroyCommandBuffer();
    auto made = engine::ComputeBuffer::Create(length, stride, bufferType);
    if (!made.Ok()) {
        engine::Log::Error("Compute buffer of " + std::to_string(length) + " x " + std::to_string(stride) +
                           " bytes refused: " + made.status.message);
        return;
    }
    m_buffer = std::move(made.value);
    if (globalBufferNameId != 0) engine::Shader::SetGlobalBuffer(globalBufferNameId, m_buffer.get());
    auto& list = ActiveList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void ComputeBufferReference::DestroyCommandBuffer() {
    if (!m_buffer) return;
    auto block = ProfilerBlock::Start("ComputeBuffer_DestroyCommandBuffer");
    // The global shader binding is cleared before the release, so it never refers to a freed
    // buffer.
    if (globalBufferNameId != 0) engine::Shader::SetGlobalBuffer(globalBufferNameId, nullptr);
    m_buffer->Release();
    m_buffer.reset();
    auto& list = ActiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ComputeBufferReference::DisposeAllBuffers() {
    auto& list = ActiveList();
    while (!list.empty()) {
        const std::size_t before = list.size();
        // Destroying erases the entry from this same list, so the loop takes the last one each
        // time instead of iterating.
        list.back()->DestroyCommandBuffer();
        if (list.size() == before) list.pop_back();  // never loop on an entry that stayed
    }
    list.clear();
}

} // namespace vurn
