#pragma once
// The fonts and rich-text sprite assets by name, and the system that serves them.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/text/RichText.h"
#include "framework/assets/SceneObjectAssetReference.h"

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// The fonts and rich-text sprite assets by name.
class FontAssetSystemSettings : public GameSettings {
public:
    struct FontForName {
        std::string name;
        engine::Handle<engine::RichTextFontAsset> font;
        engine::Handle<engine::Material> material;
        // The built-in font of this name whose fallback is `font`; made by AssignEmptyFont.
        std::shared_ptr<FontForName> emptyFont;

        engine::Material* fontMaterial() const {
            if (material) return material.Get();
            return font ? font->material.Get() : nullptr;
        }

        static void DescribeFields(engine::FieldList<FontForName>& f) {
            f.Add("name", &FontForName::name);
            f.Add("font", &FontForName::font);
            f.Add("material", &FontForName::material);
        }
    };
    struct FontSpriteAsset {
        std::string name;
        engine::Handle<engine::RichTextSpriteAsset> spriteAsset;

        static void DescribeFields(engine::FieldList<FontSpriteAsset>& f) {
            f.Add("name", &FontSpriteAsset::name);
            f.Add("spriteAsset", &FontSpriteAsset::spriteAsset);
        }
    };
    struct TextTemplate {
        std::string menuPath;
        SceneObjectAssetReference template_;

        static void DescribeFields(engine::FieldList<TextTemplate>& f) {
            f.Add("menuPath", &TextTemplate::menuPath);
            f.Add("template", &TextTemplate::template_);
        }
    };

    engine::Handle<engine::RichTextSpriteAsset> renderedObjectsSpriteAsset;
    std::vector<FontForName> fonts;
    std::vector<FontSpriteAsset> spriteAssets;
    std::vector<TextTemplate> defaultTextTemplates;

    // " - " then every font's name, for the authoring tools; built once.
    const std::vector<std::string>& FontNames() {
        if (_fontNames.empty()) {
            _fontNames.push_back(" - ");
            for (const auto& font : fonts) _fontNames.push_back(font.name);
        }
        return _fontNames;
    }

    static void DescribeFields(engine::FieldList<FontAssetSystemSettings>& f) {
        f.Base<GameSettings>();
        f.Add("renderedObjectsSpriteAsset", &FontAssetSystemSettings::renderedObjectsSpriteAsset);
        f.Add("fonts", &FontAssetSystemSettings::fonts);
        f.Add("spriteAssets", &FontAssetSystemSettings::spriteAssets);
        f.Add("defaultTextTemplates", &FontAssetSystemSettings::defaultTextTemplates);
    }

private:
    std::vector<std::string> _fontNames;
};

class FontAssetSystemSettingsAssetReference : public GameSettingsAssetReference<FontAssetSystemSettings> {
public:
    FontAssetSystemSettingsAssetReference() : GameSettingsAssetReference<FontAssetSystemSettings>("Font Asset System Settings") {}
};

namespace detail {
inline const engine::RegisterType<FontAssetSystemSettings, GameSettings> fontAssetSystemSettingsRegistration{"vurn::FontAssetSystemSettings"};
inline const engine::RegisterType<FontAssetSystemSettingsAssetReference, AssetReference<>> fontAssetSystemSettingsAssetReferenceRegistration{"vurn::FontAssetSystemSettingsAssetReference"};
} // namespace detail

// Maps the font names of text components to fonts and answers the rich-text
// renderer's requests for inline sprite assets.
class FontAssetSystem : public SettingsOnlyGameSystem<FontAssetSystemSettings, FontAssetSystemSettingsAssetReference> {
public:
    std::shared_ptr<FontAssetSystemSettingsAssetReference> fonstAssetSystemSettingsAssetReference =
        std::make_shared<FontAssetSystemSettingsAssetReference>();
    engine::Handle<FontAssetSystemSettings>& Settings = loadedSettings;

    // Raised once, at Init; every subscriber is then dropped.
    static engine::Event<>& onInitialized() {
        static engine::Event<> event;
        return event;
    }

    ~FontAssetSystem() override;

    void Init(IGameSettings* gameSettings) override;
    void Shutdown() override;

    // The last entry named `name`; the first entry for an empty or unknown name;
    // null without settings or fonts.
    const FontAssetSystemSettings::FontForName* GetFontForName(const std::string& name) const;
    // "Objects" is the rendered-objects sprite asset; else the first entry of that name.
    engine::RichTextSpriteAsset* RequestSprite(int hashCode, const std::string& name) const;

protected:
    std::shared_ptr<IGameSettingsAssetReference> SettingsRef() override { return fonstAssetSystemSettingsAssetReference; }

private:
    bool installedRequestHandler = false;
};

} // namespace vurn
