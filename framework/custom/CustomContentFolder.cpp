// CustomContentFolder: finding and caching the custom content folder, and watching folders in it.
#include "framework/custom/CustomContentFolder.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileSystem.h"

namespace vurn {
namespace {

// Settles the custom content folder on first use, from the command line or the default, and caches
// it in a static string whose empty value means undecided. SetCustomDataPath fills the same
// string, so the search is skipped until a reset. CreateFileWatcher is independent of that cache
// and watches whichever folder it is given.
std::string& CachedCustomDataPath() {
    static std::string path;
    return path;
}

// The "custom_path" folder made whole and present; empty when it is unusable.
std::string CommandLineCustomFolder() {
    const std::vector<std::string> args = engine::CommandLine::Args();
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        // The first "custom_path" that has a following argument decides: if its folder is unusable
        // the search ends and the default is taken.
        if (args[i] != "custom_path") continue;
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(args[i + 1], error);
        if (error || args[i + 1].empty()) return {};
        // Resolves "." and ".." in the text alone: "/home/a/../b" becomes "/home/b".
        const std::string path = full.lexically_normal().string();
        if (!engine::FileSystem::DirectoryExists(path) && !engine::FileSystem::CreateDirectory(path).Ok()) return {};
        return path;
    }
    return {};
}

} // namespace

const std::string& CustomContentFolder::CUSTOM_DATA_PATH() {
    std::string& path = CachedCustomDataPath();
    if (!path.empty()) return path;
    path = CommandLineCustomFolder();
    if (path.empty())
        path = (std::filesystem::path(engine::Application::persistentDataPath()) / DEFAULT_CUSTOM_FOLDER).string();
    return path;
}

void CustomContentFolder::ResetCustomDataPath() { CachedCustomDataPath().clear(); }

// An empty path has the effect of a reset, since the next use then works the folder out again.
void CustomContentFolder::SetCustomDataPath(std::string fullPath) { CachedCustomDataPath() = std::move(fullPath); }

std::unique_ptr<engine::FolderWatcher> CustomContentFolder::CreateFileWatcher(
    const std::string& folder, const std::string& filter, engine::FolderWatcher::ChangedHandler changed,
    engine::FolderWatcher::RenamedHandler renamed, engine::FolderWatcher::ErrorHandler error) {
    using engine::NotifyFilters;
    auto watcher = std::make_unique<engine::FolderWatcher>(
        folder, filter, NotifyFilters::FileName | NotifyFilters::Attributes | NotifyFilters::Size | NotifyFilters::LastWrite);
    // Three events share one handler, so it is copied here; the handlers used once are moved. They
    // are attached before Start so that the first event already finds them.
    watcher->OnChanged(changed);
    watcher->OnDeleted(changed);
    watcher->OnCreated(changed);
    watcher->OnRenamed(std::move(renamed));
    watcher->OnError(std::move(error));
    if (engine::Status started = watcher->Start(); !started) {
        engine::Log::Warning("Not watching " + folder + ": " + started.message);
        // The watcher that failed to start is destroyed on return, and its handlers with it.
        return nullptr;
    }
    return watcher;
}

} // namespace vurn
