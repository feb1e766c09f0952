// HardwareSettings: looking up the device's settings once through the installed accessor.
#include "playerdata/graphics/HardwareSettings.h"

namespace vurn {

HardwareSettings HardwareSettings::Settings() {
    IHardwareSettingsAccessor* accessor = engine::ProcessInstance<IHardwareSettingsAccessor>::Get();
    if (!accessor) return {};
    if (!accessor->m_record.isValid) accessor->m_record = accessor->TryGetSettings();
    return accessor->m_record;
}

} // namespace vurn
