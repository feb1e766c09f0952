#pragma once
// Loaders that fill a background copy with further copies when it comes into use:
// one template at the loader's own place, or one in each of its child slots.

#include <vector>

#include "chart/OrientedPoint.h"
#include "core/collections/ListPool.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "world/background/BackgroundAssetInstance.h"
#include "world/background/BackgroundBehaviour.h"

namespace engine {
class Transform;
}

namespace vurn {

class BackgroundTemplateLoader : public BackgroundBehaviour {
public:
    SceneObjectAssetReference templateReference;
    BackgroundAssetInstance::Reference instance;

    void OnActivatingBackgroundAsset() override;
    void OnDeactivatingBackgroundAsset() override;
    void GetDependantAssets(std::vector<AssetReference<>*>& into) override;

    static void DescribeFields(engine::FieldList<BackgroundTemplateLoader>& f) {
        f.Add("template", &BackgroundTemplateLoader::templateReference);
    }
};

class BackgroundTemplateLoadInChildren : public BackgroundBehaviour {
public:
    static constexpr const char* ContainerName = "Instances Container";

    SceneObjectAssetReference templateReference;
    bool wrapChildren = false;
    // One reference per slot, in slot order, and the transforms copies were spawned under.
    ListPool<BackgroundAssetInstance::Reference>::OnDemandBlock instances;
    ListPool<engine::Handle<engine::Transform>>::OnDemandBlock spawnedInTransforms;
    engine::Handle<engine::Transform> instancesContainer;
    OrientedScaledPoint createdForUnwrappedPoint;
    OrientedScaledPoint createdForWorldPoint;

    // The direct children less the container.
    int ShouldBeCount() const;
    void SetInstancesContainerPoint();

    void OnActivatingBackgroundAsset() override;
    void OnDeactivatingBackgroundAsset() override;
    void GetDependantAssets(std::vector<AssetReference<>*>& into) override;
    // Only the container follows; the slots' copies stay.
    void OnTransformChanged() override { SetInstancesContainerPoint(); }
    void ShouldDoFullReactivationForAssetSpawn(const BackgroundSpawnState& newState, bool& fullReactivation) override;

    static void DescribeFields(engine::FieldList<BackgroundTemplateLoadInChildren>& f) {
        f.Add("template", &BackgroundTemplateLoadInChildren::templateReference);
        f.Add("wrapChildren", &BackgroundTemplateLoadInChildren::wrapChildren);
    }

protected:
    // Deactivates first: its hook walks the spawned-in list, which must still be ours.
    void OnDestroy() override;
};

inline const engine::RegisterType<BackgroundTemplateLoader, BackgroundBehaviour> backgroundTemplateLoaderType{
    "vurn::BackgroundTemplateLoader"};
inline const engine::RegisterType<BackgroundTemplateLoadInChildren, BackgroundBehaviour>
    backgroundTemplateLoadInChildrenType{"vurn::BackgroundTemplateLoadInChildren"};

} // namespace vurn
