#include "engine/content/Asset.h"

#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct LiveAssets {
    std::mutex mutex;
    std::unordered_map<int, Asset*> byId;
};

LiveAssets& TheLiveAssets() {
    static LiveAssets* live = new LiveAssets();
    return *live;
}

void AddLive(Asset* asset) {
    auto& live = TheLiveAssets();
    std::lock_guard lock(live.mutex);
    live.byId[asset->GetInstanceID()] = asset;
}

} // namespace

Asset::Asset() { AddLive(this); }

Asset::Asset(std::string name) : Object(std::move(name)) { AddLive(this); }

Asset::~Asset() {
    auto& live = TheLiveAssets();
    std::lock_guard lock(live.mutex);
    live.byId.erase(GetInstanceID());
}

Asset* FindAssetByInstanceID(int instanceId) {
    auto& live = TheLiveAssets();
    std::lock_guard lock(live.mutex);
    auto it = live.byId.find(instanceId);
    return it == live.byId.end() ? nullptr : it->second;
}

std::unique_ptr<Asset> CreateAsset(std::string_view typeName, std::string& error) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    const TypeInfo* asset = TypeRegistry::Of<Asset>();
    if (!type) {
        error = "unknown type '" + std::string(typeName) + "'";
        return nullptr;
    }
    if (!asset || !type->IsA(*asset)) {
        error = "type '" + type->FullName() + "' is not an asset type";
        return nullptr;
    }
    auto object = type->Create();
    if (!object) {
        error = "type '" + type->FullName() + "' cannot be created";
        return nullptr;
    }
    auto* made = static_cast<Asset*>(type->CastTo(object.get(), *asset));
    object.release();
    return std::unique_ptr<Asset>(made);
}

} // namespace engine
