// ColorValueWrapper: unpacking the stored HSL and packing writes back.
#include "playerdata/ColorValueWrapper.h"

#include "core/math/ColorUtils.h"
#include "playerdata/PlayerValueHelper.h"

namespace vurn {

// Keeps the unpacked colour beside the stored int. A setter changes one component and writes the
// whole cached colour back, so if the int was changed elsewhere, UpdateValues must run first or
// that change is lost.
ColorValueWrapper::ColorValueWrapper(PlayerValuePtr playerValue_) : playerValue(std::move(playerValue_)) {
    UpdateValues();
}

void ColorValueWrapper::Hue(float value) {
    hsl.x = value;
    SetValues();
}

void ColorValueWrapper::Saturation(float value) {
    hsl.y = value;
    SetValues();
}

void ColorValueWrapper::Lightness(float value) {
    hsl.z = value;
    SetValues();
}

// The default is stored before the reload, since the components are read back from the stored int.
void ColorValueWrapper::ResetDefault() {
    if (playerValue) playerValue->Value(playerValue->Default());
    UpdateValues();
}

void ColorValueWrapper::UpdateValues() { hsl = ColorUtils::IntToHSLA(PlayerValueHelper::GetValue(playerValue.get(), 0)); }

void ColorValueWrapper::SetValues() { PlayerValueHelper::SetValue(playerValue.get(), ColorUtils::HSLAToInt(hsl)); }

} // namespace vurn
