// BaseSaveDataFile: opening, dirty flags, hashing, backups and background writes of its file.
#include "playerdata/save/BaseSaveDataFile.h"

#include <cstdint>
#include <exception>
#include <filesystem>

#include "core/files/FileUtils.h"
#include "engine/Log.h"
#include "engine/content/Json.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Time.h"
#include "playerdata/SaveFileRecovery.h"

namespace vurn {
namespace fs = std::filesystem;
namespace {

// Appends the UTF-16 code units of one UTF-8 text; a malformed byte counts as
// one replacement character, as a text decoder reads it.
template <class Visit>
void ForEachUtf16Unit(std::string_view text, Visit&& visit) {
    // The visitor returns false to end the walk early. A broken or cut-off sequence advances by
    // one byte only, so the bytes after it are judged again on their own: E2 82 at the end of the
    // text gives FFFD twice.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::uint32_t code = 0xFFFD;
        std::size_t length = 1;
        auto cont = [&](std::size_t k) {
            return i + k < n && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        };
        auto bits = [&](std::size_t k) { return static_cast<std::uint32_t>(text[i + k]) & 0x3F; };
        if (b0 < 0x80) {
            code = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
            // C0 and C1 could only begin overlong forms, so the test above leaves them out. C3 A9
            // gives (3 << 6) | 29 hex, which is E9.
            code = ((b0 & 0x1Fu) << 6) | bits(1);
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
            const std::uint32_t c = ((b0 & 0x0Fu) << 12) | (bits(1) << 6) | bits(2);
            // Overlong forms and surrogate codes are refused: E0 80 80 decodes to 0, which is
            // below 800 hex, so it ends up as three replacement characters.
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
                code = c;
                length = 3;
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
            const std::uint32_t c = ((b0 & 0x07u) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
            // F4 90 80 80 decodes to 110000 hex, past the last code point, and is refused the same
            // way.
            if (c >= 0x10000 && c <= 0x10FFFF) {
                code = c;
                length = 4;
            }
        }
        i += length;
        if (code >= 0x10000) {
            // U+1F600 leaves v = F600 hex, which splits into D83D and DE00.
            const std::uint32_t v = code - 0x10000;
            if (!visit(static_cast<std::uint16_t>(0xD800 + (v >> 10)))) return;
            if (!visit(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)))) return;
        } else if (!visit(static_cast<std::uint16_t>(code))) {
            return;
        }
    }
}

} // namespace

// Shared by the main thread and the writer thread. The writer fills hash before it sets finished,
// and TakeFinishedWrite reads hash only once finished is true, so hash needs no lock. The initial
// failure stands when serialising throws.
struct BaseSaveDataFile::QueuedWrite {
    std::atomic<bool> finished = false;
    // The text's hash, or why it did not reach the disk.
    engine::Result<int> hash = engine::Result<int>::Failure(engine::ErrorCode::Failed, "not written");
};

BaseSaveDataFile::BaseSaveDataFile(std::string path) : filePath(std::move(path)) {}

BaseSaveDataFile::~BaseSaveDataFile() {
    // The queued job calls WriteToDisk through this object and updates its counters, so the object
    // has to outlive the job.
    if (queuedWrite) engine::BackgroundWriter::Flush();
}

std::function<engine::Json()> BaseSaveDataFile::SnapshotFileJson() {
    // The JSON is built here, on the calling thread, and the returned function hands out copies of
    // it. The shared pointer keeps a copy of the function from copying the whole tree.
    return [json = std::make_shared<const engine::Json>(ToFileJson())] { return *json; };
}

void BaseSaveDataFile::TakeFinishedWrite() {
    if (!queuedWrite || !queuedWrite->finished.load()) return;
    // Moving the pointer out empties queuedWrite, so an outcome is applied once. After a failure
    // fileHash keeps its earlier value.
    const std::shared_ptr<QueuedWrite> done = std::move(queuedWrite);
    if (done->hash) fileHash = done->hash.value;
    else isDirty = true;
}

void BaseSaveDataFile::CommitWrite(int hash, int frame) {
    // The flag goes with the frame number: frameLastWrittentoDisk starts at 0, so without
    // hasWrittenToDisk a first write in frame 0 would look already done.
    isDirty = false;
    fileHash = hash;
    frameLastWrittentoDisk = frame;
    hasWrittenToDisk = true;
}

