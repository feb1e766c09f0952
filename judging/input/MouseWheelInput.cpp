// MouseWheelInput: whether the mouse always moves the wheel.
#include "judging/input/MouseWheelInput.h"

#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

bool MouseWheelInput::MouseAlwaysMoves() {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    if (!settings) return true;
    return PlayerValueHelper::GetValue(settings->MouseAlwaysMoves, 1) != 0;
}

} // namespace vurn
