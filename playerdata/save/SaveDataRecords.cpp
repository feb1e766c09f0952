// The save file's keyed records: reading, storing and writing ints, strings and values.
#include "playerdata/save/SaveDataRecords.h"

#include <limits>

#include "engine/Log.h"
#include "engine/content/Json.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

// Turns the records of a save file into JSON and back, and marks the file dirty when a value
// changes. Int and string records share the helpers below: a read checks the cache generation, a
// write stamps it. An engine-object record stores only names; its object's text sits in a
// large-text record of the same file, is parsed on the first Value() and is refreshed by
// OnBeforeSerialize(), which has to run before the file is written. A record filled by FromJson()
// needs SetFileAfterDeserialized() next, to bind it to its file.
ISaveDataFile* SaveDataFileCommon::CurrentDeserialisingSaveDataFile = nullptr;

// The list is built on the first call, so code that adds types during static initialisation finds
// it ready whatever the order of the source files.
engine::TypeAllowList& SaveDataFileCommon::SaveableEngineObjectTypes() {
    static engine::TypeAllowList types;
    return types;
}

namespace savedata {

engine::Status ReadString(const engine::Json& in, const char* name, std::string& value) {
    auto it = in.find(name);
    if (it == in.end()) return {};
    // An explicit null empties the string, while a missing member leaves it alone.
    if (it->is_null()) {
        value.clear();
        return {};
    }
    if (!it->is_string())
        return engine::Status::Failure(engine::ErrorCode::BadData, std::string("'") + name + "': expected a string");
    value = it->get<std::string>();
    return {};
}

// Unlike ReadString, null is an error here, and so is a fraction such as 1.5: neither branch below
// accepts it, so fits stays false.
engine::Status ReadInt(const engine::Json& in, const char* name, int& value) {
    auto it = in.find(name);
    if (it == in.end()) return {};
    bool fits = false;
    // Unsigned is tested first because an unsigned number also counts as an integer. Read as
    // signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (it->is_number_unsigned()) {
        fits = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    } else if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    if (!fits)
        return engine::Status::Failure(engine::ErrorCode::BadData,
                                       std::string("'") + name + "': expected a 32-bit integer");
    value = static_cast<int>(it->get<std::int64_t>());
    return {};
}

} // namespace savedata

namespace {

// Without the object check, a stored array or number would read as a record whose members are all
// missing, and so succeed.
engine::Status ReadRecordKey(const engine::Json& in, std::string& key) {
    if (!in.is_object()) return engine::Status::Failure(engine::ErrorCode::BadData, "expected a record object");
    return savedata::ReadString(in, "key", key);
}

void MarkFileDirty(ISaveDataFile* file) {
    if (file) file->MarkDirty();
}

// The two overloads let ReadValueRecord pick the reader by the type of the value.
engine::Status ReadVal(const engine::Json& in, int& value) { return savedata::ReadInt(in, "val", value); }

engine::Status ReadVal(const engine::Json& in, std::string& value) { return savedata::ReadString(in, "val", value); }

// The stored form of the int, string and large-text records.
template <class T>
engine::Json ValueRecordJson(const std::string& key, const T& val, int loadedGenerationId) {
    engine::Json out = engine::Json::object();
    out["key"] = key;
    out["val"] = val;
    out["loadedGenerationId"] = loadedGenerationId;
    return out;
}

// Value and generation change only when the whole record reads.
template <class T>
engine::Status ReadValueRecord(const engine::Json& in, std::string& key, T& val, int& loadedGenerationId) {
    // The copies start from the current values, so a member missing from the text keeps what the
    // record had.
    T v = val;
    int generation = loadedGenerationId;
    // The key goes straight into the record, so it may already be new when a later member fails.
    if (engine::Status read = ReadRecordKey(in, key); !read) return read;
    if (engine::Status read = ReadVal(in, v); !read) return read;
    if (engine::Status read = savedata::ReadInt(in, "loadedGenerationId", generation); !read) return read;
    val = std::move(v);
    loadedGenerationId = generation;
    return {};
}

// A value loaded in an older cache generation reads as its default again.
template <class T, class Default>
const T& CurrentValue(T& val, int& loadedGenerationId, ISaveDataFile* file, Default defaultValue) {
    const int current = PlayerServiceManager::CurrentGenerationId();
    // With 70 loaded in generation 3 and generation 4 current, the read returns the default,
    // stamps 4 and marks the file dirty. The next read finds 4 and returns the value as it is.
    if (loadedGenerationId != current) {
        loadedGenerationId = current;
        val = defaultValue();
        MarkFileDirty(file);
    }
    return val;
}

template <class T>
void StoreValue(T& val, const T& value, int& loadedGenerationId, ISaveDataFile* file) {
    val = value;
    // Without this stamp the next read would take the new value for an old one and replace it with
    // the default.
    loadedGenerationId = PlayerServiceManager::CurrentGenerationId();
    MarkFileDirty(file);
}

} // namespace

