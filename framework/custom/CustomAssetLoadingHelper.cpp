// CustomAssetLoadingHelper: finding and caching the player's custom content folder.
#include "framework/custom/CustomAssetLoadingHelper.h"

#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileSystem.h"

namespace vurn {
namespace {
// Works out the custom content folder once and keeps it in a function-local static string, where
// empty means not worked out yet. CUSTOM_DATA_PATH hands out a reference to that string, so
// ResetCustomDataPath also empties what earlier callers still refer to.
std::string& CachedPath() {
    static std::string path;
    return path;
}
} // namespace

const std::string& CustomAssetLoadingHelper::CUSTOM_DATA_PATH() {
    std::string& path = CachedPath();
    if (!path.empty()) return path;
    const std::vector<std::string> args = engine::CommandLine::Args();
    // Stops one short of the end so that args[i + 1] exists; a "custom_path" with an empty value
    // is passed over.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "custom_path" && !args[i + 1].empty()) {
            path = args[i + 1];
            break;
        }
    }
    if (path.empty()) path = (std::filesystem::path(engine::Application::persistentDataPath()) / "Custom").string();
    if (!engine::FileSystem::DirectoryExists(path)) {
        // A failure is logged but the path stays cached, so creation is not tried again before a
        // reset.
        if (auto status = engine::FileSystem::CreateDirectory(path); !status.Ok())
            engine::Log::Error("Cannot create the custom content folder " + path + ": " + status.message);
    }
    return path;
}

void CustomAssetLoadingHelper::ResetCustomDataPath() { CachedPath().clear(); }

} // namespace vurn
