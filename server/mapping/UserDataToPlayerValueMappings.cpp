// UserDataToPlayerValueMappings: the registry, the walk of messages and lists, and the record types' hooks.
#include "server/mapping/UserDataToPlayerValueMappings.h"

#include <algorithm>
#include <charconv>

#include "chart/lists/TrackList.h"
#include "chart/lists/TrackListHelpers.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/collections/ListPool.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/TimeHelper.h"
#include "progression/TourData.h"

namespace vurn {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Converts the player record and the player values into each other by walking protobuf messages
// through reflection. A message's walk copies its 32-bit integers and flags itself and sends
// nested messages and lists back to the registry, which finds the mapping type for their SaveType.
// Each step down takes a sub-context with a longer key, and that key picks the player value to
// read or write. Hooks run after a message's fields and handle what the walk does not, such as the
// tour's battery or a track's unlock order. The registry and the cached field lists are shared and
// built on first use.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

// Messages are told apart by descriptor, scalars by their C++ type. A repeated int32 field becomes
// {null, CPPTYPE_INT32, true}, which is what MappedCollection<int> registers.
SaveType SaveType::OfField(const FieldDescriptor& field) {
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) return Of(field.message_type(), field.is_repeated());
    return Of(field.cpp_type(), field.is_repeated());
}

// ---- the registry ----

std::vector<std::unique_ptr<IMappingType>>& UserDataToPlayerValueMappings::SaveMappingTypes() {
    // Find returns the first match, so a second entry with an equal SaveType would never be
    // reached. A record type and the list of it can both stand here because their list flags
    // differ.
    static std::vector<std::unique_ptr<IMappingType>> types = [] {
        std::vector<std::unique_ptr<IMappingType>> t;
        t.push_back(std::make_unique<UserDataMapping>());
        t.push_back(std::make_unique<MappingType<pb::TutorialData>>());
        t.push_back(std::make_unique<TrackDataMappingType>());
        t.push_back(std::make_unique<TrackDataMappingType::CollectionMapping>());
        t.push_back(std::make_unique<CareerDataMappingType>());
        t.push_back(std::make_unique<CareerDataMappingType::CollectionMapping>());
        t.push_back(std::make_unique<MappingType<pb::DayData>>());
        t.push_back(std::make_unique<MappedCollection<bool>>());
        t.push_back(std::make_unique<MappedCollection<int>>());
        return t;
    }();
    return types;
}

// Added types go to the end, so they extend the standard ones but cannot replace one of equal
// SaveType. Mapping pointers already handed out stay good, since growth moves the unique_ptrs and
// not the objects they own.
void UserDataToPlayerValueMappings::AddMappingTypes(std::vector<std::unique_ptr<IMappingType>> types) {
    for (auto& type : types) SaveMappingTypes().push_back(std::move(type));
}

// Descriptors compare by address, so a message type matches only through the very descriptor it
// was registered with.
IMappingType* UserDataToPlayerValueMappings::Find(const SaveType& type) {
    for (const auto& entry : SaveMappingTypes())
        if (entry->GetSaveType() == type) return entry.get();
    return nullptr;
}

// Single fields of other scalar types, such as floats, enums and 64-bit integers, are neither
// value types nor among the standard mappings. The walk passes over them, and a hook has to carry
// them if they matter.
bool UserDataToPlayerValueMappings::IsValueType(const SaveType& type) {
    return !type.list && !type.message &&
           (type.scalar == FieldDescriptor::CPPTYPE_INT32 || type.scalar == FieldDescriptor::CPPTYPE_BOOL);
}

bool UserDataToPlayerValueMappings::IsMappedType(const SaveType& type) { return Find(type) != nullptr; }

// Flags and integers share this int form. A result of 0 can mean a stored 0, an empty key or
// missing player services, and the caller cannot tell which.
int UserDataToPlayerValueMappings::ReadValue(const UserDataMappingContext& ctx) {
    if (ctx.context.empty() || !ctx.playerServiceManager) return 0;
    return PlayerValueHelper::GetValue(ctx.playerServiceManager->GetValue(ctx.context).get(), 0);
}

void UserDataToPlayerValueMappings::WriteValue(const UserDataMappingContext& ctx, int value) {
    if (ctx.context.empty() || !ctx.playerServiceManager) return;
    PlayerValueHelper::SetValue(ctx.playerServiceManager->GetValue(ctx.context).get(), value);
}

