#include "engine/prefs/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/Log.h"
#include "engine/application/Application.h"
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

bool FloatFromJson(const FileJson& json, float& out) {
    if (json.is_number()) {
        out = json.get<float>();
        return true;
    }
    return json.is_string() && ReadNonFiniteJson(json.get_ref<const std::string&>(), out);
}

bool IntFromJson(const FileJson& json, int& out) {
    if (!json.is_number_integer()) return false;
    auto wide = json.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
}

} // namespace

struct PreferenceStore::Shared {
    std::string filePath;
    std::mutex mutex;
    std::map<std::string, Value> values;
    bool dirty = false;
    // One write of the file at a time: a synchronous save and a queued one.
    std::mutex writeMutex;
};

PreferenceStore::PreferenceStore(std::string path)
    : filePath(std::move(path)), shared(std::make_shared<Shared>()), mutex(shared->mutex), values(shared->values),
      dirty(shared->dirty) {
    shared->filePath = filePath;
    Load();
}

PreferenceStore::~PreferenceStore() { WriteIfDirty(*shared); }

void PreferenceStore::Load() {
    std::error_code fsError;
    if (!std::filesystem::exists(filePath, fsError)) return;

    auto read = FileSystem::ReadAllText(filePath);
    if (!read) {
        Log::Warning("Preferences not loaded: " + read.status.message);
        return;
    }
    FileJson document = FileJson::parse(read.value, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("Preferences file " + filePath + " is corrupt (not a JSON object); starting with no preferences");
        return;
    }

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
        if (!IntFromJson(value, read)) return false;
        values[key] = read;
        return true;
    });
    section("floats", [&](const std::string& key, const FileJson& value) {
        float read = 0;
        if (!FloatFromJson(value, read)) return false;
        values[key] = read;
        return true;
    });
    section("strings", [&](const std::string& key, const FileJson& value) {
        if (!value.is_string()) return false;
        values[key] = value.get<std::string>();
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
    {
        std::lock_guard lock(mutex);
        if (!dirty) return;
    }
    BackgroundWriter::Queue(filePath, [held = shared] { WriteIfDirty(*held); });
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