// ---- ints ----

IntValueStoredInFile::IntValueStoredInFile(std::string key, ISaveDataFile* file)
    : file(file), key(std::move(key)), val(DefaultFor(this->key)) {}

int IntValueStoredInFile::Value() const {
    return CurrentValue(val, loadedGenerationId, file, [this] { return DefaultFor(key); });
}

void IntValueStoredInFile::Value(int value) {
    // The comparison goes through Value(), not val. Take a stale 70 with default 100, now set to
    // 70: Value() gives 100, so 70 is stored with the current generation. Compared with val it
    // would seem unchanged, and the next read would return 100.
    if (Value() != value) StoreValue(val, value, loadedGenerationId, file);
}

// Has to follow FromJson(), which restores the stored generation. If that stayed and differed from
// the current one, the first Value() would drop what was just read.
void IntValueStoredInFile::SetFileAfterDeserialized(ISaveDataFile* newFile) {
    file = newFile;
    // What was read is this run's value, whatever generation wrote it.
    if (newFile) loadedGenerationId = PlayerServiceManager::CurrentGenerationId();
}

engine::Json IntValueStoredInFile::ToJson() const { return ValueRecordJson(key, val, loadedGenerationId); }

engine::Status IntValueStoredInFile::FromJson(const engine::Json& in) {
    return ReadValueRecord(in, key, val, loadedGenerationId);
}

// ---- strings ----

PlayerStringValueStoredInFile::PlayerStringValueStoredInFile(std::string key, ISaveDataFile* file)
    : key(std::move(key)), val(DefaultFor(this->key)), file(file) {}

std::string PlayerStringValueStoredInFile::Value() const {
    return CurrentValue(val, loadedGenerationId, file, [this] { return DefaultFor(key); });
}

void PlayerStringValueStoredInFile::Value(const std::string& value) {
    // Compares through Value() for the same reason as the int record: a stale text equal to the
    // new one must still be stamped.
    if (Value() != value) StoreValue(val, value, loadedGenerationId, file);
}

void PlayerStringValueStoredInFile::SetFileAfterDeserialized(ISaveDataFile* newFile) {
    file = newFile;
    if (newFile) loadedGenerationId = PlayerServiceManager::CurrentGenerationId();
}

engine::Json PlayerStringValueStoredInFile::ToJson() const { return ValueRecordJson(key, val, loadedGenerationId); }

engine::Status PlayerStringValueStoredInFile::FromJson(const engine::Json& in) {
    return ReadValueRecord(in, key, val, loadedGenerationId);
}

// ---- large texts ----

LargeStringOrJsonStoredInFile::LargeStringOrJsonStoredInFile(std::string key, ISaveDataFile* file)
    : key(std::move(key)), file(file) {}

void LargeStringOrJsonStoredInFile::Value(const std::string& value) {
    // Compares val directly because large texts do not expire with the generation. Skipping equal
    // text means that writing back an unchanged object does not mark the file dirty.
    if (val != value) StoreValue(val, value, loadedGenerationId, file);
}

void LargeStringOrJsonStoredInFile::SetFileAfterDeserialized(ISaveDataFile* newFile) { file = newFile; }

// Changes only the record's own key; a map that files the record by key has to be updated by its
// owner.
void LargeStringOrJsonStoredInFile::OnKeyChanged(const std::string& newKey) {
    if (key == newKey) return;
    key = newKey;
    MarkFileDirty(file);
}

engine::Json LargeStringOrJsonStoredInFile::ToJson() const { return ValueRecordJson(key, val, loadedGenerationId); }

