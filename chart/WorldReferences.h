#pragma once
// The world assets a chart names. The backgrounds and ground subsystem is not
// built yet: these hold only what the chart model reads of them, so charts can
// store and load their references now.

#include <string>

#include "core/math/SphereSizeSettings.h"
#include "engine/content/Asset.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

class Background : public engine::Asset {
public:
    float wrapAroundSphereOfSize = 0.0f;  // radius of the world sphere, 0 for no wrapping
    float sphereXScale = 1.0f;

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

class FacetedGroundSettingsCollection : public engine::Asset {
public:
    static void DescribeFields(engine::FieldList<FacetedGroundSettingsCollection>& f) { f.Base<engine::Asset>(); }
};

class FacetedGroundSettingsOverTime : public engine::Asset {
public:
    static void DescribeFields(engine::FieldList<FacetedGroundSettingsOverTime>& f) { f.Base<engine::Asset>(); }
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
