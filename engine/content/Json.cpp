// The JSON serialiser: parsing, dumping, and reading and writing field lists.
#include "engine/content/Json.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "engine/content/JsonLargeText.h"

namespace engine {

const char* detail::JsonKindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "array";
    case Json::value_t::string: return "string";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "number";
    case Json::value_t::binary: return "binary";
    case Json::value_t::discarded: return "nothing";
    }
    return "nothing";
}

namespace {

// NUL bytes and the nesting depth, counted outside strings; the parser itself
// checks everything else.
Status CheckJsonText(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0')
            return Status::Failure(ErrorCode::BadData, "not valid JSON (a NUL byte at offset " + std::to_string(i) + ")");
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxJsonDepth)
                return Status::Failure(ErrorCode::OutOfRange,
                                       "JSON nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

template <class J>
Result<J> Parse(std::string_view text) {
    if constexpr (std::is_same_v<J, Json>) {
        // The fast parser refuses NUL bytes and deep nesting itself; whatever
        // it refuses goes through the checks and the general parser.
        J fast;
        if (text.size() >= detail::LargeJsonTextBytes && detail::ParseLargeJsonText(text, fast))
            return Result<J>::Success(std::move(fast));
    }
    if (Status checked = CheckJsonText(text); !checked) return Result<J>::Failure(std::move(checked));
    // Parsing without exceptions: a malformed text comes back as "discarded".
    J parsed = J::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return Result<J>::Failure(ErrorCode::BadData, "not valid JSON");
    return Result<J>::Success(std::move(parsed));
}

} // namespace

Result<Json> ParseJson(std::string_view text) { return Parse<Json>(text); }
Result<nlohmann::json> ParseJsonUnordered(std::string_view text) { return Parse<nlohmann::json>(text); }

std::string DumpJson(const Json& value) {
    // Invalid UTF-8 is replaced rather than thrown about.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void WriteFieldsJson(const FieldListBase& fields, const void* owner, Json& out, JsonWriteContext& context) {
    if (fields.beforeWrite) fields.beforeWrite(const_cast<void*>(owner));
    out = Json::object();
    for (const auto& field : fields.All()) {
        if (!field->Serialized()) continue;
        field->WriteJson(owner, out[field->Name()], context);
    }
}

namespace {

// A record's own check and follow-up once its members are read, from either input.
bool FinishReadingFields(const FieldListBase& fields, void* owner, JsonReadContext& context) {
    if (fields.checkRead) {
        if (Status checked = fields.checkRead(owner); !checked) return context.Fail(std::move(checked.message));
    }
    if (fields.afterRead) fields.afterRead(owner);
    return true;
}

} // namespace

bool ReadFieldsJson(const FieldListBase& fields, void* owner, const Json& in, JsonReadContext& context) {
    if (!in.is_object()) return detail::WrongKind(context, "an object", in);
    // Files list the members in field order: the member after the last one
    // read is tried first, so a long list of records is read without a search per member.
    auto next = in.begin();
    for (const auto& field : fields.All()) {
        if (!field->Serialized()) continue;
        auto it = next != in.end() && next.key() == field->Name() ? next : in.find(field->Name());
        if (it == in.end()) continue;
        next = std::next(it);
        if (!field->ReadJson(owner, *it, context)) return context.FailIn(field->Name());
    }
    return FinishReadingFields(fields, owner, context);
}

namespace {

constexpr std::size_t NoField = static_cast<std::size_t>(-1);

// The first serialised field named `key`, trying `hint` first.
std::size_t FindSerializedField(const std::vector<std::shared_ptr<const FieldInfo>>& all, std::string_view key,
                                std::size_t hint) {
    if (hint < all.size() && all[hint]->Name() == key && all[hint]->Serialized()) return hint;
    for (std::size_t f = 0; f < all.size(); ++f)
        if (all[f]->Name() == key && all[f]->Serialized()) return f;
    return NoField;
}

} // namespace

bool ReadFieldsJson(const FieldListBase& fields, void* owner, const JsonView& in, JsonReadContext& context) {
    if (!in.IsObject()) return detail::WrongKind(context, "an object", in);
    const auto& all = fields.All();
    // Each field's member, by its place on the tape (0 for none), found in one
    // pass over the members; the last of a repeated key counts, as in a tree.
    // The fields are then read in their own order, as from a tree.
    constexpr std::size_t InlineFields = 64;
    std::uint32_t inlineSlots[InlineFields];
    std::vector<std::uint32_t> manySlots;
    std::uint32_t* slots = inlineSlots;
    if (all.size() > InlineFields) {
        manySlots.resize(all.size());
        slots = manySlots.data();
    }
    std::fill_n(slots, all.size(), 0u);
    std::size_t next = 0;
    for (auto it = in.begin(); it != in.end(); ++it) {
        const std::size_t f = FindSerializedField(all, it.Key(), next);
        if (f == NoField) continue;
        slots[f] = (*it).TapeIndex();
        next = f + 1;
    }
    for (std::size_t f = 0; f < all.size(); ++f) {
        std::uint32_t slot = slots[f];
        // A later field of the same name as an earlier one reads the same member.
        for (std::size_t g = 0; !slot && g < f; ++g)
            if (slots[g] && all[g]->Name() == all[f]->Name() && all[f]->Serialized()) slot = slots[g];
        if (!slot) continue;
        if (!all[f]->ReadJsonInPlace(owner, in.AtTapeIndex(slot), context)) return context.FailIn(all[f]->Name());
    }
    return FinishReadingFields(fields, owner, context);
}

bool FromJsonOverwrite(const TypeInfo& type, void* object, const JsonView& in, JsonReadContext& context) {
    if (!type.Fields()) {
        if (!in.IsObject()) return detail::WrongKind(context, "an object", in);
        return true;
    }
    return ReadFieldsJson(*type.Fields(), object, in, context);
}

Json ToJsonValue(const TypeInfo& type, const void* object, JsonWriteContext& context) {
    Json out = Json::object();
    if (type.Fields()) WriteFieldsJson(*type.Fields(), object, out, context);
    return out;
}

bool FromJsonOverwrite(const TypeInfo& type, void* object, const Json& in, JsonReadContext& context) {
    if (!type.Fields()) {
        if (!in.is_object()) return detail::WrongKind(context, "an object", in);
        return true;
    }
    return ReadFieldsJson(*type.Fields(), object, in, context);
}

Json ObjectToJsonValue(const Object& object, JsonWriteContext& context) {
    const TypeInfo* type = TypeRegistry::OfObject(object);
    if (!type) return Json();
    return ToJsonValue(*type, dynamic_cast<const void*>(&object), context);
}

std::string ObjectToJson(const Object& object) {
    JsonWriteContext context;
    return DumpJson(ObjectToJsonValue(object, context));
}

bool ObjectFromJsonOverwrite(Object& object, const Json& in, JsonReadContext& context) {
    const TypeInfo* type = TypeRegistry::OfObject(object);
    if (!type) return context.Fail(std::string("type of the object is not registered: ") + typeid(object).name());
    void* owner = dynamic_cast<void*>(&object);
    ObjectReferenceTable references;
    JsonWriteContext snapshotWrite = references.Writer();
    Json snapshot = ToJsonValue(*type, owner, snapshotWrite);
    if (FromJsonOverwrite(*type, owner, in, context)) return true;
    JsonReadContext restore = references.Reader();
    FromJsonOverwrite(*type, owner, snapshot, restore);
    return false;
}

Status ObjectFromJsonOverwrite(Object& object, std::string_view text) {
    auto parsed = ParseJson(text);
    if (!parsed) return parsed.status;
    JsonReadContext context;
    if (ObjectFromJsonOverwrite(object, parsed.value, context)) return {};
    return Status::Failure(ErrorCode::BadData, context.FullError());
}

const TypeInfo* detail::ResolveCreatableType(std::string_view typeName, const TypeAllowList& allowed,
                                             const TypeInfo* base, JsonReadContext& context) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        context.Fail("unknown type '" + std::string(typeName) + "'");
        return nullptr;
    }
    if (!allowed.Allows(type)) {
        context.Fail("type '" + type->FullName() + "' is not allowed here");
        return nullptr;
    }
    if (base && !type->IsA(*base)) {
        context.Fail("type '" + type->FullName() + "' is not a '" + base->FullName() + "'");
        return nullptr;
    }
    if (!type->CanCreate()) {
        context.Fail("type '" + type->FullName() + "' cannot be created");
        return nullptr;
    }
    return type;
}

} // namespace engine
