#pragma once
// The settings objects game systems are initialised from, and their asset references.
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"

namespace vurn {

template <class T>
class AssetReference;
class AssetReferenceCollection;

// Marker of every settings object a game system is initialised from.
class IGameSettings {
public:
    virtual ~IGameSettings() = default;
};

// Settings stored as a settings asset.
class GameSettings : public engine::Asset, public IGameSettings {
public:
    GameSettings() = default;
    explicit GameSettings(std::string name) : engine::Asset(std::move(name)) {}

    static void DescribeFields(engine::FieldList<GameSettings>& f) { f.Base<engine::Asset>(); }
};

// Settings held by a component on an object template.
class GameSettingsFromTemplate : public engine::MonoBehaviour, public IGameSettings {
public:
    static void DescribeFields(engine::FieldList<GameSettingsFromTemplate>&) {}
};

// How a game system finds and holds the one settings object it starts from.
class IGameSettingsAssetReference {
public:
    virtual ~IGameSettingsAssetReference() = default;

    // The loaded settings, or null while they are not loaded; never starts a load.
    virtual IGameSettings* GetGameSettings() = 0;
    // The reference that loads the settings.
    virtual AssetReference<engine::Object>* GetAssetReference() = 0;
    // Points this reference at the collection entry named by the settings name
    // (or at nothing when there is none); the collection may be null.
    virtual void FindAndApplyAssetReference(AssetReferenceCollection* settingsCollection) = 0;
    virtual void SetSettingsName(std::string value) = 0;
};

namespace detail {
inline const engine::RegisterType<GameSettings, engine::Asset> gameSettingsRegistration{"vurn::GameSettings"};
inline const engine::RegisterType<GameSettingsFromTemplate, engine::MonoBehaviour>
    gameSettingsFromTemplateRegistration{"vurn::GameSettingsFromTemplate"};
} // namespace detail

} // namespace vurn
