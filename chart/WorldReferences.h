#pragma once
// The world assets a chart names. The backgrounds and ground subsystem is not
// built yet: these hold only what the chart model reads of them, so charts can
// store and load their references now.

#include <map>
#include <string>
#include <vector>

#include "chart/SessionReference.h"
#include "core/math/SphereSizeSettings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/Asset.h"
#include "engine/math/Vector3.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Mesh.h"
#include "framework/assets/AssetReference.h"
#include "framework/assets/LoadingHandleAsset.h"
#include "framework/assets/SceneObjectAssetReference.h"

namespace vurn {

// One look of the faceted ground. Until the ground exists it is only a named asset.
class FacetedGroundSettings : public engine::Asset {
public:
    static void DescribeFields(engine::FieldList<FacetedGroundSettings>& f) { f.Base<engine::Asset>(); }
};

// Named ground looks; the first is the default.
class FacetedGroundSettingsCollection : public engine::Asset {
public:
    struct NamedSettings {
        std::string name;
        SessionReference<FacetedGroundSettings> groundSettings;

        static void DescribeFields(engine::FieldList<NamedSettings>& f) {
            f.Add("name", &NamedSettings::name);
            f.Add("groundSettings", &NamedSettings::groundSettings);
        }
    };

    std::vector<NamedSettings> colletion;

    // The first entry of that name; none when there is none.
    FacetedGroundSettings* GetSettingsForName(const std::string& name) const {
        for (const NamedSettings& entry : colletion)
            if (entry.name == name) return entry.groundSettings.Get();
        return nullptr;
    }
    FacetedGroundSettings* GetDefault() const {
        return colletion.empty() ? nullptr : colletion.front().groundSettings.Get();
    }

    static void DescribeFields(engine::FieldList<FacetedGroundSettingsCollection>& f) {
        f.Base<engine::Asset>();
        f.Add("colletion", &FacetedGroundSettingsCollection::colletion);
    }
};

// Ground looks by name along a section, in seconds from the section's start.
class FacetedGroundSettingsOverTime : public engine::Asset {
public:
    struct NamedSettingsAtTime {
        float time = 0.0f;
        float transitionLength = 0.0f;
        std::string name;

        static void DescribeFields(engine::FieldList<NamedSettingsAtTime>& f) {
            f.Add("time", &NamedSettingsAtTime::time);
            f.Add("transitionLength", &NamedSettingsAtTime::transitionLength);
            f.Add("name", &NamedSettingsAtTime::name);
        }
    };

    std::vector<NamedSettingsAtTime> settingsOverTime;

    static void DescribeFields(engine::FieldList<FacetedGroundSettingsOverTime>& f) {
        f.Base<engine::Asset>();
        f.Add("settingsOverTime", &FacetedGroundSettingsOverTime::settingsOverTime);
    }
};

// A ground look from a track time on, blended in over its transition.
struct FacetedGroundSettingsAtTime {
    float time = 0.0f;
    float transitionLength = 0.0f;
    engine::Handle<FacetedGroundSettings> groundSettings;

    float Time() const { return time; }
    float TransitionLength() const { return transitionLength; }
    void TransitionLength(float value) { transitionLength = value; }
};

// One look of the world behind the track, named by a chart's background entries.
class Background : public LoadingHandleAsset {
public:
    struct BackgroundChunk {
        SceneObjectAssetReference assetReference;

        static void DescribeFields(engine::FieldList<BackgroundChunk>& f) {
            f.Add("assetReference", &BackgroundChunk::assetReference);
        }
    };

    // An object placed at a time of the background (-1 or less: always present).
    struct BackgroundObject {
        float time = 0.0f;
        bool onSphere = false;  // not read by the game
        bool centeredOnX = false;
        bool centeredOnY = false;
        bool inheritRotation = false;
        engine::Vector3 scale;  // about zero: unit scale
        engine::Vector3 rotation;
        engine::Vector3 offset;
        SceneObjectAssetReference templateReference;
        int repeats = 0;
        float timePerRepeat = 0.0f;
        engine::Vector3 offsetPerRepeat;

        static void DescribeFields(engine::FieldList<BackgroundObject>& f);
    };

