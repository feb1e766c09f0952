// Applying a settings reference from the loading system's collection.
#include "framework/game/GameSettingsAssetReference.h"

#include "framework/assets/AssetReferenceHelpers.h"

namespace vurn {

void ApplySettingsReferenceFromCollection(AssetReference<>& target, AssetReferenceCollection* settingsCollection,
                                          const std::string& settingsName) {
    AssetReference<>* entry = settingsCollection ? settingsCollection->GetAssetReferenceByName(settingsName) : nullptr;
    target.CopyFrom(entry);
}

} // namespace vurn