void BaseSaveDataFile::Open(bool create) {
    if (create) {
        // The backup goes too, or a later ReadFromDisk could bring the old contents back. Nothing
        // is marked dirty here, so a new file is written only after a change.
        Delete(true);
        return;
    }
    ReadFromDisk();
}

void BaseSaveDataFile::MarkDirty() {
    isDirty = true;
    autoSaveIsDirty = true;
}

// Only the last extension is dropped: "saves/run.v2.json" gives "run.v2".
std::string BaseSaveDataFile::FileNameNoExtension() const { return fs::path(filePath).stem().string(); }

std::string BaseSaveDataFile::GetBackupFilePath(const std::string& filePath) {
    // "saves/a.json" gives "saves/Previous Saves/a.json". The file name stays the same, so a newer
    // backup takes the place of the older one.
    const fs::path path(filePath);
    return (path.parent_path() / "Previous Saves" / path.filename()).string();
}

std::string BaseSaveDataFile::GetAutoSaveFilePath(const std::string& filePath) {
    const fs::path path(filePath);
    return (path.parent_path() / "Autosave" / path.filename()).string();
}

int BaseSaveDataFile::TextHash(std::string_view utf8) {
    // Two running values take the units in turn, starting with a. Unsigned arithmetic is needed
    // because the products overflow and must wrap. For the text "a", a becomes 177573 ^ 97 =
    // 177604, b stays 5381, and the result is 372029373.
    std::uint32_t a = 5381, b = 5381;
    bool first = true;
    ForEachUtf16Unit(utf8, [&](std::uint16_t unit) {
        // A zero unit ends the hash, so text after it does not count.
        if (unit == 0) return false;
        if (first)
            a = (a * 33u) ^ unit;
        else
            b = (b * 33u) ^ unit;
        first = !first;
        return true;
    });
    return static_cast<int>(a + b * 1566083941u);
}

bool BaseSaveDataFile::ReadFromDisk(const std::string& path, bool& exists) {
    exists = engine::FileSystem::FileExists(path);
    int hash = 0;
    auto parse = [&](const std::string& text) -> engine::Status {
        // An empty file counts as unreadable, which lets the caller go on to the backup instead of
        // accepting a blank object.
        if (text.empty()) return engine::Status::Failure(engine::ErrorCode::BadData, "the file is empty");
        auto json = engine::ParseJson(text);
        if (!json) return json.status;
        if (engine::Status read = FromFileJson(json.value); !read) return read;
        // Reached only when FromFileJson has accepted the text, so the hash belongs to what the
        // object now holds.
        hash = TextHash(text);
        return {};
    };
    bool read = false;
    if (SetsAsideUnreadableFiles()) {
        const SaveFileReadOutcome outcome = SaveFileRecovery::ReadOrSetAside(path, parse);
        read = outcome.result == SaveFileReadResult::Read;
        lastReadFailure = outcome.reason;
    } else if (exists) {
        auto text = engine::FileSystem::ReadAllText(path);
        engine::Status parsed = text ? engine::Status() : text.status;
        if (text) {
            // An exception while parsing becomes an ordinary failure, so the fallback to the
            // backup still runs.
            try {
                parsed = parse(text.value);
            } catch (const std::exception& e) {
                parsed = engine::Status::Failure(engine::ErrorCode::BadData, e.what());
            }
        }
        read = parsed.Ok();
        lastReadFailure = parsed.message;
    }
    if (!read) {
        // A failed read also forgets the hash of any text read or written earlier.
        fileHash = 0;
        return false;
    }
    fileHash = hash;
    // The records are given their file before the callback runs, so the callback finds them
    // already attached.
    SetFileAfterDeserialized();
    if (onReadFromDisk) {
        // The fields are loaded by now, so an exception from the callback is logged and the read
        // still counts as successful.
        try {
            onReadFromDisk();
        } catch (const std::exception& e) {
            engine::Log::Warning("After reading " + path + ": " + e.what());
        } catch (...) {
            engine::Log::Warning("After reading " + path + ": unknown exception");
        }
    }
    return true;
}

