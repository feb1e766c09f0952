#pragma once
// Files and folders of the local file system, every failure returned as a Status.
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Status.h"

namespace engine {

// Files and folders of the local file system. Paths are UTF-8. No operation
// throws; every failure comes back as the engine's one failure value, a Status
// (or a Result). Safe from any thread.
class FileSystem {
public:
    static Result<std::string> ReadAllText(const std::string& path);
    static Result<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);

    // Create or truncate the file; the folder must exist.
    static Status WriteAllText(const std::string& path, std::string_view text);
    static Status WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);

    // What else a replace did: keeping the backup and flushing the folder can
    // fail without costing the new file, so they are told apart from its status.
    struct ReplaceNotes {
        Status backup;
        Status folderFlush;
    };

    // Writes `content` to path + ".tmp", flushes it to the disk, renames it over
    // `path` and flushes the folder, so a reader sees the old file or the new
    // one, never a part, even after a power loss. With a `backupPath`, an
    // existing old file first becomes the backup in one rename (a hard link, or
    // a flushed copy), so the backup too is always whole; a failed backup does
    // not stop the write.
    static Status ReplaceAtomically(const std::string& path, std::string_view content,
                                        const std::string& backupPath = {}, ReplaceNotes* notes = nullptr);

    // Moves a file or folder. Without `overwrite` an existing target is AlreadyExists.
    static Status Move(const std::string& from, const std::string& to, bool overwrite = false);
    // Deletes a file; a file that is not there is not an error.
    static Status Delete(const std::string& path);
    // Creates the folder and its parents; an existing folder is not an error.
    static Status CreateDirectory(const std::string& path);

    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);

    // Full paths of the files in `folder` whose names match `pattern` ("*" any
    // run of characters, "?" one character, as in a shell), sorted.
    static Result<std::vector<std::string>> EnumerateFiles(const std::string& folder,
                                                               std::string_view pattern = "*",
                                                               bool recursive = false);

    static Result<std::chrono::system_clock::time_point> GetLastWriteTimeUtc(const std::string& path);
};

} // namespace engine
