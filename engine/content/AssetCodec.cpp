#include "engine/content/AssetCodec.h"

namespace engine {

std::unique_ptr<Asset> ReadAssetJsonValue(const Json& document, const TypeInfo& expectedType, std::string& error) {
    return ReadAssetJsonValue(document, expectedType, JsonReadContext(), error);
}

std::unique_ptr<Asset> ReadAssetJsonValue(const Json& document, const TypeInfo& expectedType,
                                          const JsonReadContext& baseContext, std::string& error) {
    if (!document.is_object()) {
        error = "asset file is not a JSON object";
        return nullptr;
    }
    auto type = document.find("type");
    if (type == document.end() || !type->is_string()) {
        error = "asset file has no type";
        return nullptr;
    }
    std::string name;
    if (auto it = document.find("name"); it != document.end()) {
        if (!it->is_string()) {
            error = "asset name is not a string";
            return nullptr;
        }
        name = it->get<std::string>();
    }
    std::string identifier;
    if (auto it = document.find("identifier"); it != document.end()) {
        if (!it->is_string()) {
            error = "asset identifier is not a string";
            return nullptr;
        }
        identifier = it->get<std::string>();
    }
    static const Json emptyData = Json::object();
    auto dataIt = document.find("data");
    const Json& data = dataIt == document.end() ? emptyData : *dataIt;

    // Only asset types of the expected kind are ever built from a file.
    TypeAllowList allowed;
    allowed.AllowDerived(&expectedType);
    JsonReadContext context;
    context.resolveReference = baseContext.resolveReference;
    const TypeInfo* asset = TypeRegistry::Of<Asset>();
    if (!asset || !expectedType.IsA(*asset)) {
        error = "type '" + expectedType.FullName() + "' is not an asset type";
        return nullptr;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* resolved = detail::ResolveCreatableType(typeName, allowed, &expectedType, context);
    if (!resolved) {
        error = context.FullError();
        return nullptr;
    }
    auto raw = resolved->Create();
    if (!raw) {
        error = "type '" + resolved->FullName() + "' cannot be created";
        return nullptr;
    }
    if (!FromJsonOverwrite(*resolved, raw.get(), data, context)) {
        error = "asset '" + name + "' of type '" + resolved->FullName() + "': " + context.FullError();
        return nullptr;
    }
    std::unique_ptr<Asset> result(static_cast<Asset*>(resolved->CastTo(raw.get(), *asset)));
    raw.release();
    result->SetName(std::move(name));
    result->SetIdentifier(std::move(identifier));
    return result;
}

std::unique_ptr<Asset> ReadAssetJson(std::string_view text, const TypeInfo& expectedType, std::string& error) {
    Json document;
    if (!ParseJson(text, document, error)) {
        error = "asset file: " + error;
        return nullptr;
    }
    return ReadAssetJsonValue(document, expectedType, error);
}

Json WriteAssetJsonValue(const Asset& asset) {
    JsonWriteContext context;
    return WriteAssetJsonValue(asset, context);
}

Json WriteAssetJsonValue(const Asset& asset, JsonWriteContext& context) {
    const TypeInfo* type = TypeRegistry::OfObject(asset);
    if (!type) return Json();
    Json out = Json::object();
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
    return value.is_null() ? std::string() : DumpJson(value);
}

} // namespace engine
