// LoadingHandleAsset: counting changes after the asset came to life.
#include "framework/assets/LoadingHandleAsset.h"

#include "framework/assets/AssetLoadingSystem.h"

namespace vurn {

void LoadingHandleAsset::SignalChange() {
    if (!hasBeenLoaded) return;
    ++changeCount;
    AssetLoadingSystem::SignalObjectDataChanged(this);
}

bool LoadingHandleAsset::SignalChange(LoadingHandleAsset* asset) {
    if (!asset) return false;
    asset->SignalChange();
    return true;
}

} // namespace vurn
