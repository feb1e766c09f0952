#pragma once
// The world assets a chart names. The backgrounds and ground subsystem is not
// built yet: these hold only what the chart model reads of them, so charts can
// store and load their references now.

#include <string>
#include <vector>

#include "chart/SessionReference.h"
#include "core/math/SphereSizeSettings.h"
#include "engine/content/Asset.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

class Background : public engine::Asset {
public:
    float wrapAroundSphereOfSize = 0.0f;  // radius of the world sphere, 0 for no wrapping
    float sphereXScale = 1.0f;

    // The assets that load with it; none until backgrounds have elements of their own.
    void GetDependantAssets(std::vector<AssetReference<>*>&) const {}

    static void DescribeFields(engine::FieldList<Background>& f) {
        f.Base<engine::Asset>();
        f.Add("wrapAroundSphereOfSize", &Background::wrapAroundSphereOfSize);
        f.Add("sphereXScale", &Background::sphereXScale);
    }
};

struct BackgroundHelper {
    static SphereSizeSettings GetBackgroundSphereSizeSettings(const Background* background) {
        if (!background) return SphereSizeSettings::Default;
        return SphereSizeSettings{background->wrapAroundSphereOfSize, background->sphereXScale};
    }
};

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

class BackgroundAssetReference : public AssetReference<Background> {
public:
    using AssetReference<Background>::AssetReference;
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
