#pragma once
// The world assets a chart names. The backgrounds and ground subsystem is not
// built yet: these hold only what the chart model reads of them, so charts can
// store and load their references now.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "chart/FacetedGroundSettings.h"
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

// Named ground looks; the first is the default.
class FacetedGroundSettingsCollection : public engine::Asset {
public:
    struct GroundSettings {
        std::string name;
        SessionReference<FacetedGroundSettings> groundSettings;

        static void DescribeFields(engine::FieldList<GroundSettings>& f) {
            f.Add("name", &GroundSettings::name);
            f.Add("groundSettings", &GroundSettings::groundSettings);
        }
    };

    std::vector<GroundSettings> colletion;

    // The index of the first entry of that name, else -1.
    int GetIndexOfGroundSettingsName(std::string_view name) const {
        for (std::size_t i = 0; i < colletion.size(); ++i)
            if (colletion[i].name == name) return static_cast<int>(i);
        return -1;
    }
    // The first entry of that name; none when there is none.
    FacetedGroundSettings* GetSettingsForName(std::string_view name) const {
        const int index = GetIndexOfGroundSettingsName(name);
        return index < 0 ? nullptr : colletion[static_cast<std::size_t>(index)].groundSettings.Get();
    }
    FacetedGroundSettings* GetDefault() const {
        return colletion.empty() ? nullptr : colletion.front().groundSettings.Get();
    }
    // The name `direction` entries on from settingsName (an unknown name counts as the first),
    // wrapped into the list; empty for an empty collection.
    std::string GetNext(std::string_view settingsName, int direction) const;
    // Asset files cannot link assets yet, so an entry without settings takes the ground settings
    // "<name> Ground" of the loaded bundle `bundleName`, when it holds them.
    void ResolveEntriesByName(std::string_view bundleName);

    static void DescribeFields(engine::FieldList<FacetedGroundSettingsCollection>& f) {
        f.Base<engine::Asset>();
        f.Add("colletion", &FacetedGroundSettingsCollection::colletion);
    }
};

// Ground looks by name along a section, in seconds from the section's start.
class FacetedGroundSettingsOverTime : public engine::Asset {
public:
    struct NamedSettingAtTime {
        float time = 0.0f;
        float transitionLength = 0.0f;
        std::string name;

        float Time() const { return time; }
        void Time(float value) { time = value; }
        float TransitionLength() const { return transitionLength; }
        void TransitionLength(float value) { transitionLength = value; }

        static void DescribeFields(engine::FieldList<NamedSettingAtTime>& f) {
            f.Add("time", &NamedSettingAtTime::time);
            f.Add("transitionLength", &NamedSettingAtTime::transitionLength);
            f.Add("name", &NamedSettingAtTime::name);
        }
    };

    std::vector<NamedSettingAtTime> settingsOverTime;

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
    void Time(float value) { time = value; }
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
