#pragma once
// The base of settings assets whose edits are counted so the handles using them notice.
#include <cstdint>
#include <string>

#include "engine/content/Asset.h"

namespace vurn {

// Base of settings assets whose edits must reach the handles that use them:
// every change after the asset came to life is counted.
class LoadingHandleAsset : public engine::Asset {
public:
    LoadingHandleAsset() = default;
    explicit LoadingHandleAsset(std::string name) : engine::Asset(std::move(name)) {}

    std::int32_t ChangeCount() const { return changeCount; }
    bool HasBeenLoaded() const { return hasBeenLoaded; }

    // The asset came to life. The engine has no such callback for assets, so
    // code that makes one in memory calls it; reading one from data counts too.
    virtual void OnCreated() { hasBeenLoaded = true; }
    virtual void OnBeforeSerialize() {}
    // The first read of a fresh asset is not a change; later reads are.
    virtual void OnAfterDeserialize() {
        SignalChange();
        hasBeenLoaded = true;
    }
    virtual void SignalChange();
    virtual void SetDirty() { SignalChange(); }

    // False for a missing asset; else signals its change.
    static bool SignalChange(LoadingHandleAsset* asset);

    static void DescribeFields(engine::FieldList<LoadingHandleAsset>& f) { f.Base<engine::Asset>(); }

private:
    std::int32_t changeCount = 0;
    bool hasBeenLoaded = false;
};

class LoadingHandleAssetHelper {
public:
    // -1 for a missing asset; holders keep the count and compare it to notice edits.
    static std::int32_t GetChangeCount(const LoadingHandleAsset* asset) { return asset ? asset->ChangeCount() : -1; }
};

namespace detail {
inline const engine::RegisterType<LoadingHandleAsset, engine::Asset> loadingHandleAssetRegistration{
    "vurn::LoadingHandleAsset"};
} // namespace detail

} // namespace vurn
