// The preference store: loading, reading and writing values, and saving its JSON file.
#include "engine/prefs/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/content/Json.h"
#include "engine/content/JsonTraits.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

// The file is read into a document keyed by a search tree: its sections can
// hold tens of thousands of keys, and the insertion-ordered document would
// search every key already read for each new one.
using FileJson = nlohmann::json;

Json FloatToJson(float value) {
    Json out;
    if (!WriteNonFiniteJson(value, out)) out = static_cast<double>(value);
    return out;
}

// Numbers are read by the content model's rules, so a value out of range for
// its kind is skipped, never wrapped or made infinite. Arrays and objects are
// never a preference: skipped before the copy, which recurses once per level.
template <class T>
bool ValueFromJson(const FileJson& json, T& out) {
    if (json.is_structured()) return false;
    JsonReadContext context;
    return JsonTraits<T>::Read(out, Json(json), context);
}

// Keeps an unreadable file whole beside the original, at a free name
// ("prefs_unreadable.json", then "prefs_unreadable_0.json", ...), so the next
// save cannot cost the values it may still hold. The new path, or empty.
std::string MoveAside(const std::string& path) {
    const std::filesystem::path original(path);
    const std::string stem = (original.parent_path() / original.stem()).string() + "_unreadable";
    const std::string extension = original.extension().string();
    std::string target = stem + extension;
    for (int n = 0; FileSystem::FileExists(target) || FileSystem::DirectoryExists(target); ++n)
        target = stem + "_" + std::to_string(n) + extension;
    return FileSystem::Move(path, target) ? target : std::string();
}

} // namespace

struct PreferenceStore::Shared {
    std::string filePath;
    std::mutex mutex;
    std::map<std::string, Value> values;
    // Written under `mutex`; atomic so that the per-frame check reads it without.
    std::atomic<bool> dirty = false;
    // One write of the file at a time: a synchronous save and a queued one.
    std::mutex writeMutex;
    // A queued write has not started yet: it will take every change made until
    // it starts, so frames do not queue (and allocate) another meanwhile.
    std::atomic<bool> writeQueued = false;
};

PreferenceStore::PreferenceStore(std::string path)
    : filePath(std::move(path)), shared(std::make_shared<Shared>()), mutex(shared->mutex), values(shared->values),
      dirty(shared->dirty) {
    shared->filePath = filePath;
    saveJob = std::make_shared<const BackgroundWriter::Job>(BackgroundWriter::Job{filePath, [held = shared] {
        held->writeQueued.store(false, std::memory_order_release);
        WriteIfDirty(*held);
    }});
    Load();
}

PreferenceStore::~PreferenceStore() { WriteIfDirty(*shared); }

void PreferenceStore::Load() {
    std::error_code fsError;
    if (!std::filesystem::exists(filePath, fsError)) return;

    auto read = FileSystem::ReadAllText(filePath);
    auto parsed = read ? ParseJsonUnordered(read.value) : Result<FileJson>::Failure(read.status);
    if (parsed && !parsed.value.is_object())
        parsed = Result<FileJson>::Failure(ErrorCode::BadData, "not a JSON object");
    if (!parsed) {
        const std::string reason = parsed.status.message;
        if (std::string kept = MoveAside(filePath); !kept.empty())
            Log::Warning("Preferences file " + filePath + " is corrupt (" + reason + "); kept as " + kept +
                         ", starting with no preferences");
        else
            Log::Error("Preferences file " + filePath + " is corrupt (" + reason +
                       ") and could not be moved aside; starting with no preferences");
        return;
    }
    const FileJson& document = parsed.value;

    int skipped = 0;
    auto section = [&](const char* name, auto read) {
        auto found = document.find(name);
        if (found == document.end()) return;
        if (!found->is_object()) {
            ++skipped;
            return;
        }
        for (auto it = found->begin(); it != found->end(); ++it)
            if (!read(it.key(), it.value())) ++skipped;
    };
    section("ints", [&](const std::string& key, const FileJson& value) {
        int read = 0;
        if (!ValueFromJson(value, read)) return false;
        values[key] = read;
        return true;
    });
    section("floats", [&](const std::string& key, const FileJson& value) {
        float read = 0;
        if (!ValueFromJson(value, read)) return false;
        values[key] = read;
        return true;
    });
    section("strings", [&](const std::string& key, const FileJson& value) {
        std::string read;
        if (!ValueFromJson(value, read)) return false;
        values[key] = std::move(read);
        return true;
    });
    if (skipped > 0)
        Log::Warning("Preferences file " + filePath + ": skipped " + std::to_string(skipped) + " malformed entries");
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex);
    return values.contains(key);
}

template <class T>
T PreferenceStore::Get(const std::string& key, const T& defaultValue) const {
    std::lock_guard lock(mutex);
    auto found = values.find(key);
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

template <class T>
void PreferenceStore::Set(const std::string& key, T value) {
    std::lock_guard lock(mutex);
    values[key] = std::move(value);
    dirty = true;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }

void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex);
    if (values.erase(key) > 0) dirty = true;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex);
    if (!values.empty()) dirty = true;
    values.clear();
}

bool PreferenceStore::Save() { return WriteIfDirty(*shared); }

void PreferenceStore::SaveInBackground() {
    // A change made meanwhile is queued by the next call.
    if (!dirty.load(std::memory_order_acquire)) return;
    if (shared->writeQueued.exchange(true, std::memory_order_acq_rel)) return;
    BackgroundWriter::Queue(saveJob);
}

bool PreferenceStore::WriteIfDirty(Shared& shared) {
    std::lock_guard writing(shared.writeMutex);
    std::map<std::string, Value> values;
    {
        // Only the copy holds the store: serialising and flushing run without it.
        std::lock_guard lock(shared.mutex);
        if (!shared.dirty) return true;
        values = shared.values;
        shared.dirty = false;
    }
    const std::string& filePath = shared.filePath;
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    // Keys come unique and sorted from the map: appended as they are, without
    // the search for an existing key that each insertion by key would make.
    auto append = [](Json& section, const std::string& key, Json value) {
        auto& members = section.get_ref<Json::object_t&>();
        members.Container::emplace_back(key, std::move(value));
    };
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) append(ints, key, *i);
        else if (const float* f = std::get_if<float>(&value)) append(floats, key, FloatToJson(*f));
        else append(strings, key, std::get<std::string>(value));
    }
    Json document = Json::object();
    document["ints"] = std::move(ints);
    document["floats"] = std::move(floats);
    document["strings"] = std::move(strings);
    // Texts that are not valid UTF-8 must not abort the write.
    std::string text = document.dump(1, '\t', false, Json::error_handler_t::replace);

    Status status;
    if (auto folder = std::filesystem::path(filePath).parent_path(); !folder.empty())
        status = FileSystem::CreateDirectory(folder.string());
    if (status) status = FileSystem::ReplaceAtomically(filePath, text);
    if (!status) {
        Log::Error("Preferences not saved: " + status.message);
        std::lock_guard lock(shared.mutex);
        shared.dirty = true;
        return false;
    }
    return true;
}

PreferenceStore& PlayerPrefs::Store() {
    // Never destroyed, so it outlives every static that might still use it; the
    // exit hook writes what is left.
    static PreferenceStore* store = [] {
        auto* made = new PreferenceStore(
            (std::filesystem::path(Application::persistentDataPath()) / FileName).string());
        std::atexit([] { PlayerPrefs::Save(); });
        return made;
    }();
    return *store;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }
void PlayerPrefs::SaveInBackground() { Store().SaveInBackground(); }

} // namespace engine