engine::Status LargeStringOrJsonStoredInFile::FromJson(const engine::Json& in) {
    return ReadValueRecord(in, key, val, loadedGenerationId);
}

// ---- engine objects ----

namespace {

const ISaveDataFileWithTypeNames* TypeNamesOf(ISaveDataFile* file) {
    return dynamic_cast<const ISaveDataFileWithTypeNames*>(file);
}

// A file with type names of its own takes precedence over the registry's full name. A null type
// gives an empty name.
std::string StoredTypeNameIn(ISaveDataFile* file, const engine::TypeInfo* type) {
    if (!type) return {};
    if (const auto* names = TypeNamesOf(file)) return names->StoredTypeName(*type);
    return type->FullName();
}

} // namespace

SaveableEngineObjectStoredInFile::SaveableEngineObjectStoredInFile(std::string key, ISaveDataFile* file,
                                                                   const engine::TypeInfo* type)
    : key(std::move(key)),
      fullType(StoredTypeNameIn(file, type)),
      jsonFile(dynamic_cast<ISaveDataFileWithJsonValues*>(file)),
      type(type) {
    // Worked out in the body because jsonKey is declared before fullType and members are
    // initialised in declaration order. The parameter key has been moved from by now, hence
    // this->key.
    jsonKey = JsonKeyFor(fullType, this->key);
    if (jsonFile) payload = jsonFile->GetLargeStringOrJson(jsonKey);
}

std::string SaveableEngineObjectStoredInFile::JsonKeyFor(const std::string& fullType, const std::string& key) {
    // Type "vurn::Deck" with key "slot1" gives "SO_vurn::Deck_slot1". A record read from disk uses
    // its stored jsonKey instead, until its key changes.
    return "SO_" + fullType + "_" + key;
}

std::string SaveableEngineObjectStoredInFile::ObjectJson(engine::Object* object) const {
    if (!object) return {};
    const engine::TypeInfo* objectType = engine::TypeRegistry::OfObject(*object);
    if (!objectType) return {};
    engine::JsonWriteContext context;
    // The cast to const void* gives the address of the complete object, which is what objectType,
    // its run-time type, describes.
    return engine::DumpJson(engine::ToJsonValue(*objectType, dynamic_cast<const void*>(object), context));
}

void SaveableEngineObjectStoredInFile::LoadIfNeeded() const {
    if (hasLoaded) return;
    // Set before the read, so a nested Value() on this record returns at once and a failed read is
    // not tried again.
    hasLoaded = true;
    keepPayload = false;
    const std::string text = payload ? payload->Value() : std::string();
    if (text.empty()) {
        myObject.Reset();
        ownedObject.reset();
        return;
    }
    const auto& allowed = SaveDataFileCommon::SaveableEngineObjectTypes();
    // Reads can nest, so the outer file is put back afterwards. Nothing between here and the
    // restore may return early.
    ISaveDataFile* const remembered = SaveDataFileCommon::CurrentDeserialisingSaveDataFile;
    SaveDataFileCommon::CurrentDeserialisingSaveDataFile = File();
    std::string error;
    // A file with type names of its own builds only its own types, which it resolved.
    const bool buildable = type && (TypeNamesOf(File()) || allowed.Allows(type));
    // Text of a type that may not be built is not even parsed. Past the first branch type is known
    // to be non-null.
    auto json = buildable ? engine::ParseJson(text) : engine::Result<engine::Json>{};
    if (!buildable) {
        error = "type '" + fullType + "' may not be built from a save file";
    } else if (!json) {
        error = json.status.message;
    } else if (engine::Object* existing = myObject.Get();
               existing && engine::TypeRegistry::OfObject(*existing) == type) {
        // An object of the right type that is still alive is refilled in place, so pointers to it
        // stay valid.
        engine::JsonReadContext context;
        if (!engine::FromJsonOverwrite(*type, dynamic_cast<void*>(existing), json.value, context))
            error = context.FullError();
    } else {
        // Builds a whole object or nothing.
        engine::TypeAllowList buildable = allowed;
        // Added to a local copy, so the file's own type does not become buildable for other files.
        buildable.Allow(type);
        auto built = engine::CreateFromJson<engine::Object>(type->FullName(), json.value, buildable);
        if (built) {
            ownedObject = std::move(built.value);
            myObject = ownedObject.get();
        } else {
            error = built.status.message;
        }
    }
    SaveDataFileCommon::CurrentDeserialisingSaveDataFile = remembered;
    if (!error.empty()) {
        // The text stays as stored, so nothing is lost by a later write.
        keepPayload = true;
        engine::Log::Warning("Saved object '" + key + "' could not be read: " + error);
    }
}

