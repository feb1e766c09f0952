#pragma once
// A fresh persistent-data folder for one run: the preference store, the save
// file and every other file of the player go there instead of the player's own
// folder, and the folder is removed at the end. So a play started from the
// command line starts as a new player every time (same tutorials, full energy)
// and never touches the player's data.

#include <string>

#include "engine/Status.h"

namespace vurn {

class TemporaryDataFolder {
public:
    // Made under the system's temporary folder; the persistent-data path points there until Remove.
    static engine::Result<std::string> Create();
    // Removes the folder and restores the persistent-data path the process had.
    static void Remove();
};

} // namespace vurn
