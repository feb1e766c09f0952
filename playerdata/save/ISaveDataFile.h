#pragma once
// The one interface of a save file: the player-data layer's files implement it,
// and so do custom track bundle files; the asset loading system watches them
// through it.

#include <string>

namespace vurn {

class ISaveDataFile {
public:
    virtual ~ISaveDataFile() = default;
    // Marks unsaved changes; the data service writes the file while it is dirty.
    virtual void MarkDirty() = 0;
    // True when the file was written.
    virtual bool WriteToDiskIfDirty(bool force) = 0;
    virtual void ResetData() = 0;
    // True from MarkDirty until the file has been written to disk.
    virtual bool IsDirty() const = 0;
    virtual void ReadFromDisk() = 0;
    virtual void Delete(bool deleteBackup) = 0;
    virtual std::string FilePath() const = 0;
    virtual std::string FileNameNoExtension() const = 0;
    virtual int FileHash() const = 0;
};

} // namespace vurn