void UserDataToPlayerValueMappings::WriteToPlayerValues(const pb::UserData& userData) {
    const UserDataMappingContext ctx = UserDataMappingContext::GetDefault(&userData);
    if (!ctx.valid) return;
    // The braces set only the message member; owner and list stay null, since those two describe a
    // list field.
    WriteToPlayerForType(SaveType::Of(pb::UserData::descriptor()), {&userData}, ctx);
    PlayerServiceManager::ClearCache();
}

void UserDataToPlayerValueMappings::WriteFromPlayerValues(pb::UserData& userData) {
    const UserDataMappingContext ctx = UserDataMappingContext::GetDefault(&userData);
    // The context goes on untested because WriteToSaveDataForType returns at once on an invalid
    // one, which leaves the record as it was.
    WriteToSaveDataForType(SaveType::Of(pb::UserData::descriptor()), {&userData}, ctx);
}

// A type without a mapping is skipped silently, so one unknown field does not stop the walk of its
// siblings.
void UserDataToPlayerValueMappings::WriteToPlayerForType(const SaveType& type, const MappedValue& value,
                                                         const UserDataMappingContext& ctx) {
    if (!ctx.valid) return;
    if (IMappingType* mapping = Find(type)) mapping->WriteToPlayerValues(value, ctx);
}

void UserDataToPlayerValueMappings::WriteToSaveDataForType(const SaveType& type, const MappedObject& saveObject,
                                                           const UserDataMappingContext& ctx) {
    if (!ctx.valid) return;
    if (IMappingType* mapping = Find(type)) mapping->WriteToSaveObject(saveObject, ctx);
}

// Null comes back for an invalid context, an unregistered type and a list type, whose Create makes
// nothing, so callers must test the result.
std::unique_ptr<Message> UserDataToPlayerValueMappings::CreateForType(const SaveType& type,
                                                                      const UserDataMappingContext& ctx) {
    if (!ctx.valid) return nullptr;
    IMappingType* mapping = Find(type);
    return mapping ? mapping->Create(ctx) : nullptr;
}

// ---- messages ----

const std::vector<PropertyNameToPlayerValueMapping>& MessageMappingType::GetMappings() {
    // The result is kept as long as the mapping object, so ShouldIgnoreProperty is asked once per
    // field and its answer must not depend on changing state.
    if (mappings) return *mappings;
    mappings.emplace();
    std::vector<const FieldDescriptor*> fields;
    for (int i = 0; i < descriptor->field_count(); ++i) fields.push_back(descriptor->field(i));
    // Descriptors list fields as the schema declares them; sorting by number keeps the walk order
    // the same when declarations are moved around.
    std::sort(fields.begin(), fields.end(), [](auto* a, auto* b) { return a->number() < b->number(); });
    for (const FieldDescriptor* field : fields) {
        // Protobuf reports bytes fields as CPPTYPE_STRING too, so they are left out with the text
        // fields.
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING) continue;
        std::string name = field->json_name();
        // A field track_id has the JSON name trackId and gives the key part "TrackId". The cast is
        // needed because std::toupper is undefined for negative char values.
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (ShouldIgnoreProperty(name)) continue;
        mappings->push_back({name, field});
    }
    return *mappings;
}

void MessageMappingType::WriteToPlayerValues(const MappedValue& read, const UserDataMappingContext& ctx) {
    using Mappings = UserDataToPlayerValueMappings;
    // Null stands for a message absent from the record. Its fields are walked all the same and its
    // numbers written as 0, so old player values do not outlive it; lists below it are left alone.
    const Message* value = read.message;
    for (const auto& mapping : GetMappings()) {
        const FieldDescriptor& field = *mapping.propertyInfo;
        const UserDataMappingContext sub = UserDataMappingContext::SubContext(ctx, mapping.playerValueName, -1);
        const SaveType type = SaveType::OfField(field);
        if (Mappings::IsValueType(type)) {
            int number = 0;
            if (value) {
                const Reflection& reflection = *value->GetReflection();
                number = field.cpp_type() == FieldDescriptor::CPPTYPE_BOOL ? (reflection.GetBool(*value, &field) ? 1 : 0)
                                                                         : reflection.GetInt32(*value, &field);
            }
            Mappings::WriteValue(sub, number);
        } else if (Mappings::IsMappedType(type)) {
            MappedValue nested;
            if (type.list) {
                // Reflection reaches repeated items only through the message that holds them, so a
                // list travels as owner plus field. A null owner makes the list mapping return
                // without writing.
                nested.owner = value;
                nested.list = &field;
            } else if (value && value->GetReflection()->HasField(*value, &field)) {
                // For an unset field GetMessage would return the type's default instance, and the
                // nested hook would see a message where there is none. The test keeps absence
                // visible as null.
                nested.message = &value->GetReflection()->GetMessage(*value, &field);
            }
            Mappings::WriteToPlayerForType(type, nested, sub);
        }
    }
    // The hook gets this message's own context, not a field's, and what it writes stands over the
    // walk's values.
    WriteToPlayerValuesHook(value, ctx);
}

