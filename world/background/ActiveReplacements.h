#pragma once
// The chain of asset replacements in force inside a background copy: each link adds a set
// over the chain outside it, and a lookup takes the innermost matching pair.

#include <memory>

#include "framework/assets/AssetReference.h"

namespace engine {
class Object;
}

namespace vurn {

class IActiveReplacements {
public:
    virtual ~IActiveReplacements() = default;
    // What to use in place of the key; false when nothing replaces it.
    virtual bool TryGetAssetReference(AssetReference<>* reference, AssetReference<>*& replacement) = 0;
    // The loaded asset of what replaces the reference (its own asset without a pair).
    virtual bool TryGetObject(AssetReference<>* reference, engine::Object*& replacement) = 0;
    virtual bool TryGetObject(engine::Object* object, engine::Object*& replacement) = 0;
};

// One link: the set it adds and the chain outside it; neither for a layer's root chain.
class ActiveReplacements : public IActiveReplacements {
public:
    ActiveReplacements() = default;
    ActiveReplacements(std::shared_ptr<IActiveReplacements> parent_, std::shared_ptr<IActiveReplacements> active_)
        : parent(std::move(parent_)), active(std::move(active_)) {}

    bool TryGetAssetReference(AssetReference<>* reference, AssetReference<>*& replacement) override;
    bool TryGetObject(AssetReference<>* reference, engine::Object*& replacement) override;
    bool TryGetObject(engine::Object* object, engine::Object*& replacement) override;

    std::shared_ptr<IActiveReplacements> parent;
    std::shared_ptr<IActiveReplacements> active;
};

} // namespace vurn
