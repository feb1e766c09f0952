#pragma once
// A reward card that always shows one fixed grant, as unlocked (level 0).

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "progression/LevelUnlockSettings.h"

namespace vurn {

class UnlockItemObject;

class UnlockItemUI_Static final : public engine::MonoBehaviour {
public:
    engine::Handle<UnlockItemObject> _unlockItem;
    UnlockSetting staticSetting;

    static void DescribeFields(engine::FieldList<UnlockItemUI_Static>& f);

protected:
    void OnEnable() override;
};

namespace detail {
inline const engine::RegisterType<UnlockItemUI_Static, engine::MonoBehaviour> unlockItemUIStaticType{
    "vurn::UnlockItemUI_Static"};
} // namespace detail

} // namespace vurn
