#pragma once
// Shows or hides scene objects by stored per-user player values.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "playerdata/PlayerValues.h"

namespace vurn {

class ToggleObjectWithSetting : public engine::MonoBehaviour {
public:
    class Toggler {
    public:
        // The key of a per-user player value.
        std::string setting;
        std::vector<engine::Handle<engine::GameObject>> objectToToggle;
        // Shown while the value is non-zero (true) or while it is zero (false).
        bool enabledWithSetting = true;
        // Found at start; not stored.
        PlayerValuePtr iSetting;

        static void DescribeFields(engine::FieldList<Toggler>& f) {
            f.Add("setting", &Toggler::setting);
            f.Add("objectToToggle", &Toggler::objectToToggle);
            f.Add("enabledWithSetting", &Toggler::enabledWithSetting);
        }
    };

    std::vector<Toggler> togglers;

    static void DescribeFields(engine::FieldList<ToggleObjectWithSetting>& f) {
        f.Add("togglers", &ToggleObjectWithSetting::togglers);
    }

protected:
    // Finds each toggler's value; one without a value is dropped.
    void Start() override;
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<ToggleObjectWithSetting, engine::MonoBehaviour> toggleObjectWithSettingRegistration{
    "vurn::ToggleObjectWithSetting"};
} // namespace detail

} // namespace vurn
