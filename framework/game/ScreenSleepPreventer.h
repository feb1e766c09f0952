#pragma once
// Keeps the screen awake while it is enabled, counted with every other holder
// in the screen system.
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class ScreenSleepPreventer : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<ScreenSleepPreventer>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Only a lock this component took is given back.
    bool holdsLock = false;
};

namespace detail {
inline const engine::RegisterType<ScreenSleepPreventer, engine::MonoBehaviour> screenSleepPreventerRegistration{
    "vurn::ScreenSleepPreventer"};
} // namespace detail

} // namespace vurn
