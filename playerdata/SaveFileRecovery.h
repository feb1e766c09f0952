#pragma once
// How a data service reads its save file at start-up. A file that cannot be
// read or parsed must not cost the run its storage: the service keeps running
// with defaults, the unreadable file is moved aside (never deleted) so that
// nothing is lost, and the reason is logged.

#include <functional>
#include <string>

#include "engine/Status.h"

namespace vurn {

enum class SaveFileReadResult {
    Read,
    // No file yet: a first run.
    Missing,
    // The file was moved aside; the service starts from defaults.
    Unreadable,
};

struct SaveFileReadOutcome {
    SaveFileReadResult result = SaveFileReadResult::Missing;
    std::string reason;
    // Where the unreadable file now is; empty when it could not be moved.
    std::string setAsidePath;
};

class SaveFileRecovery {
public:
    // Parses the text into the service's state; a failure when the text is
    // not a valid save. A throw counts as a failure.
    using Parse = std::function<engine::Status(const std::string& text)>;

    // Reads path and hands its text to parse. Never throws.
    static SaveFileReadOutcome ReadOrSetAside(const std::string& path, const Parse& parse);
    // Moves an unreadable file to a free name next to it ("<name>_unreadable<ext>",
    // then "<name>_unreadable_0<ext>", ...) and logs why. The new path, or empty
    // when the file could not be moved (it then stays where it is).
    static std::string SetAside(const std::string& path, const std::string& reason);
};

} // namespace vurn
