#pragma once
// What a save data file and its records answer. A file mirrors one object on
// disk; its records are the in-file side of the player values.

#include <string>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "playerdata/PlayerValues.h"
#include "playerdata/save/ISaveDataFile.h"

namespace vurn {

// A record that belongs to a file and marks it dirty on every change.
class IDataValueStoredInFile {
public:
    virtual ~IDataValueStoredInFile() = default;
    // Null detaches the record: its changes then mark nothing.
    virtual void SetFileAfterDeserialized(ISaveDataFile* file) = 0;
    virtual ISaveDataFile* File() const = 0;
};

template <class T, class U>
class ISerializableDataValueContainer {
public:
    virtual ~ISerializableDataValueContainer() = default;
    virtual std::vector<std::shared_ptr<U>> AllValues() const = 0;
    virtual std::shared_ptr<U> GetValue(const std::string& key) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
};

class ISaveDataFileWithPlayerValues : public virtual ISaveDataFile, public virtual IPlayerValuesProvider {};
class ISaveDataFileWithDeviceValues : public virtual ISaveDataFile, public virtual IDeviceValuesProvider {};
class ISaveDataFileWithStringValues : public virtual ISaveDataFile, public virtual IStringValuesProvider {};
class ISaveDataFileWithJsonValues : public virtual ISaveDataFile, public virtual IJsonValuesProvider {};
class ISaveDataFileWithAssets : public virtual ISaveDataFile, public virtual IEngineObjectsProvider {};

// A file that names the types of its engine objects in words of its own (not
// the type registry's) and builds only its own few types.
class ISaveDataFileWithTypeNames {
public:
    virtual ~ISaveDataFileWithTypeNames() = default;
    // Empty for a type the file does not hold.
    virtual std::string StoredTypeName(const engine::TypeInfo& type) const = 0;
    // Null for a name that is not one of the file's types.
    virtual const engine::TypeInfo* TypeForStoredName(const std::string& name) const = 0;
};

class SaveDataFileCommon {
public:
    // The file whose engine object is being read, for the duration of that read;
    // asset references read it to bind themselves to their file.
    static ISaveDataFile* CurrentDeserialisingSaveDataFile;

    // The engine object types a save file may build from its text. A type named
    // in a file but not on this list is never built; its stored text is kept.
    static engine::TypeAllowList& SaveableEngineObjectTypes();
};

} // namespace vurn
