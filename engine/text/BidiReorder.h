#pragma once
// The bidi algorithm's last step (rule L2) on resolved levels: from the
// highest level down to the lowest odd one, every run at or above the level
// turns round. `order` and `levels` are turned together; nothing is allocated.
#include <algorithm>
#include <span>

namespace engine {

inline void ReorderByLevels(std::span<int> order, std::span<signed char> levels) {
    signed char highest = 0, lowestOdd = 127;
    for (signed char level : levels) {
        highest = std::max(highest, level);
        if (level & 1) lowestOdd = std::min(lowestOdd, level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level)
        for (std::size_t j = 0; j < levels.size();) {
            if (levels[j] < level) {
                ++j;
                continue;
            }
            std::size_t end = j;
            while (end < levels.size() && levels[end] >= level) ++end;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(j), order.begin() + static_cast<std::ptrdiff_t>(end));
            std::reverse(levels.begin() + static_cast<std::ptrdiff_t>(j), levels.begin() + static_cast<std::ptrdiff_t>(end));
            j = end;
        }
}

} // namespace engine
