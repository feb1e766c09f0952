// Asset: the list of live assets and finding assets by instance id.
#include "engine/content/Asset.h"

#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// Maps instance ids to assets without owning them. Every constructor of Asset adds its entry and
// the destructor removes it, and the mutex guards each access to the map.
struct LiveAssets {
    std::mutex mutex;
    std::unordered_map<int, Asset*> byId;
};

LiveAssets& TheLiveAssets() {
    // The list is never deleted, so assets destroyed late, while the program's statics are torn
    // down, still find a working map and mutex.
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

// The lock covers only the lookup. The pointer returned does not keep the asset alive, so it is
// good only while the asset's owner keeps it.
Asset* FindAssetByInstanceID(int instanceId) {
    auto& live = TheLiveAssets();
    std::lock_guard lock(live.mutex);
    auto it = live.byId.find(instanceId);
    return it == live.byId.end() ? nullptr : it->second;
}

Result<std::unique_ptr<Asset>> CreateAsset(std::string_view typeName) {
    using Made = Result<std::unique_ptr<Asset>>;
    const TypeInfo* type = TypeRegistry::Find(typeName);
    const TypeInfo* asset = TypeRegistry::Of<Asset>();
    if (!type) return Made::Failure(ErrorCode::NotFound, "unknown type '" + std::string(typeName) + "'");
    if (!asset || !type->IsA(*asset))
        return Made::Failure(ErrorCode::WrongType, "type '" + type->FullName() + "' is not an asset type");
    auto object = type->Create();
    if (!object) return Made::Failure(ErrorCode::WrongType, "type '" + type->FullName() + "' cannot be created");
    // The Asset pointer is taken while `object` still owns the instance; release() then gives that
    // ownership up, leaving the returned unique_ptr as the only owner.
    auto* made = static_cast<Asset*>(type->CastTo(object.get(), *asset));
    object.release();
    return Made::Success(std::unique_ptr<Asset>(made));
}

} // namespace engine