    engine::Handle<engine::Cubemap> skyboxTexture;
    engine::Handle<engine::AnimationClip> lightingAnimation;
    float wrapAroundSphereOfSize = 0.0f;  // radius of the world sphere, about 0 for no wrapping
    float _sphereXScale = 0.0f;
    float chunkLength = 0.0f;  // exactly 0: no chunks
    std::vector<BackgroundChunk> chunks;
    std::vector<SceneObjectAssetReference> globalObjects;
    std::vector<BackgroundObject> backgroundObjects;
    std::vector<FacetedGroundSettingsAtTime> facetedGroundSettingsAtTime;

    // An unset (about 0) x scale means 2.
    float sphereXScale() const;
    // Wrapped into the cycle (-1 is the last); none for no chunks.
    const BackgroundChunk* GetChunkForIndex(int chunkIndex) const;
    // The wrapped meshes, emptied first when they were made for another sphere.
    std::map<std::string, engine::Handle<engine::Mesh>>& GetMeshCache(const SphereSizeSettings& forSettings);
    // Global objects, then chunks, then timed objects' templates.
    void GetDependantAssets(std::vector<AssetReference<>*>& into);

    void SignalChange() override;
    void UnloadMeshCache();
    void UnloadBackgroundObjects();
    void UnloadBackgroundChunks();
    void UnloadAll();

    static void DescribeFields(engine::FieldList<Background>& f);

private:
    std::map<std::string, engine::Handle<engine::Mesh>> _meshCache;
    SphereSizeSettings _meshCacheIsForSettings;
};

struct BackgroundHelper {
    // Default (80, 1) for a missing asset.
    static SphereSizeSettings GetBackgroundSphereSizeSettings(const Background* background) {
        if (!background) return SphereSizeSettings::Default;
        return SphereSizeSettings{background->wrapAroundSphereOfSize, background->sphereXScale()};
    }
};

class BackgroundAssetReference : public AssetReference<Background> {
public:
    using AssetReference<Background>::AssetReference;
    // The last holder lets go of the background's templates and wrapped meshes.
    void OnBeforeLastUnload() override;
    static void DescribeFields(engine::FieldList<BackgroundAssetReference>& f) { f.Base<AssetReference<Background>>(); }
};

class FacetedGroundSettingsCollectionAssetReference : public AssetReference<FacetedGroundSettingsCollection> {
public:
    using AssetReference<FacetedGroundSettingsCollection>::AssetReference;
    static void DescribeFields(engine::FieldList<FacetedGroundSettingsCollectionAssetReference>& f) {
        f.Base<AssetReference<FacetedGroundSettingsCollection>>();
    }
};

class FacetedGroundSettingsOverTimeAssetReference : public AssetReference<FacetedGroundSettingsOverTime> {
public:
    using AssetReference<FacetedGroundSettingsOverTime>::AssetReference;
    static void DescribeFields(engine::FieldList<FacetedGroundSettingsOverTimeAssetReference>& f) {
        f.Base<AssetReference<FacetedGroundSettingsOverTime>>();
    }
};

namespace detail {
inline const engine::RegisterType<Background, engine::Asset> backgroundType{"vurn::Background"};
inline const engine::RegisterType<FacetedGroundSettings, engine::Asset> groundSettingsType{
    "vurn::FacetedGroundSettings"};
inline const engine::RegisterType<FacetedGroundSettingsCollection, engine::Asset> groundCollectionType{
    "vurn::FacetedGroundSettingsCollection"};
inline const engine::RegisterType<FacetedGroundSettingsOverTime, engine::Asset> groundOverTimeType{
    "vurn::FacetedGroundSettingsOverTime"};
inline const engine::RegisterType<BackgroundAssetReference, AssetReference<>> backgroundReferenceType{
    "vurn::BackgroundAssetReference"};
inline const engine::RegisterType<FacetedGroundSettingsCollectionAssetReference, AssetReference<>>
    groundCollectionReferenceType{"vurn::FacetedGroundSettingsCollectionAssetReference"};
inline const engine::RegisterType<FacetedGroundSettingsOverTimeAssetReference, AssetReference<>>
    groundOverTimeReferenceType{"vurn::FacetedGroundSettingsOverTimeAssetReference"};
}  // namespace detail

}  // namespace vurn
