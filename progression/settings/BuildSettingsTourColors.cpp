// BuildSettingsTourColors: the tour build settings' gradient colours.
#include "progression/settings/BuildSettingsTourColors.h"

#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "framework/assets/AssetReferenceHelpers.h"

namespace vurn {

BuildSettingsTourColors* BuildSettingsTourColors::Instance() {
    return engine::ProcessInstance<BuildSettingsTourColors>::Get();
}

// A reference that names no asset is turned away before asset() is asked. Callers must handle null
// in either case, and may ask again later, as nothing is cached here.
MenuColors* BuildSettingsTourColors::MenuColorsAsset() {
    if (!AssetReferenceHelpers::HasAsset(&menuColors)) return nullptr;
    return menuColors.asset();
}

// Each string is the name its field is registered under and is independent of the C++ member name,
// so renaming a member does not require changing the string. The base call comes first and brings
// in the fields of engine::Asset.
void BuildSettingsTourColors::DescribeFields(engine::FieldList<BuildSettingsTourColors>& f) {
    f.Base<engine::Asset>();
    f.Add("menuColors", &BuildSettingsTourColors::menuColors);
    f.Add("unlockTypeColors", &BuildSettingsTourColors::unlockTypeColors);
    f.Add("unlockLevelLockedGradientColor", &BuildSettingsTourColors::unlockLevelLockedGradientColor);
    f.Add("unlockLevelUnlockedGradientColor", &BuildSettingsTourColors::unlockLevelUnlockedGradientColor);
    f.Add("unlockCoinLockedGradientColor", &BuildSettingsTourColors::unlockCoinLockedGradientColor);
    f.Add("unlockCoinUnlockedGradientColor", &BuildSettingsTourColors::unlockCoinUnlockedGradientColor);
}

} // namespace vurn
