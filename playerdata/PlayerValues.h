#pragma once
// The kinds of keyed values the game remembers about the player and the device,
// and the interfaces of the storages that serve them. Values are shared: the
// registry, the storages and the data stores all hold the same objects.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "playerdata/DateTime.h"

namespace vurn {

class IDataValue {
public:
    virtual ~IDataValue() = default;
    virtual std::string Key() const = 0;
    virtual void ResetData() = 0;
    // The value's owner has dropped it.
    virtual void OnRemovedValue() = 0;
};

// Served by the small-data services.
class ISmallDataValue : public virtual IDataValue {};
// A small value that belongs to the user; only these raise the change event.
class ISmallPlayerValue : public virtual ISmallDataValue {};

class IKeyChangeableDataValue : public virtual IDataValue {
public:
    virtual void OnKeyChanged(const std::string& newKey) = 0;
};

class ITypedDataValue : public virtual IDataValue {};

class IIntValue : public virtual ISmallDataValue {
public:
    virtual int Value() const = 0;
    virtual void Value(int value) = 0;
    virtual int Default() const = 0;
};

// An int per user.
class IPlayerValue : public virtual IIntValue, public virtual ISmallPlayerValue {};
// An int per device.
class IDeviceValue : public virtual IIntValue {};

// A string per user.
class IPlayerStringValue : public virtual ISmallPlayerValue {
public:
    virtual std::string Value() const = 0;
    virtual void Value(const std::string& value) = 0;
    virtual std::string Default() const = 0;
};

// A large text or JSON document, kept in the save file.
class ILargeStringOrJson : public virtual IDataValue {
public:
    virtual std::string Value() const = 0;
    virtual void Value(const std::string& value) = 0;
};

// An engine object kept as JSON.
class ISaveableEngineObject : public virtual ITypedDataValue, public virtual IKeyChangeableDataValue {
public:
    virtual engine::Object* Value() const = 0;
    virtual void Value(engine::Object* value) = 0;
    virtual void MarkDirty() = 0;
    virtual std::type_index ObjectType() const = 0;
};

// Any object kept as JSON; nothing in the game stores one yet.
class ISaveableObject : public virtual ITypedDataValue, public virtual IKeyChangeableDataValue {
public:
    virtual std::any Value() const = 0;
    virtual void Value(std::any value) = 0;
    virtual void MarkDirty() = 0;
    virtual std::type_index ObjectType() const = 0;
};

// A date per user, kept as the string value of the same key.
class IPlayerDateValue {
public:
    virtual ~IPlayerDateValue() = default;
    virtual DateTime Value() = 0;
    virtual void Value(const DateTime& value) = 0;
    virtual bool HasBeenSet() = 0;
    virtual TimeSpan TimeSince() = 0;
    virtual TimeSpan TimeUntil() = 0;
    virtual std::string Key() const = 0;
};

using PlayerValuePtr = std::shared_ptr<IPlayerValue>;
using DeviceValuePtr = std::shared_ptr<IDeviceValue>;
using PlayerStringValuePtr = std::shared_ptr<IPlayerStringValue>;
using PlayerDateValuePtr = std::shared_ptr<IPlayerDateValue>;
using LargeStringOrJsonPtr = std::shared_ptr<ILargeStringOrJson>;
using SaveableEngineObjectPtr = std::shared_ptr<ISaveableEngineObject>;

// A provider's get operation creates the value of a key it lacks, so asking never
// fails for a non-empty key; its has operation tells whether it made one already.
class IPlayerValuesProvider {
public:
    virtual ~IPlayerValuesProvider() = default;
    virtual bool HasPlayerValueForKey(const std::string& key) = 0;
    virtual void RemovePlayerValue(const std::string& key) = 0;
    virtual PlayerValuePtr GetValue(const std::string& key) = 0;
    virtual std::vector<PlayerValuePtr> AllPlayerValues() = 0;
};

class IDeviceValuesProvider {
public:
    virtual ~IDeviceValuesProvider() = default;
    virtual bool HasDeviceValueForKey(const std::string& key) = 0;
    virtual void RemoveDeviceValue(const std::string& key) = 0;
    virtual DeviceValuePtr GetDeviceSpecificValue(const std::string& key) = 0;
    virtual std::vector<DeviceValuePtr> AllDeviceValues() = 0;
};

class IStringValuesProvider {
public:
    virtual ~IStringValuesProvider() = default;
    virtual bool HasStringValueForKey(const std::string& key) = 0;
    virtual void RemoveStringValue(const std::string& key) = 0;
    virtual PlayerStringValuePtr GetStringValue(const std::string& key) = 0;
    virtual std::vector<PlayerStringValuePtr> AllStringValues() = 0;
};

class IJsonValuesProvider {
public:
    virtual ~IJsonValuesProvider() = default;
    virtual bool HasJsonValueForKey(const std::string& key) = 0;
    virtual void RemoveJsonValue(const std::string& key) = 0;
    virtual LargeStringOrJsonPtr GetLargeStringOrJson(const std::string& key) = 0;
    virtual std::vector<LargeStringOrJsonPtr> AllJsonValues() = 0;
};

class IEngineObjectsProvider {
public:
    virtual ~IEngineObjectsProvider() = default;
    virtual bool HasEngineObjectValueForKey(const std::string& key) = 0;
    virtual void RemoveEngineObject(const std::string& key) = 0;
    virtual void ChangeEngineObjectKey(const std::string& existingKey, const std::string& newKey) = 0;
    virtual SaveableEngineObjectPtr GetEngineObject(const std::string& key, std::type_index type) = 0;
    virtual std::vector<SaveableEngineObjectPtr> AllEngineObjects() = 0;
};

// Base of every int value: one key-to-default table shared by all of them, so a
// key has one default in the whole game.
class IntValueDefaults : public virtual IIntValue {
public:
    static std::map<std::string, int>& ValueDefaults();
    // Adds or replaces entries; the last call for a key wins.
    static void AddDefaults(const std::map<std::string, int>& defaults);
    // The registered default of a key, 0 when none.
    static int DefaultFor(const std::string& key);

