// FileSystem: reading, writing, atomic replacement, backups and folder operations.
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {

ErrorCode FromErrno(int code) {
    switch (code) {
    case 0: return ErrorCode::None;
    case ENOENT:
    case ENOTDIR: return ErrorCode::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorCode::AccessDenied;
    case EEXIST:
    case ENOTEMPTY: return ErrorCode::AlreadyExists;
    case EISDIR: return ErrorCode::IsADirectory;
    case EINVAL:
    case ENAMETOOLONG: return ErrorCode::InvalidArgument;
    default: return ErrorCode::IoError;
    }
}

Status Failure(int code, const std::string& what, const std::string& path) {
    return {FromErrno(code), what + " " + path + ": " + std::strerror(code)};
}

Status Failure(const std::error_code& code, const std::string& what, const std::string& path) {
    ErrorCode error = code.category() == std::generic_category() || code.category() == std::system_category()
                          ? FromErrno(code.value())
                          : ErrorCode::IoError;
    return {error == ErrorCode::None ? ErrorCode::IoError : error, what + " " + path + ": " + code.message()};
}

Status InvalidPath(const std::string& what) { return {ErrorCode::InvalidArgument, what + ": empty path"}; }

template <class Buffer>
Result<Buffer> ReadWhole(const std::string& path) {
    Result<Buffer> result;
    if (path.empty()) {
        result.status = InvalidPath("Cannot read");
        return result;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = Failure(errno, "Cannot read", path);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        result.status = Failure(EISDIR, "Cannot read", path);
        return result;
    }
    char chunk[64 * 1024];
    for (;;) {
        ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            result.status = Failure(errno, "Cannot read", path);
            result.value = {};
            break;
        }
        result.value.insert(result.value.end(), chunk, chunk + count);
    }
    ::close(fd);
    return result;
}

Status WriteWhole(const std::string& path, const char* data, std::size_t size, bool sync) {
    if (path.empty()) return InvalidPath("Cannot write");
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure(errno, "Cannot write", path);
    std::size_t written = 0;
    while (written < size) {
        ssize_t count = ::write(fd, data + written, size - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            Status failed = Failure(errno, "Cannot write", path);
            ::close(fd);
            return failed;
        }
        written += static_cast<std::size_t>(count);
    }
    if (sync && ::fsync(fd) != 0) {
        Status failed = Failure(errno, "Cannot flush", path);
        ::close(fd);
        return failed;
    }
    if (::close(fd) != 0) return Failure(errno, "Cannot write", path);
    return {};
}

std::string FolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Flushes a folder so that renames inside it survive a power loss.
Status FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure(errno, "Cannot open folder", folder);
    Status status;
    if (::fsync(fd) != 0 && errno != EINVAL) status = Failure(errno, "Cannot flush folder", folder);
    ::close(fd);
    return status;
}

// Puts a complete copy of the file at path into backupPath, replacing any
// older backup in one rename. A hard link when the file system has them.
Status KeepBackup(const std::string& path, const std::string& backupPath) {
    std::error_code error;
    fs::create_directories(FolderOf(backupPath), error);
    if (error) return Failure(error, "Cannot create folder", FolderOf(backupPath));
    const std::string staging = backupPath + ".tmp";
    ::unlink(staging.c_str());
    if (::link(path.c_str(), staging.c_str()) != 0) {
        auto old = FileSystem::ReadAllText(path);
        if (!old) return old.status;
        if (Status copied = WriteWhole(staging, old.value.data(), old.value.size(), true); !copied) {
            ::unlink(staging.c_str());
            return copied;
        }
    }
    if (::rename(staging.c_str(), backupPath.c_str()) != 0) {
        Status failed = Failure(errno, "Cannot move backup to", backupPath);
        ::unlink(staging.c_str());
        return failed;
    }
    return FlushFolder(FolderOf(backupPath));
}

} // namespace

Result<std::string> FileSystem::ReadAllText(const std::string& path) { return ReadWhole<std::string>(path); }

