// UnlockItemUI_Static: a reward card of one fixed grant.
#include "progression/cards/UnlockItemUI_Static.h"

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "progression/cards/UnlockItemObject.h"

namespace vurn {

void UnlockItemUI_Static::OnEnable() {
    if (!_unlockItem) _unlockItem = gameObject()->GetComponent<UnlockItemObject>();
    if (UnlockItemObject* item = _unlockItem.Get()) item->LoadSetting(0, staticSetting, 0, 0.0f);
}

void UnlockItemUI_Static::DescribeFields(engine::FieldList<UnlockItemUI_Static>& f) {
    f.Add("_unlockItem", &UnlockItemUI_Static::_unlockItem);
    f.Add("staticSetting", &UnlockItemUI_Static::staticSetting);
}

} // namespace vurn
