// SaveFileRecovery: reading a save file or setting an unreadable one aside.
#include "playerdata/SaveFileRecovery.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "engine/Log.h"
#include "engine/platform/FileSystem.h"

namespace vurn {

// Turns a save file into one of three outcomes by reading its text and handing it to the caller's
// parser. A failed read, an absent parser, a failure status and a throw all leave a reason in the
// same string, and then share one path through SetAside, which renames the file and logs.
SaveFileReadOutcome SaveFileRecovery::ReadOrSetAside(const std::string& path, const Parse& parse) {
    SaveFileReadOutcome outcome;
    if (!engine::FileSystem::FileExists(path)) {
        outcome.result = SaveFileReadResult::Missing;
        return outcome;
    }
    std::string error;
    bool parsed = false;
    auto read = engine::FileSystem::ReadAllText(path);
    if (!read) {
        error = std::string(engine::ToString(read.status.error)) + " " + read.status.message;
    } else if (!parse) {
        error = "no reader";
    } else {
        try {
            engine::Status status = parse(read.value);
            // Taken before the message is moved out; a throw from parse skips this line, so parsed
            // stays false.
            parsed = status.Ok();
            error = std::move(status.message);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown exception";
        }
    }
    if (parsed) {
        outcome.result = SaveFileReadResult::Read;
        return outcome;
    }
    outcome.result = SaveFileReadResult::Unreadable;
    // A parser may fail without a message, so the reason is filled in here and is never empty for
    // an unreadable file.
    outcome.reason = error.empty() ? "unreadable" : error;
    outcome.setAsidePath = SetAside(path, outcome.reason);
    return outcome;
}

std::string SaveFileRecovery::SetAside(const std::string& path, const std::string& reason) {
    const std::filesystem::path original(path);
    const std::filesystem::path folder = original.parent_path();
    // Only the last extension is split off: "slot.v2.json" becomes "slot.v2_unreadable.json".
    const std::string stem = original.stem().string() + "_unreadable";
    const std::string extension = original.extension().string();
    std::string target = (folder / (stem + extension)).string();
    // A directory of that name also counts as taken. Numbering starts at 0, so with the plain name
    // and _0 both in use the file ends up as _1, and earlier set-aside files are kept.
    for (int n = 0; engine::FileSystem::FileExists(target) || engine::FileSystem::DirectoryExists(target); ++n)
        target = (folder / (stem + "_" + std::to_string(n) + extension)).string();
    const engine::Status moved = engine::FileSystem::Move(path, target);
    if (!moved) {
        engine::Log::Error("Save file " + path + " could not be read (" + reason +
                           ") and could not be moved aside: " + moved.message + "; starting from defaults");
        return {};
    }
    engine::Log::Error("Save file " + path + " could not be read (" + reason + "); kept as " + target +
                       ", starting from defaults");
    return target;
}

} // namespace vurn
