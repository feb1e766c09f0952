#pragma once
// Repeats a template along the track, one copy per index, each index a fixed step of track
// time or a fixed offset away, keeping only the indices in a window around the current time or distance.

#include <vector>

#include "core/collections/GrowingList.h"
#include "core/collections/IntRange.h"
#include "core/collections/UnorderedArray.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "world/background/BackgroundAssetInstance.h"
#include "world/background/BackgroundBehaviour.h"

namespace vurn {

class RepeatedBackgroundTemplateLoader : public BackgroundBehaviour {
public:
    static constexpr int MaxUnclaimedInstances = 3;
    static constexpr IntRange IndexClamp{-100, 100};

    SceneObjectAssetReference templateReference;
    float timePerInstance = 0.0f;  // about 0: spaced by offset
    engine::Vector3 offsetPerInstance;
    bool wrapInstances = false;

    GrowingList<BackgroundAssetInstance::Reference> activeInstances;
    UnorderedArray<BackgroundAssetInstance::Reference> unclaimedInstances;
    IntRange createdInMinimumRange{0, 0};  // half-open

    // Half-open; empty while the graphics settings switch repetitions off.
    IntRange GetIndexRangeToCreateIn() const;
    void CreateRequiredInstances();
    void RemoveAllInstances();
    BackgroundSpawnState GetSpawnStateForIndex(int index);

    void OnActivatingBackgroundAsset() override;
    void OnDeactivatingBackgroundAsset() override { RemoveAllInstances(); }
    void GetDependantAssets(std::vector<AssetReference<>*>& into) override;

    static void DescribeFields(engine::FieldList<RepeatedBackgroundTemplateLoader>& f) {
        f.Add("template", &RepeatedBackgroundTemplateLoader::templateReference);
        f.Add("timePerInstance", &RepeatedBackgroundTemplateLoader::timePerInstance);
        f.Add("offsetPerInstance", &RepeatedBackgroundTemplateLoader::offsetPerInstance);
        f.Add("wrapInstances", &RepeatedBackgroundTemplateLoader::wrapInstances);
    }

protected:
    void Update() override { CreateRequiredInstances(); }

private:
    void SetUnclaimed(int index);
    BackgroundAssetInstance::Reference GrabUnclaimed(int index);
    void CreateForLocalIndex(int index);
};

inline const engine::RegisterType<RepeatedBackgroundTemplateLoader, BackgroundBehaviour>
    repeatedBackgroundTemplateLoaderType{"vurn::RepeatedBackgroundTemplateLoader"};

} // namespace vurn
