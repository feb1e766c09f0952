#pragma once
// Lists of keyed records in creation order, one per value kind of a save file.
// Lookups go through an index by exact key to the first record of that key, so
// a file of many values costs no more per lookup than a file of few.

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Status.h"
#include "engine/content/JsonTraits.h"
#include "playerdata/save/SaveDataRecords.h"

namespace vurn {

template <class T, class U>
class DataValueBaseContainerHelper : public ISerializableDataValueContainer<T, U> {
public:
    std::vector<std::shared_ptr<U>> AllValues() const override {
        return std::vector<std::shared_ptr<U>>(values.begin(), values.end());
    }
    // The first record of the key, or null.
    std::shared_ptr<U> GetValue(const std::string& key) const override { return Find(key); }
    bool HasKey(const std::string& key) const override { return Find(key) != nullptr; }

    // True when a record was removed.
    bool RemoveValue(const std::string& key) {
        std::shared_ptr<T> removed = Find(key);
        if (!removed) return false;
        values.erase(std::find(values.begin(), values.end(), removed));
        // A later record of the same key (a file may hold two) becomes the first.
        index.erase(key);
        for (const auto& value : values)
            if (value->Key() == key) {
                index.emplace(key, value);
                break;
            }
        removed->OnRemovedValue();
        return true;
    }

    void ChangeValueKey(const std::string& existingKey, const std::string& newKey) {
        if constexpr (std::is_base_of_v<IKeyChangeableDataValue, T>) {
            // Collected first: a key change may add or drop records of the file.
            std::vector<std::shared_ptr<T>> matching;
            for (const auto& value : values)
                if (value->Key() == existingKey) matching.push_back(value);
            for (const auto& value : matching) value->OnKeyChanged(newKey);
            if (!matching.empty()) Reindex();
        }
    }

    virtual void ResetData() {
        for (const auto& value : std::vector<std::shared_ptr<T>>(values)) value->ResetData();
        Reindex();
    }

    const std::vector<std::shared_ptr<T>>& Records() const { return values; }

    engine::Json ToJson() const {
        engine::Json list = engine::Json::array();
        for (const auto& value : values) list.push_back(value->ToJson());
        engine::Json out = engine::Json::object();
        out["values"] = std::move(list);
        return out;
    }
    // All or nothing: a failure leaves the records as they were.
    engine::Status FromJson(const engine::Json& in) {
        if (!in.is_object()) return engine::Status::Failure(engine::ErrorCode::BadData, "expected an object");
        auto list = in.find("values");
        if (list == in.end()) return {};
        if (!list->is_array()) return engine::Status::Failure(engine::ErrorCode::BadData, "'values': expected an array");
        std::vector<std::shared_ptr<T>> read;
        read.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto record = std::make_shared<T>();
            if (engine::Status status = record->FromJson((*list)[i]); !status) {
                const std::string at = "'values[" + std::to_string(i) + "]";
                const std::string& error = status.message;
                status.message = !error.empty() && error[0] == '\'' ? at + "." + error.substr(1) : at + "': " + error;
                return status;
            }
            read.push_back(std::move(record));
        }
        values = std::move(read);
        Reindex();
        return {};
    }

protected:
    std::shared_ptr<T> Find(const std::string& key) const {
        auto found = index.find(key);
        return found == index.end() ? nullptr : found->second;
    }
    void Add(std::shared_ptr<T> value) {
        index.emplace(value->Key(), value);
        values.push_back(std::move(value));
    }
    void Reindex() {
        index.clear();
        for (const auto& value : values) index.emplace(value->Key(), value);
    }

    std::vector<std::shared_ptr<T>> values;

private:
    // The first record of each key.
    std::unordered_map<std::string, std::shared_ptr<T>> index;
};

template <class T, class U>
class DataValueBaseInFileContainerHelper : public DataValueBaseContainerHelper<T, U> {
public:
    void SetFileAfterDeserialized(ISaveDataFile* file) {
        for (const auto& value : this->values) value->SetFileAfterDeserialized(file);
    }

    void ResetData() override {
        std::vector<ISaveDataFile*> files;
        for (const auto& value : std::vector<std::shared_ptr<T>>(this->values)) {
            value->ResetData();
            ISaveDataFile* file = value->File();
            if (file && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
        }
        for (ISaveDataFile* file : files) file->MarkDirty();
        this->Reindex();
    }
};

template <class T, class U>
class DataValueInFileContainerHelper : public DataValueBaseInFileContainerHelper<T, U> {
public:
    using DataValueBaseInFileContainerHelper<T, U>::GetValue;
    // Creates a missing record; null for an empty key. Creating marks nothing dirty.
    std::shared_ptr<U> GetValue(const std::string& key, ISaveDataFile* file) {
        if (key.empty()) return nullptr;
        if (auto found = this->Find(key)) return found;
        auto made = std::make_shared<T>(key, file);
        this->Add(made);
        return made;
    }
};

template <class T, class U>
class TypedDataValueInFileContainerHelper : public DataValueBaseInFileContainerHelper<T, U> {
public:
    using DataValueBaseInFileContainerHelper<T, U>::GetValue;
    // A record found by key is returned whatever type is asked.
    std::shared_ptr<U> GetValue(const std::string& key, ISaveDataFile* file, const engine::TypeInfo* type) {
        if (key.empty()) return nullptr;
        if (auto found = this->Find(key)) return found;
        auto made = std::make_shared<T>(key, file, type);
        this->Add(made);
        return made;
    }
};

class PlayerValuesInFileContainer final : public DataValueInFileContainerHelper<PlayerValueStoredInFile, IPlayerValue> {};
class DeviceValuesInFileContainer final : public DataValueInFileContainerHelper<DeviceValueStoredInFile, IDeviceValue> {};
class StringValuesInFileContainer final
    : public DataValueInFileContainerHelper<PlayerStringValueStoredInFile, IPlayerStringValue> {};
class LargeStringValuesInFileContainer final
    : public DataValueInFileContainerHelper<LargeStringOrJsonStoredInFile, ILargeStringOrJson> {};
class EngineObjectValuesInFileContainer final
    : public TypedDataValueInFileContainerHelper<SaveableEngineObjectStoredInFile, ISaveableEngineObject> {};

} // namespace vurn
