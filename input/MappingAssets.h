#pragma once
// Bindings as data: a device mapping asset holds its controls and makes a
// controller with all of them.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "input/SerializableControls.h"

namespace vurn {

class BaseGameController;
struct MidiDevice;

template <class T>
class AbstractInputSourceMappingAsset : public engine::Asset {
public:
    using Control = T;

    // A new, empty controller of the asset's kind.
    virtual std::unique_ptr<BaseGameController> CreateGameController() const = 0;

    // The controller with every binding of the asset, for the asset's player.
    std::unique_ptr<BaseGameController> DeserializeToController() const;
    void AddAllMappingsToController(IMappableGameController& controller) const;
    // Commands the player cannot rebind are taken from the built-in asset.
    void ResetNonBindableDefaults(const AbstractInputSourceMappingAsset& defaultAsset);

    static void DescribeFields(engine::FieldList<AbstractInputSourceMappingAsset>& f) {
        f.template Base<engine::Asset>();
        f.Add("defaultPlayerId", &AbstractInputSourceMappingAsset::defaultPlayerId);
        f.Add("serializableControls", &AbstractInputSourceMappingAsset::serializableControls);
    }

    int defaultPlayerId = 0;
    // Shared: the non-bindable defaults are the built-in asset's own control objects.
    std::vector<std::shared_ptr<T>> serializableControls;
};

class KeyboardMappingAsset final : public AbstractInputSourceMappingAsset<KeyboardSerializableControl> {
public:
    std::unique_ptr<BaseGameController> CreateGameController() const override;
    static void DescribeFields(engine::FieldList<KeyboardMappingAsset>& f) {
        f.Base<AbstractInputSourceMappingAsset<KeyboardSerializableControl>>();
    }
};

class MouseMappingAsset final : public AbstractInputSourceMappingAsset<MouseSerializableControl> {
public:
    std::unique_ptr<BaseGameController> CreateGameController() const override;
    static void DescribeFields(engine::FieldList<MouseMappingAsset>& f) {
        f.Base<AbstractInputSourceMappingAsset<MouseSerializableControl>>();
    }
};

class MidiMappingAsset final : public AbstractInputSourceMappingAsset<MidiSerializableControl> {
public:
    std::unique_ptr<BaseGameController> CreateGameController() const override;
    // The device of that name (a device keeps its one user asset).
    bool DoesMatch(const MidiDevice& device) const;

    static void DescribeFields(engine::FieldList<MidiMappingAsset>& f) {
        f.Base<AbstractInputSourceMappingAsset<MidiSerializableControl>>();
        f.Add("midiControllerName", &MidiMappingAsset::midiControllerName);
        f.Add("windowsName", &MidiMappingAsset::windowsName);
        f.Add("windowsVendorId", &MidiMappingAsset::windowsVendorId);
        f.Add("windowsProductId", &MidiMappingAsset::windowsProductId);
        f.Add("macAndIOSManufacturer", &MidiMappingAsset::macAndIOSManufacturer);
        f.Add("macAndIOSModel", &MidiMappingAsset::macAndIOSModel);
    }

    std::string midiControllerName;
    std::string windowsName;
    std::string windowsVendorId;
    std::string windowsProductId;
    std::string macAndIOSManufacturer;
    std::string macAndIOSModel;
};

class DJHeroMappingAsset final : public AbstractInputSourceMappingAsset<DJHeroSerializableControl> {
public:
    std::unique_ptr<BaseGameController> CreateGameController() const override;
    static void DescribeFields(engine::FieldList<DJHeroMappingAsset>& f) {
        f.Base<AbstractInputSourceMappingAsset<DJHeroSerializableControl>>();
        f.Add("acceptableJoystickNames", &DJHeroMappingAsset::acceptableJoystickNames);
    }

    // Parts of engine joystick names that identify this turntable.
    std::vector<std::string> acceptableJoystickNames;
};

namespace detail {
inline const engine::RegisterType<KeyboardMappingAsset, engine::Asset> keyboardMappingAssetType{
    "vurn::KeyboardMappingAsset"};
inline const engine::RegisterType<MouseMappingAsset, engine::Asset> mouseMappingAssetType{"vurn::MouseMappingAsset"};
inline const engine::RegisterType<MidiMappingAsset, engine::Asset> midiMappingAssetType{"vurn::MidiMappingAsset"};
inline const engine::RegisterType<DJHeroMappingAsset, engine::Asset> djHeroMappingAssetType{
    "vurn::DJHeroMappingAsset"};
} // namespace detail

extern template class AbstractInputSourceMappingAsset<KeyboardSerializableControl>;
extern template class AbstractInputSourceMappingAsset<MouseSerializableControl>;
extern template class AbstractInputSourceMappingAsset<MidiSerializableControl>;
extern template class AbstractInputSourceMappingAsset<DJHeroSerializableControl>;

} // namespace vurn
