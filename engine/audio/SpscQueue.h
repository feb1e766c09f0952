#pragma once
// A bounded lock-free single-producer single-consumer ring for the audio thread.
#include <atomic>
#include <cstddef>
#include <memory>

namespace engine::audio_detail {

// A bounded single-producer single-consumer ring. Push and Pop never block and
// never allocate, so the audio thread can use one end of it.
template <class T>
class SpscQueue {
public:
    explicit SpscQueue(std::size_t capacityPowerOfTwo)
        : mask(capacityPowerOfTwo - 1), items(std::make_unique<T[]>(capacityPowerOfTwo)) {}

    bool Push(const T& item) {
        const std::size_t tail = writeIndex.load(std::memory_order_relaxed);
        if (tail - readIndex.load(std::memory_order_acquire) > mask) return false;
        items[tail & mask] = item;
        writeIndex.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool Pop(T& out) {
        const std::size_t head = readIndex.load(std::memory_order_relaxed);
        if (head == writeIndex.load(std::memory_order_acquire)) return false;
        out = items[head & mask];
        readIndex.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    const std::size_t mask;
    std::unique_ptr<T[]> items;
    alignas(64) std::atomic<std::size_t> writeIndex{0};
    alignas(64) std::atomic<std::size_t> readIndex{0};
};

} // namespace engine::audio_detail
