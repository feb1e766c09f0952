#pragma once
// Where the player's own content lives: the folder after "custom_path" on the
// command line, else "Custom" in the persistent-data folder. The layers that
// keep files there (custom tracks, music, album art) find it here and watch it
// with the same kind of watcher.

#include <memory>
#include <string>

#include "engine/platform/FolderWatcher.h"

namespace vurn {

class CustomContentFolder {
public:
    static constexpr const char* DEFAULT_CUSTOM_FOLDER = "Custom";

    // The full path of the custom content folder, worked out on first use. A
    // "custom_path" folder is made when missing; the default one is made by the
    // first scan of the custom tracks.
    static const std::string& CUSTOM_DATA_PATH();
    // Forgets the folder so that the next use works it out again (tests, a new boot).
    static void ResetCustomDataPath();
    // This run's folder, in place of the worked-out one (a play of a track bundle uses the bundle's folder).
    static void SetCustomDataPath(std::string fullPath);

    // A watcher of the folder's top level for names matching `filter`, reporting
    // changes of file names, attributes, size and last write time; the changed
    // handler hears created, deleted and changed files. Already watching; null
    // (logged) when the folder cannot be watched.
    static std::unique_ptr<engine::FolderWatcher> CreateFileWatcher(const std::string& folder, const std::string& filter,
                                                                    engine::FolderWatcher::ChangedHandler changed,
                                                                    engine::FolderWatcher::RenamedHandler renamed,
                                                                    engine::FolderWatcher::ErrorHandler error);
};

} // namespace vurn
