// TemporaryDataFolder: making the temporary data folder, pointing the environment at it, removing it.
#include "app/TemporaryDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace vurn {

namespace {

// Keeps at most one temporary folder per process in g_made, together with what the environment
// variable held before. Create makes the folder and points the variable at it; Remove undoes both
// and empties g_made, so a later Create makes a new folder.
constexpr const char* kVariable = "VURN_PERSISTENT_DATA";

struct Made {
    std::string folder;
    // No value means the variable was unset, which Remove restores by unsetting it; an empty
    // string is restored as one.
    std::optional<std::string> previous;
};
std::optional<Made> g_made;

} // namespace

engine::Result<std::string> TemporaryDataFolder::Create() {
    // A second folder would lose track of the first and record its path as the previous value.
    if (g_made) return engine::Result<std::string>::Success(g_made->folder);
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        return engine::Result<std::string>::Failure(engine::ErrorCode::IoError,
                                                    "no temporary folder: " + error.message());
    std::string pattern = (base / "vurn-play-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (!::mkdtemp(pattern.data()))
        return engine::Result<std::string>::Failure(engine::ErrorCode::IoError, "cannot make a temporary folder in " +
                                                                                    base.string() + ": " +
                                                                                    std::strerror(errno));
    Made made;
    made.folder = pattern;
    if (const char* previous = std::getenv(kVariable)) made.previous = previous;
    ::setenv(kVariable, made.folder.c_str(), 1);
    g_made = std::move(made);
    return engine::Result<std::string>::Success(g_made->folder);
}

void TemporaryDataFolder::Remove() {
    if (!g_made) return;
    std::error_code ignored;
    std::filesystem::remove_all(g_made->folder, ignored);
    if (g_made->previous) ::setenv(kVariable, g_made->previous->c_str(), 1);
    else ::unsetenv(kVariable);
    g_made.reset();
}

} // namespace vurn
