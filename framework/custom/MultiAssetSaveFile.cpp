// MultiAssetSaveFile: named engine objects and their texts in one JSON save file.
#include "framework/custom/MultiAssetSaveFile.h"

#include "engine/Log.h"
#include "engine/content/Json.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

// Records the path and the type table without calling Open, so a constructor that delegates here
// decides when the file is read or created. The table is the one place that says which types may
// get a record and what they are called in the file.
MultiAssetSaveFile::MultiAssetSaveFile(std::string path, std::vector<StoredType> types)
    : BaseSaveDataFile(std::move(path)), storedTypes(std::move(types)) {}

// The delegated constructor has finished by the time Open runs, so the type table and both
// containers exist when FromFileJson or ToFileJson needs them. Virtual calls made from here reach
// this class's versions, not those of a class derived from it.
MultiAssetSaveFile::MultiAssetSaveFile(std::string path, bool create, std::vector<StoredType> types)
    : MultiAssetSaveFile(std::move(path), std::move(types)) {
    Open(create);
}

MultiAssetSaveFile::~MultiAssetSaveFile() {
    // GetEngineObject and AllEngineObjects hand records out, so a caller may still hold one when
    // the file goes. Both containers are therefore told that there is no file while they still
    // exist.
    engineObjectValuesContainer.SetFileAfterDeserialized(nullptr);
    largeStringValuesContainer.SetFileAfterDeserialized(nullptr);
}

// Returns whatever work returns. The binding is static, shared by all files, so it has to be
// cleared on every way out.
template <class Work>
auto MultiAssetSaveFile::AsDeserialisingFile(Work&& work) {
    // Before the first shared owner exists there is no file to bind to.
    AssetReference<>::SetCurrentDeserialisingCustomFile(weak_from_this());
    struct Restore {
        // Runs after the result of work has been computed, and also when work throws.
        ~Restore() { AssetReference<>::SetCurrentDeserialisingCustomFile({}); }
    } restore;
    return work();
}

// Matches the exact type by address: a class derived from a listed type is not found. The empty
// result means "not stored here", which GetEngineObject uses as its test before creating a record.
std::string MultiAssetSaveFile::StoredTypeName(const engine::TypeInfo& type) const {
    for (const StoredType& stored : storedTypes)
        if (stored.type == &type) return stored.name;
    return {};
}

// The reverse of StoredTypeName. If a name is listed twice, the first entry wins.
const engine::TypeInfo* MultiAssetSaveFile::TypeForStoredName(const std::string& name) const {
    for (const StoredType& stored : storedTypes)
        if (stored.name == name) return stored.type;
    return nullptr;
}

// The caller must take both values before the operation that may change them. Listeners receive
// the old identity and can read the new one from the file: if the name went from "a" to "b", they
// are passed "a". One event is raised even when both name and hash changed.
void MultiAssetSaveFile::AnnounceIfIdentityChanged(const std::string& oldName, int oldHash) {
    if (oldName != FileNameNoExtension() || oldHash != FileHash()) OnIdentityChanged.Raise(*this, oldName, oldHash);
}

bool MultiAssetSaveFile::WriteToDiskIfDirty(bool force) {
    // Taken before the base class writes, because afterwards the old identity could no longer be
    // compared.
    const std::string oldName = FileNameNoExtension();
    const int oldHash = FileHash();
    const bool written = BaseSaveDataFile::WriteToDiskIfDirty(force);
    if (written) AnnounceIfIdentityChanged(oldName, oldHash);
    return written;
}

engine::Result<std::string> MultiAssetSaveFile::Rename(const std::string& newFileNameWithoutExtension) {
    const std::string oldName = FileNameNoExtension();
    const int oldHash = FileHash();
    engine::Result<std::string> renamed = BaseSaveDataFile::Rename(newFileNameWithoutExtension);
    // A failed rename raises no event; its error goes back to the caller unchanged.
    if (renamed) AnnounceIfIdentityChanged(oldName, oldHash);
    return renamed;
}

// The record is looked up by name, and its object is built inside AsDeserialisingFile so that
// references in its text bind to this file. A null type may still find a record but ends in null
// at the type test.
engine::Object* MultiAssetSaveFile::GetAsset(const engine::TypeInfo* type, std::string_view name) {
    SaveableEngineObjectPtr record = GetEngineObject(std::string(name), type);
    if (!record) return nullptr;
    engine::Object* object = AsDeserialisingFile([&] { return record->Value(); });
    if (!object) return nullptr;
    // The record was found by key alone, so its object may be of another type than the one asked
    // for. IsA lets a request for a base class be met by an object of a derived one.
    const engine::TypeInfo* actual = engine::TypeRegistry::OfObject(*object);
    if (!type || !actual || !actual->IsA(*type)) return nullptr;
    // Objects of this file know it, so their changes mark it dirty.
    if (auto* data = dynamic_cast<ICustomSaveData*>(object); data && !data->CustomFile() && !weak_from_this().expired())
        data->OnFirstLoaded(shared_from_this());
    return object;
}

