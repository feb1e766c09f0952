// Lookups along a chain of replacement sets, innermost first.
#include "world/background/ActiveReplacements.h"

namespace vurn {
namespace {

// The link's own set first, then the chain outside it. With no parent a failed lookup
// leaves what the set left (the key), or nothing without a set.
template <class K, class V, class F>
bool Lookup(IActiveReplacements* active, IActiveReplacements* parent, K key, V& replacement, F&& lookup) {
    replacement = nullptr;
    if (active && lookup(*active, key, replacement)) return true;
    if (parent) return lookup(*parent, key, replacement);
    return false;
}

} // namespace

bool ActiveReplacements::TryGetAssetReference(AssetReference<>* reference, AssetReference<>*& replacement) {
    return Lookup(active.get(), parent.get(), reference, replacement,
                  [](IActiveReplacements& set, AssetReference<>* key, AssetReference<>*& out) {
                      return set.TryGetAssetReference(key, out);
                  });
}

bool ActiveReplacements::TryGetObject(AssetReference<>* reference, engine::Object*& replacement) {
    return Lookup(active.get(), parent.get(), reference, replacement,
                  [](IActiveReplacements& set, AssetReference<>* key, engine::Object*& out) {
                      return set.TryGetObject(key, out);
                  });
}

bool ActiveReplacements::TryGetObject(engine::Object* object, engine::Object*& replacement) {
    return Lookup(active.get(), parent.get(), object, replacement,
                  [](IActiveReplacements& set, engine::Object* key, engine::Object*& out) {
                      return set.TryGetObject(key, out);
                  });
}

} // namespace vurn
