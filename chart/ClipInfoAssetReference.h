#pragma once
// The asset reference to a clip info; the clip's audio goes with its last holder.

#include "chart/ClipInfo.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

// The asset reference to a clip info. The clip's audio is only needed while
// someone holds its clip info, so it goes with the last holder.
class ClipInfoAssetReference : public AssetReference<ClipInfo> {
public:
    using AssetReference<ClipInfo>::AssetReference;

    static void DescribeFields(engine::FieldList<ClipInfoAssetReference>& f) { f.Base<AssetReference<ClipInfo>>(); }

protected:
    void OnBeforeLastUnload() override {
        AssetReference<ClipInfo>::OnBeforeLastUnload();
        ClipInfo* clipInfo = assetWithoutLoading();
        if (clipInfo && clipInfo->clipAssetReference) clipInfo->clipAssetReference->Unload();
    }
};

namespace detail {
inline const engine::RegisterType<ClipInfoAssetReference, AssetReference<>> clipInfoAssetReferenceType{
    "vurn::ClipInfoAssetReference"};
}

}  // namespace vurn
