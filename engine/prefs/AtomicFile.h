#pragma once
#include <string>
#include <string_view>

namespace engine {

// Replaces `path` with `contents` so that the file is either the old one or the
// new one, never a part: writes "<path>.tmp", flushes and syncs it, renames it
// over `path` and syncs the folder. Creates missing parent folders. False with
// `error` set on failure; the old file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error);

// Reads a whole file. False with `error` set when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string& error);

} // namespace engine
