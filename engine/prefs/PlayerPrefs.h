#pragma once
// The preference store: integers, floats and strings by key in one JSON file, saved atomically.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "engine/platform/BackgroundWriter.h"

namespace engine {

// Integers, floats and strings by key, kept in one JSON file. A key holds one
// value of one kind: setting it again with another kind replaces it, and reading
// it as a different kind gives the default. Thread-safe.
//
// Changes live in memory until Save (or the store's destruction) writes them;
// SaveInBackground leaves the copying, serialising and flushing to the
// background writer, for callers that save every frame. The file is replaced
// atomically (temporary file, flush, fsync, rename), so a crash during a write
// leaves the previous file whole. A file that cannot be read or parsed is moved
// aside whole ("<name>_unreadable<ext>") and the store starts empty; the reason
// and the new place are logged. Values are read by the content model's rules:
// an entry of the wrong kind or out of range for it is skipped.
class PreferenceStore {
public:
    explicit PreferenceStore(std::string filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::string& FilePath() const { return filePath; }

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the values to the file when anything changed since the last write,
    // and returns once they are on disk. False (and logged) when the file could
    // not be written; the values stay in memory and the next save tries again.
    bool Save();
    // The same on the background writer: the values are copied there too, so
    // the caller's thread only queues the write.
    void SaveInBackground();

private:
    using Value = std::variant<int, float, std::string>;
    struct Shared;

    void Load();
    // Writes what `shared` holds now, when it changed; runs on the writer.
    static bool WriteIfDirty(Shared& shared);
    // The value of `key` when it holds a T, else the default.
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    template <class T>
    void Set(const std::string& key, T value);

    std::string filePath;
    // Shared with queued writes, which may run after the store has ended.
    std::shared_ptr<Shared> shared;
    // The background write of this store, made once and queued at each save.
    std::shared_ptr<const BackgroundWriter::Job> saveJob;
    std::mutex& mutex;
    std::map<std::string, Value>& values;
    std::atomic<bool>& dirty;
};

// The game's preference store, in "prefs.json" of the persistent-data folder
// (opened on first use). The process-wide facade over one PreferenceStore.
class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
    static void SaveInBackground();

    static constexpr const char* FileName = "prefs.json";

    static PreferenceStore& Store();
};

} // namespace engine
