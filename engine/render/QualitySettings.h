#pragma once
// Engine quality settings the game changes at run time.

#include <algorithm>

namespace engine {

class QualitySettings {
public:
    // Vertical blanks waited for between frames (0: none), 0 to 4.
    static int vSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int value) { s_vSyncCount = std::clamp(value, 0, 4); }

private:
    static inline int s_vSyncCount = 1;
};

} // namespace engine
