#pragma once
// The server's player record and the player values, converted by name both
// ways: each message's fields are walked in field-number order, each field
// adds its property name (its JSON name, first letter upper-cased) to the
// key, each list item its track id, set id or index; 32-bit integers and
// flags are copied, nested messages and lists walked by their mapping type.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "protocol/schema/user.pb.h"
#include "server/mapping/UserDataMappingContext.h"

namespace vurn {

class BasePlayerValuesCollection;

// A message type, a list of one, or a list or value of 32-bit integers or flags.
struct SaveType {
    const google::protobuf::Descriptor* message = nullptr;
    google::protobuf::FieldDescriptor::CppType scalar = google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE;
    bool list = false;

    static SaveType Of(const google::protobuf::Descriptor* message, bool list = false) { return {message, google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE, list}; }
    static SaveType Of(google::protobuf::FieldDescriptor::CppType scalar, bool list) { return {nullptr, scalar, list}; }
    static SaveType OfField(const google::protobuf::FieldDescriptor& field);
    friend bool operator==(const SaveType&, const SaveType&) = default;
};

// What a walk reads: a message (none: absent), or a list field of its owner.
struct MappedValue {
    const google::protobuf::Message* message = nullptr;
    const google::protobuf::Message* owner = nullptr;
    const google::protobuf::FieldDescriptor* list = nullptr;
};
struct MappedObject {
    google::protobuf::Message* message = nullptr;
    google::protobuf::Message* owner = nullptr;
    const google::protobuf::FieldDescriptor* list = nullptr;
};

class IMappingType {
public:
    virtual ~IMappingType() = default;
    virtual SaveType GetSaveType() const = 0;
    // A new message filled from the player values; none for a list type.
    virtual std::unique_ptr<google::protobuf::Message> Create(const UserDataMappingContext& ctx) = 0;
    virtual void WriteToSaveObject(const MappedObject& saveObject, const UserDataMappingContext& ctx) = 0;
    virtual void WriteToPlayerValues(const MappedValue& read, const UserDataMappingContext& ctx) = 0;
};

struct PropertyNameToPlayerValueMapping {
    std::string playerValueName;
    const google::protobuf::FieldDescriptor* propertyInfo = nullptr;
};

// The walk of one message type; the hooks run after it.
class MessageMappingType : public IMappingType {
public:
    explicit MessageMappingType(const google::protobuf::Descriptor* descriptor) : descriptor(descriptor) {}
    SaveType GetSaveType() const override { return SaveType::Of(descriptor); }
    std::unique_ptr<google::protobuf::Message> Create(const UserDataMappingContext& ctx) override;
    void WriteToSaveObject(const MappedObject& saveObject, const UserDataMappingContext& ctx) override;
    void WriteToPlayerValues(const MappedValue& read, const UserDataMappingContext& ctx) override;
    virtual bool ShouldIgnoreProperty(const std::string& /*name*/) const { return false; }
    // Built once: every field but the text fields, in field-number order.
    const std::vector<PropertyNameToPlayerValueMapping>& GetMappings();

protected:
    virtual void WriteToPlayerValuesHook(const google::protobuf::Message* /*saveObject*/,
                                         const UserDataMappingContext& /*ctx*/) {}
    virtual void WriteToSaveValueHook(google::protobuf::Message& /*saveObject*/,
                                      const UserDataMappingContext& /*ctx*/) {}

private:
    const google::protobuf::Descriptor* descriptor;
    std::optional<std::vector<PropertyNameToPlayerValueMapping>> mappings;
};

template <class T>
class MappingType : public MessageMappingType {
public:
    MappingType() : MessageMappingType(T::descriptor()) {}

protected:
    void WriteToPlayerValuesHook(const google::protobuf::Message* saveObject,
                                 const UserDataMappingContext& ctx) final {
        WriteToPlayerValues(static_cast<const T*>(saveObject), ctx);
    }
    void WriteToSaveValueHook(google::protobuf::Message& saveObject, const UserDataMappingContext& ctx) final {
        WriteToSaveValue(static_cast<T&>(saveObject), ctx);
    }
    // After the walk; the record may be none.
    virtual void WriteToPlayerValues(const T* /*saveObject*/, const UserDataMappingContext& /*ctx*/) {}
    virtual void WriteToSaveValue(T& /*saveObject*/, const UserDataMappingContext& /*ctx*/) {}
    using MessageMappingType::WriteToPlayerValues;
};

// A list of 32-bit integers, flags or messages.
class MappedCollectionBase : public IMappingType {
public:
    explicit MappedCollectionBase(SaveType type) : type(type) {}
    SaveType GetSaveType() const override { return type; }
    std::unique_ptr<google::protobuf::Message> Create(const UserDataMappingContext&) override { return nullptr; }
    // Items beyond the list's length keep their values.
    void WriteToPlayerValues(const MappedValue& read, const UserDataMappingContext& ctx) override;
    // Clears the list and appends one item per context to write.
    void WriteToSaveObject(const MappedObject& saveObject, const UserDataMappingContext& ctx) override;
    virtual UserDataMappingContext GetContextForValueAtIndex(const UserDataMappingContext& ctx,
                                                             const google::protobuf::Message& owner,
                                                             const google::protobuf::FieldDescriptor& list, int index);
    // Default: index keys from 0 while the player services hold a value for them.
    virtual void GetContextsToWrite(const UserDataMappingContext& ctx, std::vector<UserDataMappingContext>& contexts);

private:
    SaveType type;
};

template <class T>
class MappedCollection : public MappedCollectionBase {
public:
    MappedCollection();
};
template <>
MappedCollection<int>::MappedCollection();
template <>
MappedCollection<bool>::MappedCollection();
template <>
MappedCollection<pb::TrackData>::MappedCollection();
template <>
MappedCollection<pb::CareerData>::MappedCollection();

class UserDataMapping final : public MappingType<pb::UserData> {
protected:
    void WriteToPlayerValues(const pb::UserData* u, const UserDataMappingContext& ctx) override;
    void WriteToSaveValue(pb::UserData& u, const UserDataMappingContext& ctx) override;
};

class TrackDataMappingType final : public MappingType<pb::TrackData> {
public:
    class CollectionMapping;

protected:
    void WriteToPlayerValues(const pb::TrackData* t, const UserDataMappingContext& ctx) override;
    void WriteToSaveValue(pb::TrackData& t, const UserDataMappingContext& ctx) override;
};

class TrackDataMappingType::CollectionMapping final : public MappedCollection<pb::TrackData> {
public:
    UserDataMappingContext GetContextForValueAtIndex(const UserDataMappingContext& ctx,
                                                     const google::protobuf::Message& owner,
                                                     const google::protobuf::FieldDescriptor& list,
                                                     int index) override;
    // The unlocked tracks of the list, in order.
    void GetContextsToWrite(const UserDataMappingContext& ctx, std::vector<UserDataMappingContext>& contexts) override;
};

class CareerDataMappingType final : public MappingType<pb::CareerData> {
public:
    class CollectionMapping;

protected:
    void WriteToSaveValue(pb::CareerData& c, const UserDataMappingContext& ctx) override;
};

class CareerDataMappingType::CollectionMapping final : public MappedCollection<pb::CareerData> {
public:
    UserDataMappingContext GetContextForValueAtIndex(const UserDataMappingContext& ctx,
                                                     const google::protobuf::Message& owner,
                                                     const google::protobuf::FieldDescriptor& list,
                                                     int index) override;
    // The set lists holding any data, in order.
    void GetContextsToWrite(const UserDataMappingContext& ctx, std::vector<UserDataMappingContext>& contexts) override;
};

// All class-wide; main thread only.
class UserDataToPlayerValueMappings {
public:
    // Server to player values; then a new cache generation. An invalid
    // context writes nothing and leaves the cache alone.
    static void WriteToPlayerValues(const pb::UserData& userData);
    // Player values into the record.
    static void WriteFromPlayerValues(pb::UserData& userData);
    // A track's or a set list's record from its collection; none for an invalid context.
    template <class T>
    static std::optional<T> CreateQelmoData(const BasePlayerValuesCollection& playerValues) {
        return CreateSaveValue<T>(UserDataMappingContext::GetContext(playerValues));
    }
    template <class T>
    static std::optional<T> CreateSaveValue(const UserDataMappingContext& ctx) {
        auto made = CreateForType(SaveType::Of(T::descriptor()), ctx);
        if (!made) return std::nullopt;
        return static_cast<T&>(*made);
    }
    static std::unique_ptr<google::protobuf::Message> CreateForType(const SaveType& type,
                                                                    const UserDataMappingContext& ctx);
    static void WriteToPlayerForType(const SaveType& type, const MappedValue& value, const UserDataMappingContext& ctx);
    static void WriteToSaveDataForType(const SaveType& type, const MappedObject& saveObject,
                                       const UserDataMappingContext& ctx);
    static bool IsValueType(const SaveType& type);
    static bool IsMappedType(const SaveType& type);
    // The registry, the nine standard types first.
    static std::vector<std::unique_ptr<IMappingType>>& SaveMappingTypes();
    static void AddMappingTypes(std::vector<std::unique_ptr<IMappingType>> types);

    // The player value of a key (0 when the key is empty).
    static int ReadValue(const UserDataMappingContext& ctx);
    static void WriteValue(const UserDataMappingContext& ctx, int value);

private:
    static IMappingType* Find(const SaveType& type);
};

} // namespace vurn
