#pragma once
// Base of declared value stores. A store lists its value fields once
// (DescribeFields); at construction every field of type exactly PlayerValuePtr,
// DeviceValuePtr, PlayerDateValuePtr or PlayerStringValuePtr that is still null
// is bound to the registry's value whose key is the field's name. Concrete
// stores register themselves with the type registry as DataStore types; the
// registry makes one of each at start-up.
//
// A store's constructor runs, in order: binding (SetPlayerValueObjects), its
// static instance pointer, its defaults (IntValueDefaults::AddDefaults and
// PlayerStringValueDefaults::AddDefaults), PlayerServiceManager::InitDataStore.

#include <map>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

class DataStore : public IData {
public:
    ~DataStore() override = default;
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // The per-user ints binding created, by field name.
    const std::map<std::string, PlayerValuePtr>& DataStoreValues() const { return dataStoreValues; }

protected:
    DataStore() = default;

    template <class T>
    void SetPlayerValueObjects(T& store);

    std::map<std::string, PlayerValuePtr> dataStoreValues;
};

inline const engine::RegisterType<DataStore> dataStoreType{"vurn::DataStore"};

template <class T>
void DataStore::SetPlayerValueObjects(T& store) {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (!manager) return;
    for (const auto& field : engine::FieldsOf<T>().All()) {
        const std::string& name = field->Name();
        void* owner = static_cast<void*>(&store);
        if (auto* player = field->template As<PlayerValuePtr>(owner)) {
            if (*player) continue;
            *player = manager->GetValue(name);
            dataStoreValues[name] = *player;
        } else if (auto* device = field->template As<DeviceValuePtr>(owner)) {
            if (!*device) *device = manager->GetDeviceSpecificValue(name);
        } else if (auto* date = field->template As<PlayerDateValuePtr>(owner)) {
            if (!*date) *date = manager->GetDateValue(name);
        } else if (auto* text = field->template As<PlayerStringValuePtr>(owner)) {
            if (!*text) *text = manager->GetStringValue(name);
        }
    }
}

} // namespace vurn