void MultiAssetSaveFile::SetAsset(const std::string& name, engine::Object* object) {
    // A null object has no type, so it can reach an existing record but cannot create one. A new
    // name with an object of an unlisted type is likewise ignored, and the file is not marked
    // dirty.
    const engine::TypeInfo* type = object ? engine::TypeRegistry::OfObject(*object) : nullptr;
    SaveableEngineObjectPtr record = GetEngineObject(name, type);
    if (!record) return;
    AsDeserialisingFile([&] {
        record->Value(object);
        return 0;
    });
    MarkDirty();
}

bool MultiAssetSaveFile::HasEngineObjectValueForKey(const std::string& key) {
    return engineObjectValuesContainer.HasKey(key);
}

void MultiAssetSaveFile::RemoveEngineObject(const std::string& key) {
    // Removing an unknown key leaves the dirty state alone, so it causes no needless write.
    if (engineObjectValuesContainer.RemoveValue(key)) MarkDirty();
}

void MultiAssetSaveFile::ChangeEngineObjectKey(const std::string& existingKey, const std::string& newKey) {
    // Without this return, moving "a" to "a" would find both keys present, and the removal below
    // would delete the very object to be kept. That removal also requires the existing key, so a
    // move from a missing key does not cost the target its object.
    if (existingKey == newKey) return;
    // Nothing may remain under the new key: the moved object takes its place.
    if (engineObjectValuesContainer.HasKey(newKey) && engineObjectValuesContainer.HasKey(existingKey))
        RemoveEngineObject(newKey);
    AsDeserialisingFile([&] {
        engineObjectValuesContainer.ChangeValueKey(existingKey, newKey);
        return 0;
    });
}

// When the registry has no entry for the type, the call can still return an existing record but
// creates none.
SaveableEngineObjectPtr MultiAssetSaveFile::GetEngineObject(const std::string& key, std::type_index type) {
    return GetEngineObject(key, engine::TypeRegistry::Find(type));
}

// An existing record is returned whatever type was passed; the type matters just for creating one.
// Callers that depend on the type must check the object, as GetAsset does.
SaveableEngineObjectPtr MultiAssetSaveFile::GetEngineObject(const std::string& key, const engine::TypeInfo* type) {
    if (key.empty()) return nullptr;
    if (auto found = engineObjectValuesContainer.GetValue(key)) return found;
    if (!type || StoredTypeName(*type).empty()) return nullptr;
    return engineObjectValuesContainer.GetValue(key, this, type);
}

std::vector<SaveableEngineObjectPtr> MultiAssetSaveFile::AllEngineObjects() {
    return engineObjectValuesContainer.AllValues();
}

engine::Json MultiAssetSaveFile::ToFileJson() {
    // The objects' texts live in the large-text container, so the records get their
    // OnBeforeSerialize call before either container is turned into JSON. Done later, a changed
    // object could be written with its old text.
    AsDeserialisingFile([&] {
        for (const auto& record : engineObjectValuesContainer.Records()) record->OnBeforeSerialize();
        return 0;
    });
    engine::Json out = engine::Json::object();
    // The two member names must match those FromFileJson looks up, since a member it does not find
    // is accepted silently.
    out["engineObjectValuesContainer"] = engineObjectValuesContainer.ToJson();
    out["largeStringValuesContainer"] = largeStringValuesContainer.ToJson();
    return out;
}

std::string MultiAssetSaveFile::SerializedText() { return engine::DumpJson(ToFileJson()); }

engine::Status MultiAssetSaveFile::FromFileJson(const engine::Json& json) {
    if (!json.is_object()) return engine::Status::Failure(engine::ErrorCode::BadData, "expected a JSON object");
    // Read into copies first: a file that fails anywhere changes nothing, and
    // a member it lacks keeps what it held.
    EngineObjectValuesInFileContainer objects = engineObjectValuesContainer;
    LargeStringValuesInFileContainer texts = largeStringValuesContainer;
    engine::Status status;
    auto read = [&](const char* name, auto& container) {
        auto it = json.find(name);
        if (it == json.end()) return true;
        status = container.FromJson(*it);
        // Names the container at fault, as in "'largeStringValuesContainer': ...", because both
        // share one status.
        if (!status) status.message = std::string("'") + name + "': " + status.message;
        return status.Ok();
    };
    if (!read("engineObjectValuesContainer", objects) || !read("largeStringValuesContainer", texts)) return status;
    // The records about to be replaced are detached first, as callers may still hold them. Binding
    // the new ones to this file is left to SetFileAfterDeserialized.
    engineObjectValuesContainer.SetFileAfterDeserialized(nullptr);
    largeStringValuesContainer.SetFileAfterDeserialized(nullptr);
    engineObjectValuesContainer = std::move(objects);
    largeStringValuesContainer = std::move(texts);
    return {};
}

void MultiAssetSaveFile::SetFileAfterDeserialized() {
    // Texts first: the object records find theirs by key.
    largeStringValuesContainer.SetFileAfterDeserialized(this);
    engineObjectValuesContainer.SetFileAfterDeserialized(this);
}

// The type table and keptObjects are untouched, so pointers returned by the SetAsset that takes
// ownership stay valid after a reset.
void MultiAssetSaveFile::ResetContainers() {
    engineObjectValuesContainer.ResetData();
    largeStringValuesContainer.ResetData();
}

} // namespace vurn
