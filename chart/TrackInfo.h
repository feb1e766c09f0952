#pragma once

#include "engine/content/Asset.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

// A track's metadata asset. Its fields and statistics come with the track
// metadata; setups only need to name it.
class TrackInfo : public engine::Asset {
public:
    static void DescribeFields(engine::FieldList<TrackInfo>& f) { f.Base<engine::Asset>(); }
};

class TrackInfoAssetReference : public AssetReference<TrackInfo> {
public:
    using AssetReference<TrackInfo>::AssetReference;
    static void DescribeFields(engine::FieldList<TrackInfoAssetReference>& f) { f.Base<AssetReference<TrackInfo>>(); }
};

namespace detail {
inline const engine::RegisterType<TrackInfo, engine::Asset> trackInfoType{"vurn::TrackInfo"};
inline const engine::RegisterType<TrackInfoAssetReference, AssetReference<>> trackInfoAssetReferenceType{
    "vurn::TrackInfoAssetReference"};
}  // namespace detail

}  // namespace vurn
