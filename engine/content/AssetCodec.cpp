// Reading and writing asset files as JSON.
#include "engine/content/AssetCodec.h"

#include "engine/content/JsonLargeText.h"

namespace engine {

Result<std::unique_ptr<Asset>> ReadAssetJsonValue(const Json& document, const TypeInfo& expectedType) {
    return ReadAssetJsonValue(document, expectedType, JsonReadContext());
}

// Runs the two steps one after the other. When the fields cannot be read, the asset already made
// is destroyed with `made`, and only the status reaches the caller.
Result<std::unique_ptr<Asset>> ReadAssetJsonValue(const Json& document, const TypeInfo& expectedType,
                                                  const JsonReadContext& baseContext) {
    auto made = CreateAssetForJson(document, expectedType);
    if (!made) return made;
    if (Status read = ReadAssetFieldsJson(*made.value, document, baseContext); !read)
        return Result<std::unique_ptr<Asset>>::Failure(std::move(read));
    return made;
}

namespace {

using Made = Result<std::unique_ptr<Asset>>;

// The empty asset of the type a file names, once its head has been read.
Made CreateNamedAsset(const std::string& typeName, std::string name, std::string identifier,
                      const TypeInfo& expectedType) {
    // Only asset types of the expected kind are ever built from a file.
    TypeAllowList allowed;
    allowed.AllowDerived(&expectedType);
    JsonReadContext context;
    const TypeInfo* asset = TypeRegistry::Of<Asset>();
    // This check must pass before anything is created: the resolved type is limited to the
    // expected type and those derived from it, so the cast to Asset further down relies on the
    // expected type being an asset type.
    if (!asset || !expectedType.IsA(*asset))
        return Made::Failure(ErrorCode::WrongType, "type '" + expectedType.FullName() + "' is not an asset type");
    const TypeInfo* resolved = detail::ResolveCreatableType(typeName, allowed, &expectedType, context);
    // The context serves only to carry the resolver's reason out as the error text; no fields are
    // read with it.
    if (!resolved) return Made::Failure(ErrorCode::WrongType, context.FullError());
    auto raw = resolved->Create();
    if (!raw) return Made::Failure(ErrorCode::Failed, "type '" + resolved->FullName() + "' cannot be created");
    // The unique_ptr takes the Asset pointer before `raw` lets go of the same instance. Nothing
    // between the two statements can return early, so the instance ends up with exactly one owner.
    std::unique_ptr<Asset> result(static_cast<Asset*>(resolved->CastTo(raw.get(), *asset)));
    raw.release();
    result->SetName(std::move(name));
    result->SetIdentifier(std::move(identifier));
    return Made::Success(std::move(result));
}

// A large text read in place, without a tree. Null on any failure: the tree
// read then runs and reports it, so a text fails exactly as it always did.
std::unique_ptr<Asset> ReadLargeAssetText(std::string_view text, const TypeInfo& expectedType) {
    detail::LargeJsonText parsed;
    if (!parsed.Parse(text)) return nullptr;
    const JsonView document = parsed.Root();
    JsonView type, name, identifier, data;
    if (!document.Find("type", type) || !type.IsString()) return nullptr;
    const bool named = document.Find("name", name);
    // A missing name is allowed and becomes an empty one, but a name of another kind ends this
    // path, as it does in CreateAssetForJson. The two must accept the same files.
    if (named && !name.IsString()) return nullptr;
    const bool identified = document.Find("identifier", identifier);
    if (identified && !identifier.IsString()) return nullptr;
    auto made = CreateNamedAsset(std::string(type.String()), named ? std::string(name.String()) : std::string(),
                                 identified ? std::string(identifier.String()) : std::string(), expectedType);
    if (!made) return nullptr;
    const TypeInfo* dynamicType = TypeRegistry::OfObject(*made.value);
    if (!dynamicType) return nullptr;
    // The field list belongs to the dynamic type; its owner pointer is the most derived object.
    void* owner = dynamic_cast<void*>(made.value.get());
    // A default context suits this path, since ReadAssetJson takes none from its caller and its
    // tree read uses a default one as well.
    JsonReadContext context;
    static const Json emptyData = Json::object();
    const bool read = document.Find("data", data) ? FromJsonOverwrite(*dynamicType, owner, data, context)
                                                  : FromJsonOverwrite(*dynamicType, owner, emptyData, context);
    // The asset may be partly overwritten by now. It goes away with `made`, and the tree read
    // starts again with a fresh one.
    if (!read) return nullptr;
    return std::move(made.value);
}

} // namespace

// Checks the head of the document before any object exists. Only "type" is required; "name" and
// "identifier" may be absent, but {"type": "TextAsset", "name": 5} is refused because the name is
// not a string.
Result<std::unique_ptr<Asset>> CreateAssetForJson(const Json& document, const TypeInfo& expectedType) {
    if (!document.is_object()) return Made::Failure(ErrorCode::BadData, "asset file is not a JSON object");
    auto type = document.find("type");
    if (type == document.end() || !type->is_string()) return Made::Failure(ErrorCode::BadData, "asset file has no type");
    std::string name;
    if (auto it = document.find("name"); it != document.end()) {
        if (!it->is_string()) return Made::Failure(ErrorCode::BadData, "asset name is not a string");
        name = it->get<std::string>();
    }
    std::string identifier;
    if (auto it = document.find("identifier"); it != document.end()) {
        if (!it->is_string()) return Made::Failure(ErrorCode::BadData, "asset identifier is not a string");
        identifier = it->get<std::string>();
    }
    return CreateNamedAsset(type->get_ref<const std::string&>(), std::move(name), std::move(identifier), expectedType);
}

// Fills an asset that already exists, going by its own dynamic type; the document's "type" is not
// looked at again here. On failure the asset may hold some of the new values, so it should not be
// used further.
Status ReadAssetFieldsJson(Asset& asset, const Json& document, const JsonReadContext& baseContext) {
    static const Json emptyData = Json::object();
    // A document that is not an object is treated like one without "data": the iterator equals
    // end() and the empty object is read instead, so the fields keep what they have.
    auto dataIt = document.is_object() ? document.find("data") : document.end();
    const Json& data = dataIt == document.end() ? emptyData : *dataIt;
    const TypeInfo* type = TypeRegistry::OfObject(asset);
    if (!type) return Status::Failure(ErrorCode::WrongType, "asset '" + asset.GetName() + "' has no registered type");
    // Each call works in a context of its own and takes over only the resolver, so errors are
    // collected here and the caller's context stays unchanged and can serve several reads.
    JsonReadContext context;
    context.resolveReference = baseContext.resolveReference;
    // The field list belongs to the dynamic type; its owner pointer is the most derived object.
    if (!FromJsonOverwrite(*type, dynamic_cast<void*>(&asset), data, context))
        return Status::Failure(ErrorCode::BadData,
                               "asset '" + asset.GetName() + "' of type '" + type->FullName() + "': " + context.FullError());
    return {};
}

Result<std::unique_ptr<Asset>> ReadAssetJson(std::string_view text, const TypeInfo& expectedType) {
    // Texts of exactly LargeJsonTextBytes also take the in-place read. When that gives null,
    // control falls through to the tree read below, so a large text that fails is gone through
    // twice, the second time for its error message.
    if (text.size() >= detail::LargeJsonTextBytes) {
        if (auto read = ReadLargeAssetText(text, expectedType)) return Made::Success(std::move(read));
    }
    auto document = ParseJson(text);
    if (!document)
        return Result<std::unique_ptr<Asset>>::Failure(document.status.error, "asset file: " + document.status.message);
    auto read = ReadAssetJsonValue(document.value, expectedType);
    // This has to follow the read, which still takes its values from the document. It runs whether
    // or not the read succeeded.
    detail::EmptyFlatContainers(document.value);
    return read;
}

Json WriteAssetJsonValue(const Asset& asset) {
    JsonWriteContext context;
    return WriteAssetJsonValue(asset, context);
}

Json WriteAssetJsonValue(const Asset& asset, JsonWriteContext& context) {
    const TypeInfo* type = TypeRegistry::OfObject(asset);
    // An unregistered type has no field list to write, so the result is a JSON null, which
    // WriteAssetJson turns into empty text.
    if (!type) return Json();
    Json out = Json::object();
    // Json keeps insertion order, so the order of these assignments is the order in the file. A
    // TextAsset named "intro" with the text "hi" and no identifier gives
    // {"type":"engine::TextAsset","name":"intro","data":{"text":"hi"}}.
    out["type"] = type->FullName();
    out["name"] = asset.GetName();
    if (!asset.GetIdentifier().empty()) out["identifier"] = asset.GetIdentifier();
    // The field list belongs to the dynamic type; its owner pointer is the most
    // derived object.
    const void* object = dynamic_cast<const void*>(&asset);
    out["data"] = ToJsonValue(*type, object, context);
    return out;
}

std::string WriteAssetJson(const Asset& asset) {
    Json value = WriteAssetJsonValue(asset);
    // Without the null check an unregistered asset would be written as the JSON text for null
    // instead of the empty string that callers can test for.
    return value.is_null() ? std::string() : DumpJson(value);
}

} // namespace engine
