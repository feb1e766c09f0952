#pragma once
// One JSON file on disk mirroring one object: dirty flags, the hash of the text
// last read or written, reading with a fallback to the backup copy, and the
// safe write that keeps the previous version.
//
// Every write goes through path + ".tmp": the text is written and flushed
// there, the old file is kept in "Previous Saves", the temporary file is
// renamed over the file and the folder is flushed, so a crash at any moment
// leaves the last or the previous complete text on disk. A failed write leaves
// the object dirty; the next dirty frame tries again.
//
// The per-frame write of the owner goes to the background writer
// (WriteToDiskInBackgroundIfDirty): the frame only copies the records, the
// text is built and written on the writer thread. WriteToDiskIfDirty writes at
// once, after any queued write of the program has landed.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Status.h"
#include "engine/content/Fields.h"
#include "playerdata/save/SaveDataFileInterfaces.h"

namespace vurn {

class BaseSaveDataFile : public virtual ISaveDataFile {
public:
    static constexpr const char* TEMP_EXTENSION = ".tmp";

    // Waits for a queued write of this file to land.
    ~BaseSaveDataFile() override;
    BaseSaveDataFile(const BaseSaveDataFile&) = delete;
    BaseSaveDataFile& operator=(const BaseSaveDataFile&) = delete;

    void MarkDirty() override;
    bool WriteToDiskIfDirty(bool force) override;
    // WriteToDiskIfDirty(false) on the background writer: at most once per
    // frame, a snapshot of the records is queued. True when one was queued. A
    // write that fails leaves the file dirty again, seen by the next call.
    bool WriteToDiskInBackgroundIfDirty();
    void ResetData() override;
    bool IsDirty() const override { return isDirty; }
    void ReadFromDisk() override;
    void Delete(bool deleteBackup) override;
    std::string FilePath() const override { return filePath; }
    std::string FileNameNoExtension() const override;
    int FileHash() const override { return fileHash; }
    // Moves the file (and its backup) to the first free name for newName in
    // its folder; the new name without extension, or why it could not (logged).
    virtual engine::Result<std::string> Rename(const std::string& newFileNameWithoutExtension);

    // Reads one path into the object. exists tells whether a file was there;
    // an unreadable file is moved aside and the reason logged.
    bool ReadFromDisk(const std::string& path, bool& exists);

    // Writes payload to path through path + ".tmp". With keepBackup an existing
    // file at path is kept at backupFilePath first. The text hash of payload,
    // or why the text did not reach the disk (logged when log is true).
    engine::Result<int> WriteToDisk(const std::string& path, const std::string& backupFilePath,
                                   std::string_view payload, const std::string& typeName, bool log,
                                   bool keepBackup);

    std::string BackupFilePath() const { return GetBackupFilePath(filePath); }
    std::string AutoSaveFilePath() const { return GetAutoSaveFilePath(filePath); }
    static std::string GetBackupFilePath(const std::string& filePath);
    static std::string GetAutoSaveFilePath(const std::string& filePath);

    // Over the text as UTF-16 code units, taken in pairs.
    static int TextHash(std::string_view utf8);

    // Consecutive failed writes; 0 after a good one.
    int FailedWrites() const { return failedWrites.load(); }

protected:
    explicit BaseSaveDataFile(std::string path);
    // Run at the end of the subclass's constructor, once its containers exist:
    // create deletes any file and backup and starts empty, else the file is read.
    void Open(bool create);

    // The object's stored fields as the file's JSON.
    virtual engine::Json ToFileJson() = 0;
    // A copy of the stored fields, taken on the main thread, that gives the same
    // JSON as ToFileJson on any thread. By default ToFileJson's result itself.
    virtual std::function<engine::Json()> SnapshotFileJson();
    // Replaces the stored fields from the file's JSON; all or nothing: a
    // failure leaves the object as it was.
    virtual engine::Status FromFileJson(const engine::Json& json) = 0;
    // Hands this file to every record; run after every successful read.
    virtual void SetFileAfterDeserialized() = 0;
    // Resets every container.
    virtual void ResetContainers() = 0;
    // A name for messages.
    virtual std::string TypeName() const { return "save file"; }
    // False for files in a folder that is scanned by name: a copy set aside
    // there would be found again as a file of its own, so an unreadable file
    // stays where it is, untouched.
    virtual bool SetsAsideUnreadableFiles() const { return true; }

    bool isDirty = false;
    bool autoSaveIsDirty = false;
    std::string filePath;
    int frameLastWrittentoDisk = 0;
    int lastAutoSavedFrame = 0;
    int fileHash = 0;
    std::function<void()> onReadFromDisk;

private:
    struct QueuedWrite;
    // Applies the outcome of a queued write that has finished.
    void TakeFinishedWrite();
    void CommitWrite(int hash, int frame);

    bool hasWrittenToDisk = false;
    // Why the last path read failed, for the one message of a failed read.
    std::string lastReadFailure;
    // Written by the background writer too.
    std::atomic<int> failedWrites = 0;
    // Warned once until a backup succeeds again.
    std::atomic<bool> backupFailing = false;
    std::shared_ptr<QueuedWrite> queuedWrite;
};

} // namespace vurn
