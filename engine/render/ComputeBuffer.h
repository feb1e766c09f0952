#pragma once
// A GPU buffer of `count` elements of `stride` bytes that shaders read by
// name (materials, property blocks, globals). The buffer keeps a CPU copy:
// SetData writes it and tells the installed backend which bytes changed, so
// only those go to the GPU; a backend that meets the buffer first uploads it
// whole. Released buffers keep their sizes but refuse writes and draws.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/Status.h"

namespace engine {

// How the buffer is meant to be read; every kind is a read-only structured
// buffer to the shaders this engine draws with.
enum class ComputeBufferType : std::int32_t { Default, Structured };

template <>
struct EnumNames<ComputeBufferType> {
    static constexpr EnumEntry<ComputeBufferType> table[] = {{ComputeBufferType::Default, "Default"},
                                                             {ComputeBufferType::Structured, "Structured"}};
};

class ComputeBuffer final : public Object {
public:
    // The most bytes one buffer holds.
    static constexpr std::int64_t kMaxBytes = std::int64_t{256} << 20;

    // Zeroed; refused for a count or stride below 1, a stride that is not a
    // multiple of 4, or more than kMaxBytes.
    static Result<std::unique_ptr<ComputeBuffer>> Create(int count, int stride,
                                                         ComputeBufferType type = ComputeBufferType::Default,
                                                         std::string name = {});
    ~ComputeBuffer() override;

    int count() const { return m_count; }
    int stride() const { return m_stride; }
    ComputeBufferType type() const { return m_type; }
    // False once released.
    bool IsValid() const { return !m_released; }
    // Raised by every write; backends compare it with the copy they hold.
    std::uint64_t version() const { return m_version; }
    // The CPU copy the backends upload from; empty once released.
    std::span<const std::byte> data() const { return m_data; }

    // The whole of `data` from the buffer's start.
    template <class T>
    Status SetData(std::span<const T> data) {
        return SetData(data, 0, 0, static_cast<int>(data.size()));
    }
    // `count` elements of `data` from `managedStart` to the buffer from
    // element `computeStart`, both counted in elements of T.
    template <class T>
    Status SetData(std::span<const T> data, int managedStart, int computeStart, int count) {
        static_assert(std::is_trivially_copyable_v<T>, "buffer elements are copied as bytes");
        if (managedStart < 0 || count < 0 || computeStart < 0 ||
            static_cast<std::size_t>(managedStart) + static_cast<std::size_t>(count) > data.size())
            return RangeError(managedStart, count, data.size());
        return SetBytes(std::as_bytes(data.subspan(static_cast<std::size_t>(managedStart), static_cast<std::size_t>(count))),
                        static_cast<std::size_t>(computeStart) * sizeof(T));
    }
    // Bytes at a byte offset; the write must fit the buffer.
    Status SetBytes(std::span<const std::byte> bytes, std::size_t byteOffset);

    // Frees the CPU copy and the GPU's; a second call does nothing.
    void Release();

private:
    ComputeBuffer(int count, int stride, ComputeBufferType type, std::string name);
    Status RangeError(int managedStart, int count, std::size_t size) const;
    Status Released() const;

    int m_count = 0;
    int m_stride = 0;
    ComputeBufferType m_type = ComputeBufferType::Default;
    bool m_released = false;
    std::uint64_t m_version = 1;
    std::vector<std::byte> m_data;
};

} // namespace engine
