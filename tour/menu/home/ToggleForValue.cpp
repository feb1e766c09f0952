// ToggleForValue and IntValueReference: a toggle over a stored integer.
#include "tour/menu/home/ToggleForValue.h"

#include "engine/ui/Toggle.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"

namespace vurn {

// Looked up afresh on each call. Without a manager or key it returns null, so reads give 0 and
// writes are dropped.
std::shared_ptr<IIntValue> IntValueReference::saveValue() const {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (!manager || valueKey.empty()) return nullptr;
    if (isDeviceValue) return manager->GetDeviceSpecificValue(valueKey);
    return manager->GetValue(valueKey);
}

int IntValueReference::value() const { return PlayerValueHelper::GetValue(saveValue().get(), 0); }

void IntValueReference::value(int stored) const {
    if (const std::shared_ptr<IIntValue> saved = saveValue()) PlayerValueHelper::SetValue(saved.get(), stored);
}

void ToggleForValue::DescribeFields(engine::FieldList<ToggleForValue>& f) {
    f.Add("toggle", &ToggleForValue::toggle);
    f.Add("invert", &ToggleForValue::invert);
    f.Add("valueReference", &ToggleForValue::valueReference);
}

void ToggleForValue::OnEnable() {
    if (!toggle) toggle = GetComponent<engine::Toggle>();
    engine::Toggle* shown = toggle.Get();
    if (!shown) return;
    // The stored value is shown without notifying, and before subscribing, so opening the menu
    // never writes back or raises onValueChange.
    shown->SetIsOnWithoutNotify(GetValue(valueReference.value() != 0));
    engine::Handle<ToggleForValue> self(this);
    m_listening = shown->onValueChanged.SubscribeScoped([self](bool on) {
        if (ToggleForValue* bound = self.Get()) bound->Changed(on);
    });
}

// Dropping the subscription stops writes while disabled; OnEnable reads the value again.
void ToggleForValue::OnDisable() { m_listening = {}; }

void ToggleForValue::Changed(bool on) {
    // Inverting twice gives the original, so GetValue serves both directions: with invert, a
    // stored 0 shows as on, and switching it off stores 1.
    valueReference.value(GetValue(on) ? 1 : 0);
    const std::shared_ptr<IIntValue> saved = valueReference.saveValue();
    // Raised after the write, so listeners read the new number; they receive null if no stored
    // value was found.
    onValueChange.Raise(saved.get());
}

} // namespace vurn
