// Lookups in one authored set of replacement pairs.
#include "world/background/BackgroundReplacedBackgroundObjects.h"

#include "framework/assets/AssetReferenceHelpers.h"

namespace vurn {

// Looks a reference or an object up in the matching list of pairs, returning whether a pair
// matched and handing back what to use. The reference and object overloads that miss hand back the
// input itself, so the out value is usable either way. The overload from reference to object runs
// the reference lookup first, then loads whichever reference came out of it.
bool BackgroundReplacedBackgroundObjects::TryGetAssetReference(AssetReference<>* reference,
                                                               AssetReference<>*& replacement) {
    replacement = reference;
    if (!AssetReferenceHelpers::HasAsset(reference)) return false;
    bool found = false;
    // Pairs are compared with the input, not with an earlier hit, so replacements don't chain:
    // with A to B and B to C, A gives B. The result points into this vector and lasts only until
    // the vector reallocates.
    for (AssetReferenceReplacement& pair : assetReferences) {
        if (!AssetReference<>::Equals(&pair.original, reference)) continue;
        replacement = &pair.replaceWith;
        found = true;
    }
    return found;
}

bool BackgroundReplacedBackgroundObjects::TryGetObject(AssetReference<>* reference, engine::Object*& replacement) {
    AssetReference<>* used = nullptr;
    const bool found = TryGetAssetReference(reference, used);
    // Found and loaded are separate answers: a matching pair whose asset fails to load returns
    // true with a null object.
    replacement = used && used->AttemptLoad() ? used->loadedObject() : nullptr;
    return found;
}

bool BackgroundReplacedBackgroundObjects::TryGetObject(engine::Object* object, engine::Object*& replacement) {
    replacement = object;
    if (!object) return false;
    bool found = false;
    for (const ObjectReplacement& pair : assets) {
        if (pair.original.Get() != object) continue;
        replacement = pair.replaceWith.Get();
        found = true;
    }
    return found;
}

} // namespace vurn
