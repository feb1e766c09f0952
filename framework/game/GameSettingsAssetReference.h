#pragma once
// The references through which a game system loads its settings: a settings
// asset (GameSettingsAssetReference<T>) or a settings component on an object
// template (GameSettingsFromTemplateAssetReference<T>), both found by their
// settings name in the settings collection.

#include <string>

#include "engine/content/ObjectTemplate.h"
#include "framework/assets/AssetReference.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "framework/game/GameSettings.h"

namespace vurn {

// Points `target` at the collection entry named `settingsName`; clears it when
// there is no such entry (or no collection), so it then has nothing to load.
void ApplySettingsReferenceFromCollection(AssetReference<>& target, AssetReferenceCollection* settingsCollection,
                                          const std::string& settingsName);

template <class T>
class GameSettingsAssetReference : public AssetReference<T>, public IGameSettingsAssetReference {
public:
    GameSettingsAssetReference() = default;
    explicit GameSettingsAssetReference(std::string settingsName) : m_settingsName(std::move(settingsName)) {}

    // The asset when it has loaded; never starts a load.
    IGameSettings* GetGameSettings() override { return this->assetWithoutLoading(); }
    AssetReference<>* GetAssetReference() override { return this; }
    void FindAndApplyAssetReference(AssetReferenceCollection* settingsCollection) override {
        ApplySettingsReferenceFromCollection(*this, settingsCollection, m_settingsName);
    }
    const std::string& SettingsName() const { return m_settingsName; }
    void SetSettingsName(std::string value) override { m_settingsName = std::move(value); }

private:
    std::string m_settingsName;
};

template <class T>
class GameSettingsFromTemplateAssetReference : public SceneObjectAssetReference, public IGameSettingsAssetReference {
public:
    GameSettingsFromTemplateAssetReference() = default;
    explicit GameSettingsFromTemplateAssetReference(std::string settingsName)
        : m_settingsName(std::move(settingsName)) {}

    // The template's settings component, once the template has loaded.
    engine::Handle<T> settings;

    IGameSettings* GetGameSettings() override { return settings.Get(); }
    AssetReference<>* GetAssetReference() override { return this; }
    void FindAndApplyAssetReference(AssetReferenceCollection* settingsCollection) override {
        ApplySettingsReferenceFromCollection(*this, settingsCollection, m_settingsName);
    }
    const std::string& SettingsName() const { return m_settingsName; }
    void SetSettingsName(std::string value) override { m_settingsName = std::move(value); }

protected:
    void OnLoaded() override {
        SceneObjectAssetReference::OnLoaded();
        engine::ObjectTemplate* loadedTemplate = assetWithoutLoading();
        engine::GameObject* root = loadedTemplate ? loadedTemplate->Root() : nullptr;
        settings = root ? root->GetComponent<T>() : nullptr;
    }

private:
    std::string m_settingsName;
};

} // namespace vurn