std::unique_ptr<Message> MessageMappingType::Create(const UserDataMappingContext& ctx) {
    // The generated factory knows the message types compiled into the program and returns null for
    // others. It keeps the prototype; New gives a separate object that the caller owns.
    const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor);
    if (!prototype) return nullptr;
    std::unique_ptr<Message> made(prototype->New());
    WriteToSaveObject({made.get()}, ctx);
    return made;
}

void MessageMappingType::WriteToSaveObject(const MappedObject& saveObject, const UserDataMappingContext& ctx) {
    using Mappings = UserDataToPlayerValueMappings;
    Message* target = saveObject.message;
    if (!target) return;
    const Reflection& reflection = *target->GetReflection();
    for (const auto& mapping : GetMappings()) {
        const FieldDescriptor& field = *mapping.propertyInfo;
        const UserDataMappingContext sub = UserDataMappingContext::SubContext(ctx, mapping.playerValueName, -1);
        const SaveType type = SaveType::OfField(field);
        if (Mappings::IsMappedType(type)) {
            if (type.list) {
                // The list is filled in place through its owner, because list mappings cannot
                // create an object to copy.
                Mappings::WriteToSaveDataForType(type, {nullptr, target, &field}, sub);
            } else if (auto made = Mappings::CreateForType(type, sub)) {
                // Create does not look at whether any value is stored, so the nested message is
                // present afterwards even when all its numbers are 0. Mapped message types must
                // therefore not contain each other in a circle, or the walk would not end.
                reflection.MutableMessage(target, &field)->CopyFrom(*made);
            }
        } else if (Mappings::IsValueType(type)) {
            const int number = Mappings::ReadValue(sub);
            if (field.cpp_type() == FieldDescriptor::CPPTYPE_BOOL) reflection.SetBool(target, &field, number != 0);
            else reflection.SetInt32(target, &field, number);
        }
    }
    // Running last lets a hook replace what the walk stored in the same field, as the id hooks
    // below may do.
    WriteToSaveValueHook(*target, ctx);
}

// ---- lists ----

template <>
MappedCollection<int>::MappedCollection() : MappedCollectionBase(SaveType::Of(FieldDescriptor::CPPTYPE_INT32, true)) {}
// The template's constructor has no general body, so each further element type needs its own
// specialisation, declared in the header and defined here.
template <>
MappedCollection<bool>::MappedCollection() : MappedCollectionBase(SaveType::Of(FieldDescriptor::CPPTYPE_BOOL, true)) {}
template <>
MappedCollection<pb::TrackData>::MappedCollection() : MappedCollectionBase(SaveType::Of(pb::TrackData::descriptor(), true)) {}
template <>
MappedCollection<pb::CareerData>::MappedCollection()
    : MappedCollectionBase(SaveType::Of(pb::CareerData::descriptor(), true)) {}

// The item at index 2 gets the key part "2" and itemIndex 2. The owner and the list are passed for
// overrides that take the key from the item itself.
UserDataMappingContext MappedCollectionBase::GetContextForValueAtIndex(const UserDataMappingContext& ctx,
                                                                       const Message&, const FieldDescriptor&,
                                                                       int index) {
    return UserDataMappingContext::SubContext(ctx, std::to_string(index), index);
}

void MappedCollectionBase::GetContextsToWrite(const UserDataMappingContext& ctx,
                                              std::vector<UserDataMappingContext>& contexts) {
    // A list of messages gets no contexts here, so its mapping must override this method to be
    // read back.
    if (type.message || !ctx.playerServiceManager) return;
    for (int i = 0;; ++i) {
        UserDataMappingContext item = UserDataMappingContext::SubContext(ctx, std::to_string(i), i);
        // The first gap ends the list: with values under 0, 1 and 3, only 0 and 1 are added.
        if (!ctx.playerServiceManager->HasPlayerValueForKey(item.context)) return;
        contexts.push_back(std::move(item));
    }
}