    int Default() const override { return DefaultFor(Key()); }
    void ResetData() override { Value(Default()); }
};

// Base of every string value, with its shared table likewise.
class PlayerStringValueDefaults : public virtual IPlayerStringValue {
public:
    static std::map<std::string, std::string>& ValueDefaults();
    static void AddDefaults(const std::map<std::string, std::string>& defaults);
    // The registered default of a key, the empty string when none.
    static std::string DefaultFor(const std::string& key);

    std::string Default() const override { return DefaultFor(Key()); }
    void ResetData() override { Value(Default()); }
};

} // namespace vurn

// Value bindings in data stores are listed by name but are not data: they are
// never written to JSON and never read from it.
namespace vurn {
// `J` keeps the JSON type dependent, so this header needs only its forward declaration.
template <class P, class J = engine::Json>
struct BindingJsonTraits {
    static void Write(const P&, J& out, engine::JsonWriteContext&) { out = nullptr; }
    static bool Read(P&, const J&, engine::JsonReadContext&) { return true; }
};
} // namespace vurn

namespace engine {
template <>
struct JsonTraits<vurn::PlayerValuePtr> : vurn::BindingJsonTraits<vurn::PlayerValuePtr> {};
template <>
struct JsonTraits<vurn::DeviceValuePtr> : vurn::BindingJsonTraits<vurn::DeviceValuePtr> {};
template <>
struct JsonTraits<vurn::PlayerStringValuePtr> : vurn::BindingJsonTraits<vurn::PlayerStringValuePtr> {};
template <>
struct JsonTraits<vurn::PlayerDateValuePtr> : vurn::BindingJsonTraits<vurn::PlayerDateValuePtr> {};
template <>
struct JsonTraits<std::shared_ptr<vurn::IIntValue>> : vurn::BindingJsonTraits<std::shared_ptr<vurn::IIntValue>> {};
} // namespace engine
