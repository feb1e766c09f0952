#include "engine/content/Json.h"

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

bool ParseJson(std::string_view text, Json& out, std::string& error) {
    // Parsing without exceptions: a malformed text comes back as "discarded".
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    out = std::move(parsed);
    return true;
}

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

bool ReadFieldsJson(const FieldListBase& fields, void* owner, const Json& in, JsonReadContext& context) {
    if (!in.is_object()) return detail::WrongKind(context, "an object", in);
    for (const auto& field : fields.All()) {
        if (!field->Serialized()) continue;
        auto it = in.find(field->Name());
        if (it == in.end()) continue;
        if (!field->ReadJson(owner, *it, context)) return context.FailIn(field->Name());
    }
    if (fields.checkRead) {
        std::string error;
        if (!fields.checkRead(owner, error)) return context.Fail(error);
    }
    if (fields.afterRead) fields.afterRead(owner);
    return true;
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

bool ObjectFromJsonOverwrite(Object& object, std::string_view text, std::string& error) {
    Json in;
    if (!ParseJson(text, in, error)) return false;
    JsonReadContext context;
    if (ObjectFromJsonOverwrite(object, in, context)) return true;
    error = context.FullError();
    return false;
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
