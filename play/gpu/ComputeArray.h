#pragma once
// A growable array mirrored lazily to a GPU buffer: writes widen a range of
// changed indices, and the next read of the buffer uploads just that range
// (or makes a new buffer with everything when the capacity changed).
// Main thread only.

#include <bit>
#include <climits>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/threading/ProfilerBlock.h"
#include "engine/Log.h"
#include "engine/render/Shader.h"
#include "play/gpu/ComputeBufferReference.h"

namespace vurn {

template <class T>
class ComputeArray : public ComputeBufferReference {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0,
                  "elements are copied as bytes into a buffer of 4-byte words");

public:
    explicit ComputeArray(int initialCapacity = 0, std::string_view propertyName = {},
                          engine::ComputeBufferType type = engine::ComputeBufferType::Default)
        : ComputeBufferReference(type) {
        SetCapacity(NextPowerOfTwo(initialCapacity));
        if (!propertyName.empty()) globalBufferNameId = engine::Shader::PropertyToID(propertyName);
    }

    int Capacity() const { return static_cast<int>(__array.size()); }
    void SetCapacity(int value) {
        if (value < 0) value = 0;
        if (value != Capacity()) __array.resize(static_cast<std::size_t>(value));
    }
    int Length() const { return _length; }
    // Never shrinks the capacity.
    void SetLength(int value) {
        _length = value > 0 ? value : 0;
        const int needed = NextPowerOfTwo(_length);
        if (needed > Capacity()) SetCapacity(needed);
    }

    const T& operator[](int index) const { return __array[static_cast<std::size_t>(index)]; }
    std::span<const T> elements() const { return {__array.data(), static_cast<std::size_t>(_length)}; }

    // Writing past the end lengthens the array; the gap reads as zero and is
    // uploaded with the written element. A negative index is refused.
    void Set(int index, const T& value) {
        if (index < 0) {
            engine::Log::Error("ComputeArray: negative index " + std::to_string(index) + " refused");
            return;
        }
        const int before = _length;
        if (index >= before) {
            SetLength(index + 1);
            for (int i = before; i < index; ++i) __array[static_cast<std::size_t>(i)] = T{};
            _firstIndexOfChangeData = std::min(_firstIndexOfChangeData, before);
        }
        _firstIndexOfChangeData = std::min(_firstIndexOfChangeData, index);
        _lastIndexOfChangeData = std::max(_lastIndexOfChangeData, index);
        __array[static_cast<std::size_t>(index)] = value;
    }
    void Add(const T& element) { Set(_length, element); }
    // Keeps the capacity, the CPU contents and the GPU buffer.
    void Clear() { SetLength(0); }

    bool didCreateNewBufferWithLastUpdate() const { return m_didCreateNewBuffer; }

    // Uploads what changed since the last update; whether anything was uploaded.
    bool UpdateChangedData() {
        m_didCreateNewBuffer = false;
        if (_buffer() && _buffer()->count() != Capacity()) DestroyCommandBuffer();
        if (Capacity() < 1) return false;
        if (!_buffer()) {
            ComputeBufferReference::CreateComputeBuffer(Capacity(), static_cast<int>(sizeof(T)));
            if (!_buffer()) return false;
            m_didCreateNewBuffer = true;
            Upload(0, Capacity() - 1);
            return true;
        }
        if (_lastIndexOfChangeData < _firstIndexOfChangeData) return false;
        Upload(_firstIndexOfChangeData, _lastIndexOfChangeData);
        return true;
    }
    engine::ComputeBuffer* buffer() {
        UpdateChangedData();
        return _buffer();
    }
    // Buffers are made only by an update.
    void CreateComputeBuffer() {}

private:
    static int NextPowerOfTwo(int value) {
        if (value <= 1) return value < 1 ? 0 : 1;
        if (value > (1 << 30)) return 1 << 30;
        return static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
    }
    void Upload(int first, int last) {
        auto block = ProfilerBlock::Start("ComputeBuffer_SetData");
        if (first < 0) first = 0;
        if (last >= Capacity()) last = Capacity() - 1;
        if (first <= last) {
            engine::Status status = _buffer()->SetData(std::span<const T>(__array), first, first, last - first + 1);
            if (!status.Ok()) engine::Log::Error("ComputeArray upload failed: " + status.message);
        }
        _firstIndexOfChangeData = INT_MAX;
        _lastIndexOfChangeData = INT_MIN;
    }

    std::vector<T> __array;
    int _length = 0;
    int _firstIndexOfChangeData = INT_MAX;
    int _lastIndexOfChangeData = INT_MIN;
    bool m_didCreateNewBuffer = false;
};

} // namespace vurn