void MappedCollectionBase::WriteToPlayerValues(const MappedValue& read, const UserDataMappingContext& ctx) {
    if (!read.owner || !read.list) return;
    const Message& owner = *read.owner;
    const Reflection& reflection = *owner.GetReflection();
    const int count = reflection.FieldSize(owner, read.list);
    for (int i = 0; i < count; ++i) {
        const UserDataMappingContext sub = GetContextForValueAtIndex(ctx, owner, *read.list, i);
        if (type.message) {
            // Each item is looked up again under its element type, with the list flag off, so the
            // element needs a mapping of its own.
            UserDataToPlayerValueMappings::WriteToPlayerForType(
                SaveType::Of(type.message), {&reflection.GetRepeatedMessage(owner, read.list, i)}, sub);
        } else if (sub.valid) {
            // WriteValue tests the key and the player services but not valid, so that test is made
            // before the call.
            UserDataToPlayerValueMappings::WriteValue(
                sub, type.scalar == FieldDescriptor::CPPTYPE_BOOL ? (reflection.GetRepeatedBool(owner, read.list, i) ? 1 : 0)
                                                                  : reflection.GetRepeatedInt32(owner, read.list, i));
        }
    }
}

void MappedCollectionBase::WriteToSaveObject(const MappedObject& saveObject, const UserDataMappingContext& ctx) {
    if (!saveObject.owner || !saveObject.list) return;
    Message& owner = *saveObject.owner;
    const Reflection& reflection = *owner.GetReflection();
    reflection.ClearField(&owner, saveObject.list);
    // Creating an item can come back into this method for a list inside it, so each call borrows
    // its own vector. The block has to live as long as the reference into it.
    auto block = ListPool<UserDataMappingContext>::GetBorrowBlock();
    std::vector<UserDataMappingContext>& contexts = *block.list;
    GetContextsToWrite(ctx, contexts);
    for (const UserDataMappingContext& item : contexts) {
        if (type.message) {
            auto made = UserDataToPlayerValueMappings::CreateForType(SaveType::Of(type.message), item);
            Message* added = reflection.AddMessage(&owner, saveObject.list);
            // The item is added even when nothing could be made, so the list keeps one entry per
            // context, an empty message in that place.
            if (made) added->CopyFrom(*made);
        } else if (type.scalar == FieldDescriptor::CPPTYPE_BOOL) {
            reflection.AddBool(&owner, saveObject.list, UserDataToPlayerValueMappings::ReadValue(item) != 0);
        } else {
            reflection.AddInt32(&owner, saveObject.list, UserDataToPlayerValueMappings::ReadValue(item));
        }
    }
}

// ---- the record types' hooks ----

void UserDataMapping::WriteToPlayerValues(const pb::UserData* u, const UserDataMappingContext& ctx) {
    if (!u || !ctx.tour) return;
    TourData& tour = *ctx.tour;
    tour.SetBattery(u->energy());
    // The walk copies only 32-bit integers and flags, so these two times are parsed here, each
    // only where the tour has a value for it.
    if (tour.InfinityEnergyBefore) tour.InfinityEnergyBefore->Value(TimeHelper::ParseToDateTime(u->infinityenergybefore()));
    if (tour.RemoveAdsBefore) tour.RemoveAdsBefore->Value(TimeHelper::ParseToDateTime(u->removeadsbefore()));
    PlayerValueHelper::SetMaxValue(tour.DisplayLevel.get(), u->receivedrewarduptolevel());
    if (ctx.trackList)
        for (const auto& handle : ctx.trackList->MetadataHandles()) {
            if (!handle) continue;
            const int id = MetadataHandleHelpers::GetTrackId(handle.get());
            // Tracks missing from the record's list are written as not bought, too. With 5 and 9
            // in the list, handle 5 is set to true and handle 7 to false, whatever they held
            // before.
            const bool bought = std::find(u->cointracklist().begin(), u->cointracklist().end(), id) !=
                                u->cointracklist().end();
            if (auto values = handle->PlayerValues()) PlayerValueHelper::SetValue(values->HasBeenPurchased.get(), bought);
        }
    // Comes last, when the walk and the lines above have already stored the record's values.
    tour.UpdateLevelBasedOnCrystals(true);
}

