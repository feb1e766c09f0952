#pragma once
// A first-in first-out list in one block for per-frame histories, allocating nothing when steady.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vurn {

// A first-in first-out list kept in order in one block, for histories that add
// a frame at the back and drop the oldest each frame. Dropping from the front
// only moves the start; once adding reaches the end of the block, the kept
// elements move back to its start (when at most half of it is in use) or into
// a block twice as large. So each element moves about once per half block of
// frames, and a list that stays the same length allocates nothing. Index 0 is
// the oldest element. Main thread only.
template <typename T>
class SlidingQueue {
public:
    SlidingQueue() = default;
    explicit SlidingQueue(std::size_t capacity) : m_slots(capacity) {}

    std::size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    std::size_t Capacity() const { return m_slots.size(); }

    // index < Count().
    const T& operator[](std::size_t index) const { return m_slots[m_head + index]; }
    T& operator[](std::size_t index) { return m_slots[m_head + index]; }
    // The newest; the queue must not be empty.
    const T& Back() const { return m_slots[m_head + m_count - 1]; }

    void PushBack(const T& value) {
        if (m_head + m_count == m_slots.size()) MakeRoom();
        m_slots[m_head + m_count] = value;
        ++m_count;
    }
    // Drops the `count` oldest, or all there are.
    void PopFront(std::size_t count) {
        count = std::min(count, m_count);
        m_count -= count;
        m_head = m_count == 0 ? 0 : m_head + count;
    }
    void Clear() {
        m_head = 0;
        m_count = 0;
    }
    void Reserve(std::size_t capacity) {
        if (capacity > m_slots.size()) MoveTo(capacity);
    }

private:
    void MakeRoom() {
        if (m_count > 0 && m_count <= m_slots.size() / 2) {
            std::copy(m_slots.begin() + static_cast<std::ptrdiff_t>(m_head),
                      m_slots.begin() + static_cast<std::ptrdiff_t>(m_head + m_count), m_slots.begin());
            m_head = 0;
        } else {
            MoveTo(std::max<std::size_t>(8, 2 * m_slots.size()));
        }
    }
    void MoveTo(std::size_t capacity) {
        std::vector<T> slots(capacity);
        std::copy(m_slots.begin() + static_cast<std::ptrdiff_t>(m_head),
                  m_slots.begin() + static_cast<std::ptrdiff_t>(m_head + m_count), slots.begin());
        m_slots.swap(slots);
        m_head = 0;
    }

    std::vector<T> m_slots;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};

}  // namespace vurn