void BaseSaveDataFile::ReadFromDisk() {
    if (queuedWrite) {
        // The queued text has to land before the file is read, or older contents would come back.
        // Its outcome is dropped because the read sets fileHash itself.
        engine::BackgroundWriter::Flush();
        queuedWrite.reset();
    }
    bool mainExists = false, backupExists = false;
    bool read = ReadFromDisk(filePath, mainExists);
    if (!read) {
        // Kept aside because reading the backup overwrites lastReadFailure.
        const std::string mainFailure = lastReadFailure;
        read = ReadFromDisk(BackupFilePath(), backupExists);
        // When neither file exists there is no message, here or below: that is simply a new file.
        if (!read && !SetsAsideUnreadableFiles() && (mainExists || backupExists)) {
            engine::Log::Error("Opening the " + TypeName() + " " + filePath + " empty, the file left as it is: " +
                               (mainExists ? mainFailure : std::string("it is missing")) +
                               (backupExists ? "; its previous version: " + lastReadFailure : std::string()));
            return;
        }
        if (read)
            engine::Log::Warning("Loaded the previous version of the " + TypeName() + " " + filePath + ": the file was " +
                                 (mainExists ? "unreadable" : "missing"));
        else if (mainExists || backupExists)
            engine::Log::Error("Starting the " + TypeName() + " " + filePath +
                               " empty: it and its previous version were unreadable");
    }
}

bool BaseSaveDataFile::WriteToDiskIfDirty(bool force) {
    if (queuedWrite) {
        // A queued text must not land over this newer one.
        engine::BackgroundWriter::Flush();
        // If the flushed write failed, this sets isDirty again and the code below writes the
        // current records at once.
        TakeFinishedWrite();
    }
    // force lifts only the limit of one write per frame; an object without changes is not written
    // even then.
    if (!isDirty) return false;
    const int frame = engine::Time::frameCount();
    if (hasWrittenToDisk && frameLastWrittentoDisk == frame && !force) return false;
    std::string text;
    try {
        text = engine::DumpJson(ToFileJson());
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot serialise " + TypeName() + " " + filePath + ": " + e.what());
        return false;
    }
    const engine::Result<int> hash = WriteToDisk(filePath, BackupFilePath(), text, TypeName(), true, true);
    // isDirty and the frame number stay as they were, so another call may try again even in the
    // same frame.
    if (!hash) return false;
    CommitWrite(hash.value, frame);
    return true;
}

bool BaseSaveDataFile::WriteToDiskInBackgroundIfDirty() {
    // Comes before the test of isDirty, since a failed earlier write has to turn the flag back on
    // first.
    TakeFinishedWrite();
    if (!isDirty) return false;
    const int frame = engine::Time::frameCount();
    if (hasWrittenToDisk && frameLastWrittentoDisk == frame) return false;
    std::function<engine::Json()> snapshot;
    try {
        // The snapshot is taken before CommitWrite clears isDirty and before the job runs. A
        // MarkDirty that arrives while the job is waiting therefore survives and leads to another
        // write.
        snapshot = SnapshotFileJson();
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot serialise " + TypeName() + " " + filePath + ": " + e.what());
        return false;
    }
    // Counted as written now: a failure makes the file dirty again when taken.
    CommitWrite(fileHash, frame);
    auto queued = std::make_shared<QueuedWrite>();
    // An earlier job that is still waiting keeps its own pointer. From here on only the newest
    // job's outcome is followed, and its snapshot holds the later records.
    queuedWrite = queued;
    // The paths and the type name are copied into the job, so the writer thread neither reads
    // filePath nor calls the virtual TypeName.
    engine::BackgroundWriter::Queue(
        filePath, [this, queued, snapshot = std::move(snapshot), path = filePath, backup = BackupFilePath(),
                   typeName = TypeName()] {
            try {
                const std::string text = engine::DumpJson(snapshot());
                queued->hash = WriteToDisk(path, backup, text, typeName, true, true);
            } catch (const std::exception& e) {
                engine::Log::Error("Cannot serialise " + typeName + " " + path + ": " + e.what());
            }
            // Set last, and after a caught exception as well, because TakeFinishedWrite ignores
            // the job until then.
            queued->finished = true;
        });
    return true;
}