// Counterpart of SetBattery above: the count comes from the tour and not from a key. Without a
// tour, energy stays as it is in the record.
void UserDataMapping::WriteToSaveValue(pb::UserData& u, const UserDataMappingContext& ctx) {
    if (ctx.tour) u.set_energy(static_cast<float>(ctx.tour->NumBatteries()));
}

void TrackDataMappingType::WriteToPlayerValues(const pb::TrackData* t, const UserDataMappingContext& ctx) {
    if (!t || !ctx.trackList) return;
    const auto handle = TrackListHelpers::GetTrackById(ctx.trackList, t->trackid());
    // For a track the list does not know, only the unlock order is skipped; the walk has already
    // written its fields under the id's key.
    if (!handle) return;
    // itemIndex counts from 0, so the record's first track gets order 1 and its third gets 3. The
    // order of the list in the record thus carries meaning.
    if (auto values = handle->PlayerValues()) PlayerValueHelper::SetValue(values->UnlockOrder.get(), ctx.itemIndex + 1);
}

void TrackDataMappingType::WriteToSaveValue(pb::TrackData& t, const UserDataMappingContext& ctx) {
    // The last key part is the track's id: "12" gives 12. Text that is empty, has other characters
    // after the digits or does not fit an int leaves the field as the walk set it.
    if (auto id = ParseInt(ctx.currentItem)) t.set_trackid(*id);
}

// Keys use the id, so a track keeps its values when its place in the list changes; the place goes
// along as itemIndex for the unlock order. Track 12 at index 0 gets the key part "12" and
// itemIndex 0. If an id occurs twice, the later item overwrites the earlier one's values.
UserDataMappingContext TrackDataMappingType::CollectionMapping::GetContextForValueAtIndex(
    const UserDataMappingContext& ctx, const Message& owner, const FieldDescriptor& list, int index) {
    const auto& item = static_cast<const pb::TrackData&>(owner.GetReflection()->GetRepeatedMessage(owner, &list, index));
    return UserDataMappingContext::SubContext(ctx, std::to_string(item.trackid()), index);
}

void TrackDataMappingType::CollectionMapping::GetContextsToWrite(const UserDataMappingContext& ctx,
                                                                 std::vector<UserDataMappingContext>& contexts) {
    if (!ctx.trackList) return;
    int n = 0;
    for (const auto& handle : ctx.trackList->MetadataHandles()) {
        if (!handle || !MetadataHandleHelpers::IsUnlocked(handle.get())) continue;
        // The counter moves only for tracks that are added: locked, unlocked, unlocked gives
        // indexes 0 and 1 to the last two. The item name has to be the decimal id, or the hook
        // above cannot read it back.
        contexts.push_back(UserDataMappingContext::SubContext(ctx, handle->GetPlayerValueItemName(), n++));
    }
}

// As with tracks, the set id is recovered from the key, so it needs no player value of its own.
void CareerDataMappingType::WriteToSaveValue(pb::CareerData& c, const UserDataMappingContext& ctx) {
    if (auto id = ParseInt(ctx.currentItem)) c.set_setid(*id);
}

// The cast relies on the registry choosing this mapping only for lists of pb::CareerData. The key
// part is the set id, matching the one GetContextsToWrite builds.
UserDataMappingContext CareerDataMappingType::CollectionMapping::GetContextForValueAtIndex(
    const UserDataMappingContext& ctx, const Message& owner, const FieldDescriptor& list, int index) {
    const auto& item = static_cast<const pb::CareerData&>(owner.GetReflection()->GetRepeatedMessage(owner, &list, index));
    return UserDataMappingContext::SubContext(ctx, std::to_string(item.setid()), index);
}

// With set lists 3, 4 and 7, where 3 holds no data, the contexts are "4" with index 0 and "7" with
// index 1. The base ICareerReferences returns no set lists, and the record's list then stays
// empty, since the caller has cleared it.
void CareerDataMappingType::CollectionMapping::GetContextsToWrite(const UserDataMappingContext& ctx,
                                                                  std::vector<UserDataMappingContext>& contexts) {
    if (!ctx.careerReferences) return;
    int n = 0;
    for (const auto& setList : ctx.careerReferences->SetLists())
        if (setList.hasAnyData)
            contexts.push_back(UserDataMappingContext::SubContext(ctx, std::to_string(setList.setListId), n++));
}

} // namespace vurn
