#pragma once
// The keyed records a save data file holds: ints and strings (with the cache
// generation they were loaded in), large texts, and engine objects whose JSON
// lives in a large-text record of the same file.

#include <memory>
#include <string>
#include <typeindex>

#include "engine/Object.h"
#include "engine/Status.h"
#include "engine/content/Fields.h"
#include "playerdata/save/SaveDataFileInterfaces.h"

namespace vurn {

// Reads a record's stored members from its JSON; a failure says which member
// has the wrong kind (members missing from the text keep their values).
namespace savedata {
engine::Status ReadString(const engine::Json& in, const char* name, std::string& value);
engine::Status ReadInt(const engine::Json& in, const char* name, int& value);
} // namespace savedata

class IntValueStoredInFile : public IntValueDefaults, public IDataValueStoredInFile {
public:
    IntValueStoredInFile() = default;
    IntValueStoredInFile(std::string key, ISaveDataFile* file);

    std::string Key() const override { return key; }
    int Value() const override;
    void Value(int value) override;
    void OnRemovedValue() override {}
    void SetFileAfterDeserialized(ISaveDataFile* newFile) override;
    ISaveDataFile* File() const override { return file; }

    engine::Json ToJson() const;
    engine::Status FromJson(const engine::Json& in);

protected:
    ISaveDataFile* file = nullptr;
    std::string key;
    mutable int val = 0;
    mutable int loadedGenerationId = 0;
};

class PlayerValueStoredInFile final : public IntValueStoredInFile, public IPlayerValue {
public:
    using IntValueStoredInFile::IntValueStoredInFile;
};

class DeviceValueStoredInFile final : public IntValueStoredInFile, public IDeviceValue {
public:
    using IntValueStoredInFile::IntValueStoredInFile;
};

class PlayerStringValueStoredInFile final : public PlayerStringValueDefaults, public IDataValueStoredInFile {
public:
    PlayerStringValueStoredInFile() = default;
    PlayerStringValueStoredInFile(std::string key, ISaveDataFile* file);

    std::string Key() const override { return key; }
    std::string Value() const override;
    void Value(const std::string& value) override;
    void OnRemovedValue() override {}
    void SetFileAfterDeserialized(ISaveDataFile* newFile) override;
    ISaveDataFile* File() const override { return file; }

    engine::Json ToJson() const;
    engine::Status FromJson(const engine::Json& in);

private:
    std::string key;
    mutable std::string val;
    mutable int loadedGenerationId = 0;
    ISaveDataFile* file = nullptr;
};

class LargeStringOrJsonStoredInFile final : public ILargeStringOrJson,
                                            public IKeyChangeableDataValue,
                                            public IDataValueStoredInFile {
public:
    LargeStringOrJsonStoredInFile() = default;
    LargeStringOrJsonStoredInFile(std::string key, ISaveDataFile* file);

    std::string Key() const override { return key; }
    std::string Value() const override { return val; }
    void Value(const std::string& value) override;
    void ResetData() override { Value(std::string()); }
    void OnRemovedValue() override {}
    // The new key reaches the disk with the next write.
    void OnKeyChanged(const std::string& newKey) override;
    void SetFileAfterDeserialized(ISaveDataFile* newFile) override;
    ISaveDataFile* File() const override { return file; }

    engine::Json ToJson() const;
    engine::Status FromJson(const engine::Json& in);

private:
    std::string key;
    std::string val;
    int loadedGenerationId = 0;
    ISaveDataFile* file = nullptr;
};

// An engine object kept as the text of the large-text record "SO_" + type + "_" + key.
// The record owns an object it built from its text; an object set from outside
// stays its owner's and is held weakly.
class SaveableEngineObjectStoredInFile final : public ISaveableEngineObject, public IDataValueStoredInFile {
public:
    SaveableEngineObjectStoredInFile() = default;
    // type null: the type could not be found (the stored text is then kept as is).
    SaveableEngineObjectStoredInFile(std::string key, ISaveDataFile* file, const engine::TypeInfo* type);

    static std::string JsonKeyFor(const std::string& fullType, const std::string& key);

    std::string Key() const override { return key; }
    engine::Object* Value() const override;
    void Value(engine::Object* value) override;
    void ResetData() override;
    void OnRemovedValue() override;
    void OnKeyChanged(const std::string& newKey) override;
    void MarkDirty() override;
    std::type_index ObjectType() const override;
    void SetFileAfterDeserialized(ISaveDataFile* newFile) override;
    ISaveDataFile* File() const override { return dynamic_cast<ISaveDataFile*>(jsonFile); }

    const std::string& JsonKey() const { return jsonKey; }
    const std::string& FullType() const { return fullType; }

    // Before the file is serialised: the object's current JSON into the payload.
    void OnBeforeSerialize();
    engine::Json ToJson() const;
    engine::Status FromJson(const engine::Json& in);

private:
    void LoadIfNeeded() const;
    std::string ObjectJson(engine::Object* object) const;

    std::string key;
    std::string jsonKey;
    std::string fullType;
    LargeStringOrJsonPtr payload;
    mutable engine::Handle<engine::Object> myObject;
    mutable std::unique_ptr<engine::Object> ownedObject;
    ISaveDataFileWithJsonValues* jsonFile = nullptr;
    const engine::TypeInfo* type = nullptr;
    mutable bool hasLoaded = false;
    // The payload could not be turned into an object: keep its text untouched.
    mutable bool keepPayload = false;
};

} // namespace vurn
