// Compiled into every test executable: before any test runs, the persistent
// data folder points at a fresh folder of this process inside the build tree,
// so parallel test processes never share preference or save files and no test
// touches the player's own data. A folder given from outside is kept.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

std::string g_folder;

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

const bool g_installed = [] {
    if (const char* given = std::getenv("VURN_PERSISTENT_DATA"); given && *given) return false;
    std::error_code error;
    std::filesystem::create_directories(VURN_TEST_DATA_ROOT, error);
    std::string pattern = std::string(VURN_TEST_DATA_ROOT) + "/run-XXXXXX";
    if (!::mkdtemp(pattern.data())) return false;
    g_folder = pattern;
    ::setenv("VURN_PERSISTENT_DATA", g_folder.c_str(), 1);
    std::atexit(RemoveFolder);
    return true;
}();

}  // namespace
