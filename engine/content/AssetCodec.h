#pragma once
// Asset files: compact JSON of the form
//     {"type": "<full or simple type name>", "name": "<asset name>", "data": {<fields>}}
// with an optional "identifier" after "name". `data` holds the type's listed
// fields (see Fields.h); members it lacks keep the type's defaults.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/content/Json.h"

namespace engine {

// Builds a new asset from asset-file text. The type named in the text must be a
// registered, creatable asset type that is `expectedType` or derives from it;
// anything else is refused, with nothing built. Ownership of the result passes
// to the caller.
Result<std::unique_ptr<Asset>> ReadAssetJson(std::string_view text, const TypeInfo& expectedType);
Result<std::unique_ptr<Asset>> ReadAssetJsonValue(const Json& document, const TypeInfo& expectedType);
// The same with the caller's resolver for references to other objects (a bundle
// resolving references to its own assets); `context` is only read from.
Result<std::unique_ptr<Asset>> ReadAssetJsonValue(const Json& document, const TypeInfo& expectedType,
                                                  const JsonReadContext& context);

// The read above in two steps, so that the reading can run away from the main
// thread while the object is made on it. First the named, empty asset of the
// type the document names, with the same checks (main thread); then its fields
// from the document's "data" (any thread, when `context` resolves references
// without looking up live objects). A failed second step leaves the asset to be
// dropped.
Result<std::unique_ptr<Asset>> CreateAssetForJson(const Json& document, const TypeInfo& expectedType);
Status ReadAssetFieldsJson(Asset& asset, const Json& document, const JsonReadContext& context);

template <class T>
    requires std::is_base_of_v<Asset, T>
Result<std::unique_ptr<T>> ReadAssetJson(std::string_view text) {
    const TypeInfo* expected = TypeRegistry::Of<T>();
    if (!expected) return Result<std::unique_ptr<T>>::Failure(ErrorCode::WrongType, "asset type is not registered");
    auto asset = ReadAssetJson(text, *expected);
    if (!asset) return Result<std::unique_ptr<T>>::Failure(std::move(asset.status));
    return Result<std::unique_ptr<T>>::Success(std::unique_ptr<T>(dynamic_cast<T*>(asset.value.release())));
}

// The asset-file text of an asset of a registered type (empty when unregistered).
std::string WriteAssetJson(const Asset& asset);
Json WriteAssetJsonValue(const Asset& asset);
// The same with the caller's way of writing references to other objects.
Json WriteAssetJsonValue(const Asset& asset, JsonWriteContext& context);

} // namespace engine
