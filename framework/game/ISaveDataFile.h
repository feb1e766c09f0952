#pragma once
#include <string>

namespace vurn {

// What the framework needs of a save file: custom track bundle files implement
// it beside IMultiAssetSaveFile, and the player-data layer's files derive from it.
class ISaveDataFile {
public:
    virtual ~ISaveDataFile() = default;
    // Marks unsaved changes; the data service writes the file while it is dirty.
    virtual void MarkDirty() = 0;
    // True from MarkDirty until the file has been written to disk.
    virtual bool IsDirty() const = 0;
    virtual std::string FileNameNoExtension() const = 0;
};

} // namespace vurn