Result<std::vector<std::uint8_t>> FileSystem::ReadAllBytes(const std::string& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

Status FileSystem::WriteAllText(const std::string& path, std::string_view text) {
    return WriteWhole(path, text.data(), text.size(), false);
}

Status FileSystem::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), false);
}

Status FileSystem::ReplaceAtomically(const std::string& path, std::string_view content,
                                         const std::string& backupPath, ReplaceNotes* notes) {
    ReplaceNotes unused;
    ReplaceNotes& told = notes ? *notes : unused;
    told = {};
    if (path.empty()) return InvalidPath("Cannot replace");
    const std::string temporary = path + ".tmp";
    if (Status written = WriteWhole(temporary, content.data(), content.size(), true); !written) {
        // The write's own failure is the one to report; a stray temporary is only left over.
        static_cast<void>(Delete(temporary));
        return written;
    }
    std::error_code error;
    if (!backupPath.empty() && fs::is_regular_file(path, error)) told.backup = KeepBackup(path, backupPath);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Status failed = Failure(errno, "Cannot replace", path);
        static_cast<void>(Delete(temporary));
        return failed;
    }
    told.folderFlush = FlushFolder(FolderOf(path));
    return {};
}

Status FileSystem::Move(const std::string& from, const std::string& to, bool overwrite) {
    if (from.empty() || to.empty()) return InvalidPath("Cannot move");
    std::error_code error;
    if (!fs::exists(fs::symlink_status(from, error))) return Failure(ENOENT, "Cannot move", from);
    if (!overwrite && fs::exists(fs::symlink_status(to, error))) return Failure(EEXIST, "Cannot move to", to);
    fs::rename(from, to, error);
    if (error) return Failure(error, "Cannot move", from);
    return {};
}

Status FileSystem::Delete(const std::string& path) {
    if (path.empty()) return InvalidPath("Cannot delete");
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(path, error))) return Failure(EISDIR, "Cannot delete", path);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failure(errno, "Cannot delete", path);
    return {};
}

Status FileSystem::CreateDirectory(const std::string& path) {
    if (path.empty()) return InvalidPath("Cannot create folder");
    std::error_code error;
    fs::create_directories(path, error);
    if (error) return Failure(error, "Cannot create folder", path);
    if (!fs::is_directory(path, error)) return Failure(EEXIST, "Cannot create folder", path);
    return {};
}

bool FileSystem::FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool FileSystem::DirectoryExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

Result<std::vector<std::string>> FileSystem::EnumerateFiles(const std::string& folder, std::string_view pattern,
                                                                bool recursive) {
    Result<std::vector<std::string>> result;
    if (folder.empty()) {
        result.status = InvalidPath("Cannot list");
        return result;
    }
    const std::string wildcard(pattern.empty() ? "*" : pattern);
    std::error_code error;
    auto visit = [&](const fs::directory_entry& entry) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) return;
        const std::string name = entry.path().filename().string();
        if (::fnmatch(wildcard.c_str(), name.c_str(), 0) == 0) result.value.push_back(entry.path().string());
    };
    if (recursive) {
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
        for (; !error && it != end; it.increment(error)) visit(*it);
    } else {
        fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
        for (; !error && it != end; it.increment(error)) visit(*it);
    }
    if (error) {
        result.status = Failure(error, "Cannot list", folder);
        result.value.clear();
        return result;
    }
    std::sort(result.value.begin(), result.value.end());
    return result;
}

Result<std::chrono::system_clock::time_point> FileSystem::GetLastWriteTimeUtc(const std::string& path) {
    Result<std::chrono::system_clock::time_point> result;
    if (path.empty()) {
        result.status = InvalidPath("Cannot read the time of");
        return result;
    }
    std::error_code error;
    auto written = fs::last_write_time(path, error);
    if (error) {
        result.status = Failure(error, "Cannot read the time of", path);
        return result;
    }
    result.value = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(written));
    return result;
}

} // namespace engine
