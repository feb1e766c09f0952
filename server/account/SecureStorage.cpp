// SecureStorage: a JSON object of keys and texts in an owner-only file, replaced whole on each write.
#include "server/account/SecureStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/platform/FileSystem.h"

namespace vurn {

namespace {

// The result is a JSON object in every case, empty when the file is missing or unusable, so the
// callers can search, erase and index it without checking its type.
nlohmann::json ReadAll() {
    const std::string path = SecureStorage::FilePath();
    if (!engine::FileSystem::FileExists(path)) return nlohmann::json::object();
    auto text = engine::FileSystem::ReadAllText(path);
    if (!text) return nlohmann::json::object();
    // With the last argument false a syntax error gives a discarded value instead of an exception.
    // The object check below catches that value as well as valid JSON of another kind, such as an
    // array.
    nlohmann::json parsed = nlohmann::json::parse(text.value, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Warning("The secure storage file is not readable; its values are ignored");
        return nlohmann::json::object();
    }
    return parsed;
}

// Reads errno, so it must run directly after the failed call, before a close or unlink can
// overwrite it.
engine::Status Fail(const std::string& what) {
    return engine::Status::Failure(engine::ErrorCode::IoError, what + ": " + std::strerror(errno));
}

// Written beside the file and renamed over it; the new file is owner-only from
// its creation, so no moment shows the values to anyone else.
engine::Status WriteAll(const nlohmann::json& values) {
    const std::string path = SecureStorage::FilePath();
    const std::string temporary = path + ".tmp";
    const std::string text = values.dump();
    ::unlink(temporary.c_str());
    // O_EXCL refuses a file that already exists, which is why a leftover temporary is unlinked
    // first.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return Fail("The secure storage cannot be written");
    engine::Status status;
    // The process's umask can take bits away from the mode given to open; this sets exactly read
    // and write for the owner.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) status = Fail("The secure storage cannot be made owner-only");
    std::size_t written = 0;
    // One write may take only part of the text: of 100 bytes the first may take 60, and the next
    // then starts at 60 for the remaining 40.
    while (status.Ok() && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) status = Fail("The secure storage cannot be written");
        else written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the final name is not given to contents that have yet to reach
    // the disk.
    if (status.Ok() && ::fsync(fd) != 0) status = Fail("The secure storage cannot be flushed");
    ::close(fd);
    // The rename swaps the file in one step: a reader finds the old contents or the new, not a
    // mixture. The temporary lies in the same folder because rename cannot cross file systems.
    if (status.Ok() && ::rename(temporary.c_str(), path.c_str()) != 0) status = Fail("The secure storage cannot be replaced");
    if (!status.Ok()) ::unlink(temporary.c_str());
    return status;
}

} // namespace

std::string SecureStorage::FilePath() { return engine::Application::persistentDataPath() + "/" + FileName; }

std::string SecureStorage::GetString(const std::string& key) {
    const nlohmann::json values = ReadAll();
    const auto found = values.find(key);
    // A value that is not a text reads as empty, just like a missing key; GetDeviceID takes an
    // empty result as "no id yet".
    return found != values.end() && found->is_string() ? found->get<std::string>() : std::string();
}

engine::Status SecureStorage::SetString(const std::string& key, const std::string& value) {
    nlohmann::json values = ReadAll();
    values[key] = value;
    return WriteAll(values);
}

engine::Status SecureStorage::DeleteKey(const std::string& key) {
    nlohmann::json values = ReadAll();
    // Nothing was stored under the key: that counts as success, and the file is not rewritten.
    if (values.erase(key) == 0) return {};
    return WriteAll(values);
}

} // namespace vurn
