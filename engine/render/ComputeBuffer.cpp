// ComputeBuffer: sizes, ranged writes to the CPU copy that the backend sends on, and release.
#include "engine/render/ComputeBuffer.h"

#include <cstring>

#include "engine/render/Graphics.h"

namespace engine {

// Keeps a CPU byte copy whose size is fixed at creation and forwards accepted writes to the
// installed backend. Create checks the sizes before the constructor allocates. The header's typed
// SetData checks its source range and ends in SetBytes, which checks the destination, copies,
// raises the version and then tells the backend. Release is final: afterwards writes fail and the
// data is empty.
Result<std::unique_ptr<ComputeBuffer>> ComputeBuffer::Create(int count, int stride, ComputeBufferType type,
                                                             std::string name) {
    using R = Result<std::unique_ptr<ComputeBuffer>>;
    if (count < 1 || stride < 1)
        return R::Failure(ErrorCode::InvalidArgument, "a compute buffer needs a count and a stride of at least 1, not " +
                                                          std::to_string(count) + " and " + std::to_string(stride));
    if (stride % 4 != 0)
        return R::Failure(ErrorCode::InvalidArgument,
                          "a compute buffer's stride is a multiple of 4 bytes, not " + std::to_string(stride));
    // Widened before multiplying: 65536 elements of 65536 bytes make 4294967296, which would
    // overflow a 32-bit int.
    if (std::int64_t{count} * stride > kMaxBytes)
        return R::Failure(ErrorCode::OutOfRange, "a compute buffer of " + std::to_string(count) + " elements of " +
                                                     std::to_string(stride) + " bytes is larger than " +
                                                     std::to_string(kMaxBytes) + " bytes");
    return R::Success(std::unique_ptr<ComputeBuffer>(new ComputeBuffer(count, stride, type, std::move(name))));
}

ComputeBuffer::ComputeBuffer(int count, int stride, ComputeBufferType type, std::string name)
    : Object(std::move(name)), m_count(count), m_stride(stride), m_type(type),
      m_data(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride)) {}

ComputeBuffer::~ComputeBuffer() { Release(); }

Status ComputeBuffer::Released() const {
    return Status::Failure(ErrorCode::InvalidArgument, "compute buffer \"" + GetName() + "\" was released");
}

// SetData tests its range before SetBytes can test for release, so a released buffer is reported
// here first, whatever the range.
Status ComputeBuffer::RangeError(int managedStart, int count, std::size_t size) const {
    if (m_released) return Released();
    return Status::Failure(ErrorCode::OutOfRange, "compute buffer \"" + GetName() + "\": " + std::to_string(count) +
                                                      " elements from " + std::to_string(managedStart) +
                                                      " are not inside data of " + std::to_string(size));
}

Status ComputeBuffer::SetBytes(std::span<const std::byte> bytes, std::size_t byteOffset) {
    if (m_released) return Released();
    // Subtracting after the first test cannot wrap, as byteOffset + size could. With 64 bytes and
    // an offset of 48, at most 16 bytes fit.
    if (byteOffset > m_data.size() || bytes.size() > m_data.size() - byteOffset)
        return Status::Failure(ErrorCode::OutOfRange, "compute buffer \"" + GetName() + "\": " +
                                                          std::to_string(bytes.size()) + " bytes at " +
                                                          std::to_string(byteOffset) + " do not fit its " +
                                                          std::to_string(m_data.size()));
    // An empty write within range succeeds without raising the version or calling the backend.
    if (bytes.empty()) return {};
    std::memcpy(m_data.data() + byteOffset, bytes.data(), bytes.size());
    // Raised before the backend is called, so the backend sees the version that matches the new
    // bytes.
    ++m_version;
    if (RenderBackend* backend = Graphics::backend()) backend->UpdateBuffer(*this, byteOffset, bytes.size());
    return {};
}

void ComputeBuffer::Release() {
    if (m_released) return;
    m_released = true;
    // clear alone would keep the capacity; shrink_to_fit asks for it to be given back.
    m_data.clear();
    m_data.shrink_to_fit();
    ++m_version;
    if (RenderBackend* backend = Graphics::backend()) backend->ReleaseBuffer(*this);
}

} // namespace engine