// Runs on the main thread or on the writer thread, so the only members it touches are the two
// atomics, failedWrites and backupFailing.
engine::Result<int> BaseSaveDataFile::WriteToDisk(const std::string& path, const std::string& backupFilePath,
                                                 std::string_view payload, const std::string& typeName, bool log,
                                                 bool keepBackup) {
    std::string failed;
    const std::string folder = fs::path(path).parent_path().string();
    if (!folder.empty())
        if (auto created = engine::FileSystem::CreateDirectory(folder); !created) failed = created.message;
    engine::FileSystem::ReplaceNotes notes;
    if (failed.empty()) {
        // Losing the backup must not cost the new save: it is only warned about.
        const std::string backup = keepBackup ? backupFilePath : std::string();
        if (auto replaced = engine::FileSystem::ReplaceAtomically(path, payload, backup, &notes); !replaced)
            failed = replaced.message;
        if (!notes.backup && log && !backupFailing)
            engine::Log::Warning("Cannot keep the previous " + typeName + " " + path + ": " + notes.backup.message);
        backupFailing = !notes.backup;
    }
    if (!failed.empty()) {
        ++failedWrites;
        // One message per run of failures; the next dirty frame tries again.
        if (log && failedWrites == 1)
            engine::Log::Error("Cannot write " + typeName + " " + path + " (will retry): " + failed);
        return engine::Result<int>::Failure(engine::ErrorCode::IoError, failed);
    }
    // The text is already in place here, so a failed folder flush is reported but the write still
    // counts as done.
    if (!notes.folderFlush && log)
        engine::Log::Warning("Wrote " + typeName + " " + path + " but " + notes.folderFlush.message);
    // After two failed tries and a good one, the log holds one error and then this line with the
    // number 2.
    if (failedWrites > 0 && log)
        engine::Log::Info("Wrote " + typeName + " " + path + " after " + std::to_string(failedWrites) +
                          " failed attempts");
    failedWrites = 0;
    return engine::Result<int>::Success(TextHash(payload));
}

void BaseSaveDataFile::ResetData() {
    // The emptied containers are marked dirty so that the next write replaces the stored contents
    // as well.
    ResetContainers();
    MarkDirty();
}

void BaseSaveDataFile::Delete(bool deleteBackup) {
    // A queued write landing after the deletion would bring the file back. The records and isDirty
    // are left alone, so a dirty object is written again later.
    if (queuedWrite) engine::BackgroundWriter::Flush();
    // Deleting is best effort: a file that stays is read again next time.
    static_cast<void>(engine::FileSystem::Delete(filePath));
    if (deleteBackup) static_cast<void>(engine::FileSystem::Delete(BackupFilePath()));
}

engine::Result<std::string> BaseSaveDataFile::Rename(const std::string& newFileNameWithoutExtension) {
    using Renamed = engine::Result<std::string>;
    // The queued job carries the old path and would create a file there again after the move.
    if (queuedWrite) engine::BackgroundWriter::Flush();
    // The name is joined to our folder: it must not reach outside it.
    const std::string safeName = FileUtils::GetSafeFileName(newFileNameWithoutExtension);
    if (safeName.empty()) {
        const std::string message = "Cannot rename " + filePath + " to '" + newFileNameWithoutExtension + "'";
        engine::Log::Warning(message);
        return Renamed::Failure(engine::ErrorCode::InvalidArgument, message);
    }
    const fs::path current(filePath);
    // Taken now because BackupFilePath follows filePath, which changes below.
    const std::string oldBackup = BackupFilePath();
    const std::string target = FileUtils::GetNextAvailableFileName(
        (current.parent_path() / (safeName + current.extension().string())).string());
    if (target == filePath) return Renamed::Success(FileNameNoExtension());
    if (auto moved = engine::FileSystem::Move(filePath, target); !moved) {
        engine::Log::Warning("Cannot rename " + filePath + ": " + moved.message);
        return Renamed::Failure(moved);
    }
    // Changed only once the move has succeeded, so after a failed move the object still points at
    // its existing file.
    filePath = target;
    const std::string newBackup = BackupFilePath();
    // A stale backup under the new name must not pass for this file's.
    static_cast<void>(engine::FileSystem::Delete(newBackup));
    if (engine::FileSystem::FileExists(oldBackup)) {
        // By now the main file has moved and filePath names it; the failure returned here concerns
        // the backup alone.
        if (auto moved = engine::FileSystem::Move(oldBackup, newBackup); !moved) {
            engine::Log::Warning("Cannot move the previous version of " + filePath + ": " + moved.message);
            return Renamed::Failure(moved);
        }
    }
    return Renamed::Success(FileNameNoExtension());
}

} // namespace vurn
