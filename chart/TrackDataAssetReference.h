#pragma once
// The asset reference to a chart, with its active flag for charts in custom files.

#include "chart/TrackData.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

// The asset reference to a chart. Its active flag (a difficulty switched on or
// off in the editor) only counts for a chart inside a custom file.
class TrackDataAssetReference : public AssetReference<TrackData> {
public:
    using AssetReference<TrackData>::AssetReference;

    bool Active() const { return !IsCustomFile() || _active; }
    void Active(bool value) {
        if (IsCustomFile()) _active = value;
    }

    static void DescribeFields(engine::FieldList<TrackDataAssetReference>& f) {
        f.Base<AssetReference<TrackData>>();
        f.Add("_active", &TrackDataAssetReference::_active);
    }

protected:
    // A chart loaded again while its sections are built rebuilds them at once.
    void OnLoaded() override {
        AssetReference<TrackData>::OnLoaded();
        TrackData* chart = assetWithoutLoading();
        if (chart && chart->IsAllDataLoaded()) {
            chart->ResetLoadedData();
            chart->LoadAllNeededData();
        }
    }
    // What the chart loaded goes with its last holder.
    void OnBeforeLastUnload() override {
        AssetReference<TrackData>::OnBeforeLastUnload();
        if (TrackData* chart = assetWithoutLoading()) {
            chart->UnloadClipInfo();
            chart->UnloadBackground();
        }
    }

private:
    bool _active = true;
};

namespace detail {
inline const engine::RegisterType<TrackDataAssetReference, AssetReference<>> trackDataAssetReferenceType{
    "vurn::TrackDataAssetReference"};
}

}  // namespace vurn
