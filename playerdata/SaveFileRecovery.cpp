#include "playerdata/SaveFileRecovery.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/prefs/AtomicFile.h"

namespace vurn {

namespace fs = std::filesystem;

SaveFileReadOutcome SaveFileRecovery::ReadOrSetAside(const std::string& path, const Parse& parse) {
    SaveFileReadOutcome outcome;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        outcome.result = SaveFileReadResult::Missing;
        return outcome;
    }
    std::string text;
    std::string error;
    bool parsed = false;
    if (engine::ReadWholeFile(path, text, error)) {
        try {
            parsed = parse && parse(text, error);
            if (!parse) error = "no reader";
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
    outcome.reason = error.empty() ? "unreadable" : error;
    outcome.setAsidePath = SetAside(path, outcome.reason);
    return outcome;
}

std::string SaveFileRecovery::SetAside(const std::string& path, const std::string& reason) {
    const fs::path original(path);
    const std::string stem = original.stem().string() + "_unreadable";
    const std::string extension = original.extension().string();
    std::error_code ec;
    fs::path target = original.parent_path() / (stem + extension);
    for (int n = 0; fs::exists(target, ec); ++n)
        target = original.parent_path() / (stem + "_" + std::to_string(n) + extension);
    fs::rename(original, target, ec);
    if (ec) {
        engine::Log::Error("Save file " + path + " could not be read (" + reason +
                           ") and could not be moved aside: " + ec.message() + "; starting from defaults");
        return {};
    }
    engine::Log::Error("Save file " + path + " could not be read (" + reason + "); kept as " + target.string() +
                       ", starting from defaults");
    return target.string();
}

} // namespace vurn
