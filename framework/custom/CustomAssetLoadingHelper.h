#pragma once
// Where the player's own content lives: the folder after "custom_path" on the
// command line, else "Custom" in the persistent-data folder; made when missing.

#include <string>

namespace vurn {

class CustomAssetLoadingHelper {
public:
    // The full path of the custom content folder, worked out on first use.
    static const std::string& CUSTOM_DATA_PATH();
    // Forgets the folder so that the next use works it out again (tests, a new boot).
    static void ResetCustomDataPath();
};

} // namespace vurn
