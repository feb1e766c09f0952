// AssetReferenceHelpers: same-type copies, and finding references in a collection by name.
#include "framework/assets/AssetReferenceHelpers.h"

#include <typeindex>

namespace vurn {

// The copy is made through the type registry, because a base pointer alone doesn't tell which
// AssetReference<T> to construct.
std::unique_ptr<AssetReference<>> AssetReferenceHelpers::CreateCopySameType(AssetReference<>* reference) {
    if (!reference) return nullptr;
    // typeid of the dereferenced polymorphic object gives its dynamic type, not the base type.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(std::type_index(typeid(*reference)));
    const engine::TypeInfo* base = engine::TypeRegistry::Of<AssetReference<>>();
    if (!type || !base || !type->CanCreate()) return nullptr;
    auto made = type->Create();
    auto* copy = static_cast<AssetReference<>*>(type->CastTo(made.get(), *base));
    if (!copy) return nullptr;
    // Ownership moves only after the cast succeeded; on the early return above, made still
    // destroys the object.
    made.release();
    std::unique_ptr<AssetReference<>> result(copy);
    result->CopyFrom(reference);
    return result;
}

AssetReference<>* AssetReferenceCollection::GetAssetReferenceByName(const std::string& name) {
    for (auto& entry : namedAssets)
        if (entry.name == name) return entry.reference.get();
    // A repeated lookup finds this entry, so an unknown name is added once.
    namedAssets.push_back(NamedAsset{name, nullptr});
    return nullptr;
}

} // namespace vurn
