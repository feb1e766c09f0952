#pragma once
// A stored integer named in the scene: the device's or the player's value of a
// key, read as 0 while missing.

#include <memory>
#include <string>

#include "engine/content/Fields.h"
#include "engine/scene/Event.h"

namespace vurn {

class IIntValue;

struct IntValueReference {
    // Raised with the stored value after it changed.
    using IntValueEvent = engine::Event<IIntValue*>;

    bool isDeviceValue = false;
    std::string valueKey;

    // The player-service manager's value of the key; none without the manager or a key.
    std::shared_ptr<IIntValue> saveValue() const;
    int value() const;
    void value(int stored) const;

    static void DescribeFields(engine::FieldList<IntValueReference>& f) {
        f.Add("isDeviceValue", &IntValueReference::isDeviceValue);
        f.Add("valueKey", &IntValueReference::valueKey);
    }
};

} // namespace vurn
