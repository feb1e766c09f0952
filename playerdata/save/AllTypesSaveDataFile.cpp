// AllTypesSaveDataFile: its per-kind containers and their JSON file form.
#include "playerdata/save/AllTypesSaveDataFile.h"

#include "engine/Log.h"

namespace vurn {
AllTypesSaveDataFile::AllTypesSaveDataFile(std::string path, bool create) : BaseSaveDataFile(std::move(path)) {
    Open(create);
}

AllTypesSaveDataFile::~AllTypesSaveDataFile() {
    playerValuesContainer.SetFileAfterDeserialized(nullptr);
    deviceValuesContainer.SetFileAfterDeserialized(nullptr);
    stringValuesContainer.SetFileAfterDeserialized(nullptr);
    largeStringValuesContainer.SetFileAfterDeserialized(nullptr);
    engineObjectValuesContainer.SetFileAfterDeserialized(nullptr);
}

engine::Json AllTypesSaveDataFile::ToFileJson() {
    for (const auto& record : engineObjectValuesContainer.Records()) record->OnBeforeSerialize();
    engine::Json out = engine::Json::object();
    out["playerValuesContainer"] = playerValuesContainer.ToJson();
    out["deviceValuesContainer"] = deviceValuesContainer.ToJson();
    out["stringValuesContainer"] = stringValuesContainer.ToJson();
    out["largeStringValuesContainer"] = largeStringValuesContainer.ToJson();
    out["engineObjectValuesContainer"] = engineObjectValuesContainer.ToJson();
    return out;
}

namespace {

// The records' stored fields, copied: they serialise without their file.
template <class T>
std::vector<T> CopiesOf(const std::vector<std::shared_ptr<T>>& records) {
    std::vector<T> copies;
    copies.reserve(records.size());
    for (const auto& record : records) copies.push_back(*record);
    return copies;
}

// The same layout as the containers' own ToJson.
template <class T>
engine::Json ContainerJson(const std::vector<T>& records) {
    engine::Json list = engine::Json::array();
    for (const auto& record : records) list.push_back(record.ToJson());
    engine::Json out = engine::Json::object();
    out["values"] = std::move(list);
    return out;
}

} // namespace

std::function<engine::Json()> AllTypesSaveDataFile::SnapshotFileJson() {
    for (const auto& record : engineObjectValuesContainer.Records()) record->OnBeforeSerialize();
    struct Copies {
        std::vector<PlayerValueStoredInFile> players;
        std::vector<DeviceValueStoredInFile> devices;
        std::vector<PlayerStringValueStoredInFile> strings;
        std::vector<LargeStringOrJsonStoredInFile> large;
        engine::Json objects;
    };
    auto copies = std::make_shared<Copies>(Copies{CopiesOf(playerValuesContainer.Records()),
                                                  CopiesOf(deviceValuesContainer.Records()),
                                                  CopiesOf(stringValuesContainer.Records()),
                                                  CopiesOf(largeStringValuesContainer.Records()),
                                                  engineObjectValuesContainer.ToJson()});
    return [copies] {
        engine::Json out = engine::Json::object();
        out["playerValuesContainer"] = ContainerJson(copies->players);
        out["deviceValuesContainer"] = ContainerJson(copies->devices);
        out["stringValuesContainer"] = ContainerJson(copies->strings);
        out["largeStringValuesContainer"] = ContainerJson(copies->large);
        out["engineObjectValuesContainer"] = copies->objects;
        return out;
    };
}

engine::Status AllTypesSaveDataFile::FromFileJson(const engine::Json& json) {
    if (!json.is_object()) return engine::Status::Failure(engine::ErrorCode::BadData, "expected a JSON object");
    // Read into copies first: a file that fails anywhere changes nothing.
    PlayerValuesInFileContainer players = playerValuesContainer;
    DeviceValuesInFileContainer devices = deviceValuesContainer;
    StringValuesInFileContainer strings = stringValuesContainer;
    LargeStringValuesInFileContainer large = largeStringValuesContainer;
    EngineObjectValuesInFileContainer objects = engineObjectValuesContainer;
    engine::Status status;
    auto read = [&](const char* name, auto& container) {
        auto it = json.find(name);
        if (it == json.end()) return true;
        status = container.FromJson(*it);
        if (status) return true;
        const std::string& error = status.message;
        status.message = std::string("'") + name + "." + (error.size() > 1 && error[0] == '\'' ? error.substr(1) : error);
        return false;
    };
    if (!read("playerValuesContainer", players) || !read("deviceValuesContainer", devices) ||
        !read("stringValuesContainer", strings) || !read("largeStringValuesContainer", large) ||
        !read("engineObjectValuesContainer", objects))
        return status;
    // Records handed out before stay alive but no longer belong to the file.
    playerValuesContainer.SetFileAfterDeserialized(nullptr);
    deviceValuesContainer.SetFileAfterDeserialized(nullptr);
    stringValuesContainer.SetFileAfterDeserialized(nullptr);
    largeStringValuesContainer.SetFileAfterDeserialized(nullptr);
    engineObjectValuesContainer.SetFileAfterDeserialized(nullptr);
    playerValuesContainer = std::move(players);
    deviceValuesContainer = std::move(devices);
    stringValuesContainer = std::move(strings);
    largeStringValuesContainer = std::move(large);
    engineObjectValuesContainer = std::move(objects);
    return {};
}

void AllTypesSaveDataFile::SetFileAfterDeserialized() {
    playerValuesContainer.SetFileAfterDeserialized(this);
    deviceValuesContainer.SetFileAfterDeserialized(this);
    stringValuesContainer.SetFileAfterDeserialized(this);
    // Large texts first: engine-object records bind to them.
    largeStringValuesContainer.SetFileAfterDeserialized(this);
    engineObjectValuesContainer.SetFileAfterDeserialized(this);
}

void AllTypesSaveDataFile::ResetContainers() {
    playerValuesContainer.ResetData();
    deviceValuesContainer.ResetData();
    stringValuesContainer.ResetData();
    largeStringValuesContainer.ResetData();
    engineObjectValuesContainer.ResetData();
}

bool AllTypesSaveDataFile::HasEngineObjectValueForKey(const std::string& key) {
    return engineObjectValuesContainer.HasKey(key);
}
void AllTypesSaveDataFile::RemoveEngineObject(const std::string& key) {
    Removed(engineObjectValuesContainer.RemoveValue(key));
}
void AllTypesSaveDataFile::ChangeEngineObjectKey(const std::string& existingKey, const std::string& newKey) {
    engineObjectValuesContainer.ChangeValueKey(existingKey, newKey);
}

SaveableEngineObjectPtr AllTypesSaveDataFile::GetEngineObject(const std::string& key, std::type_index type) {
    if (key.empty()) return nullptr;
    if (auto found = engineObjectValuesContainer.GetValue(key)) return found;
    const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
    if (!info || !SaveDataFileCommon::SaveableEngineObjectTypes().Allows(info)) {
        engine::Log::Error("Cannot keep saved object '" + key + "' in " + FilePath() +
                           ": its type is not a saveable type");
        return nullptr;
    }
    return engineObjectValuesContainer.GetValue(key, this, info);
}

std::vector<SaveableEngineObjectPtr> AllTypesSaveDataFile::AllEngineObjects() {
    return engineObjectValuesContainer.AllValues();
}

void AllTypesSaveDataFile::ChangeStringValueKey(const std::string& existingKey, const std::string& newKey) {
    stringValuesContainer.ChangeValueKey(existingKey, newKey);
    largeStringValuesContainer.ChangeValueKey(existingKey, newKey);
}

} // namespace vurn
