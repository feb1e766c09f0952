/*
 * Replaces a file in one step by way of a temporary beside it, and reads a file back whole. A
 * write runs in a fixed order: fill, sync, close, rename, then sync the folder. Renaming before
 * the sync could leave the final name on incomplete data after a power loss.
 */
#include "engine/prefs/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

// Reads errno, so call it straight after the failing call, before a close or unlink can overwrite
// it.
std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // A write may take only part of the data: if 4096 of 10000 bytes go out, the next round
        // starts at byte 4096 with 5904 left.
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // Interrupted by a signal before anything was written, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error) {
    std::filesystem::path target(path);
    std::error_code fsError;
    // The error code only keeps this from throwing; a folder that could not be made shows up as a
    // failure to create the temporary below.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), fsError);

    // In the same folder as the target, because rename cannot cross file systems. The name depends
    // on the path alone, so writes to one path must not overlap.
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temporary);
        return false;
    }
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        error = Reason("cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason("cannot close", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is only durable once the folder entry is on disk.
    std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    // The new file is already in place here, so the outcome of the folder sync does not change the
    // answer.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& contents, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Reason("cannot open", path);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    // Assigned only at the end, so a failed read leaves the caller's string as it was.
    contents = std::move(buffer).str();
    return true;
}

} // namespace engine
