// BasePlayerValuesCollection: key names from contexts, value lookups and copying values.
#include "playerdata/BasePlayerValuesCollection.h"

#include <algorithm>
#include <vector>

#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"

namespace vurn {

// Binds a collection's fields to registry values under keys built from the current context, and
// copies values between collections. A new context leads to UpdatedContext, which refills the
// fields and the map of local names that the copy methods work from. Setting the same pointer
// again does nothing, so a context whose item name or readiness has changed needs a direct call to
// UpdatedContext. The context is a plain pointer that is not owned and must outlive its use here.
void BasePlayerValuesCollection::Context(IPlayerValueContext<>* context) {
    if (context == _context) return;
    _context = context;
    UpdatedContext();
}

std::string BasePlayerValuesCollection::CombineContexts(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "." + b;
}

std::string BasePlayerValuesCollection::GetPlayerValueName(const std::string& fieldName) const {
    const std::string itemName = _context ? _context->GetPlayerValueItemName() : std::string();
    return CombineContexts(CombineContexts(GetBaseCollectionName(), itemName), fieldName);
}

PlayerValuePtr BasePlayerValuesCollection::GetPlayerValue(const std::string& fieldName, int arrayIndex) {
    // Returns before anything is recorded, so an unready context leaves no entry in the map.
    if (!_context || !_context->IsPlayerValueContextReady()) return nullptr;
    std::string key = GetPlayerValueName(fieldName);
    // The local name leaves out collection and item, which lets the copy methods match the same
    // field of two different tracks.
    std::string localName = fieldName;
    if (arrayIndex >= 0) {
        const std::string index = std::to_string(arrayIndex);
        key += '.';
        key += index;
        localName += '.';
        localName += index;
    }
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    PlayerValuePtr value = manager ? manager->GetValue(key) : nullptr;
    allPlayerValues[localName] = value;
    return value;
}

void BasePlayerValuesCollection::UpdatedContext() {
    // Entries of the previous context must go first, or a later copy would write into the old
    // item's values.
    allPlayerValues.clear();
    auto* contextCounter = dynamic_cast<IPlayerValuesArrayCountGetter*>(_context);
    auto* ownCounter = dynamic_cast<IPlayerValuesArrayCountGetter*>(this);
    void* owner = FieldOwner();
    for (const auto& field : ValueFields().All()) {
        const std::string& name = field->Name();
        if (auto* single = field->As<PlayerValuePtr>(owner)) {
            *single = GetPlayerValue(name, -1);
        } else if (auto* array = field->As<std::vector<PlayerValuePtr>>(owner)) {
            // Emptied before the checks below, so without a ready context or a counter the array
            // ends up empty rather than stale.
            array->clear();
            if (!_context || !_context->IsPlayerValueContextReady() || (!contextCounter && !ownCounter)) continue;
            // The larger answer wins: counts of 3 and 5 bind elements 0 to 4.
            const int count = std::max(contextCounter ? contextCounter->GetCountForValueName(name) : 0,
                                       ownCounter ? ownCounter->GetCountForValueName(name) : 0);
            // A negative count (nothing known) gives an empty array.
            array->reserve(static_cast<std::size_t>(std::max(count, 0)));
            for (int i = 0; i < count; ++i) array->push_back(GetPlayerValue(name, i));
        }
    }
}

void BasePlayerValuesCollection::CopyValues(const BasePlayerValuesCollection& other) {
    // Walks this collection's own names, so an element that just one side has, such as
    // "BestScore.4", is skipped.
    for (auto& [name, value] : allPlayerValues) {
        auto found = other.allPlayerValues.find(name);
        if (found == other.allPlayerValues.end()) continue;
        PlayerValueHelper::SetValue(value.get(), PlayerValueHelper::GetValue(found->second.get(), 0));
    }
}

void BasePlayerValuesCollection::CopyGreaterValues(const BasePlayerValuesCollection& other) {
    for (auto& [name, value] : allPlayerValues) {
        auto found = other.allPlayerValues.find(name);
        if (found == other.allPlayerValues.end()) continue;
        PlayerValueHelper::SetMaxValue(value.get(), PlayerValueHelper::GetValue(found->second.get(), 0));
    }
}

} // namespace vurn