engine::Object* SaveableEngineObjectStoredInFile::Value() const {
    LoadIfNeeded();
    return myObject.Get();
}

void SaveableEngineObjectStoredInFile::Value(engine::Object* value) {
    // Setting the object the record already owns keeps it owned; any other value, null included,
    // frees the built one.
    if (ownedObject && ownedObject.get() != value) ownedObject.reset();
    myObject = value;
    // Marked as loaded so that a later read does not replace the new object with one built from
    // text.
    hasLoaded = true;
    keepPayload = false;
    if (payload) payload->Value(ObjectJson(value));
    MarkDirty();
}

void SaveableEngineObjectStoredInFile::ResetData() {
    Value(nullptr);
    MarkDirty();
}

void SaveableEngineObjectStoredInFile::OnRemovedValue() {
    // The text is a record of its own and would otherwise stay in the file with nothing using it.
    if (jsonFile) jsonFile->RemoveJsonValue(jsonKey);
}

void SaveableEngineObjectStoredInFile::OnKeyChanged(const std::string& newKey) {
    // The stored text moves with the key, so a later record of the old key
    // starts with no object.
    LoadIfNeeded();
    // The text is copied before its record is removed, then written under the new jsonKey,
    // replacing whatever that key held.
    const std::string text = payload ? payload->Value() : std::string();
    if (jsonFile) jsonFile->RemoveJsonValue(jsonKey);
    key = newKey;
    jsonKey = JsonKeyFor(fullType, key);
    payload = jsonFile ? jsonFile->GetLargeStringOrJson(jsonKey) : nullptr;
    if (payload) payload->Value(text);
    MarkDirty();
}

void SaveableEngineObjectStoredInFile::MarkDirty() {
    if (auto* file = File()) file->MarkDirty();
}

std::type_index SaveableEngineObjectStoredInFile::ObjectType() const {
    return type ? type->CppType() : std::type_index(typeid(void));
}

void SaveableEngineObjectStoredInFile::SetFileAfterDeserialized(ISaveDataFile* newFile) {
    jsonFile = dynamic_cast<ISaveDataFileWithJsonValues*>(newFile);
    // Stays null when the name is not resolved below; LoadIfNeeded() then builds nothing and keeps
    // the text.
    type = nullptr;
    if (const auto* names = TypeNamesOf(newFile)) {
        type = names->TypeForStoredName(fullType);
    } else if (const engine::TypeInfo* found = engine::TypeRegistry::Find(fullType);
               found && found->FullName() == fullType) {
        type = found;
    }
    payload = jsonFile ? jsonFile->GetLargeStringOrJson(jsonKey) : nullptr;
    // The next Value() reads the text of the new file.
    hasLoaded = false;
}

void SaveableEngineObjectStoredInFile::OnBeforeSerialize() {
    // Loading first settles keepPayload. Without it, a record nobody had read would overwrite its
    // stored text with an empty one.
    LoadIfNeeded();
    if (keepPayload || !payload) return;
    engine::Object* object = myObject.Get();
    // An object of an unregistered type would be written as empty text, so the stored text is left
    // alone.
    if (object && !engine::TypeRegistry::OfObject(*object)) return;
    // Also picks up changes made to the object's fields without going through the setter.
    payload->Value(ObjectJson(object));
}

engine::Json SaveableEngineObjectStoredInFile::ToJson() const {
    engine::Json out = engine::Json::object();
    out["key"] = key;
    out["jsonKey"] = jsonKey;
    out["fullType"] = fullType;
    return out;
}

// Reads names only. The type and the text are looked up later, in SetFileAfterDeserialized().
engine::Status SaveableEngineObjectStoredInFile::FromJson(const engine::Json& in) {
    if (engine::Status read = ReadRecordKey(in, key); !read) return read;
    if (engine::Status read = savedata::ReadString(in, "jsonKey", jsonKey); !read) return read;
    return savedata::ReadString(in, "fullType", fullType);
}

} // namespace vurn
