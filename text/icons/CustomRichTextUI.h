#pragma once
// The game's interface rich text: a font by name and icons from the shared
// icon texture (CustomRichTextHelper).
#include <string>

#include "engine/ui/RichTextUI.h"
#include "text/icons/CustomRichTextHelper.h"
#include "text/icons/ICustomRichText.h"

namespace vurn {

class CustomRichTextUI : public engine::RichTextUI, public ICustomRichText {
public:
    CustomRichTextUI();

    const std::string& FontName() const override { return fontName; }
    void SetFontName(const std::string& value) override;
    // The graphic's resolution scale.
    float SpriteResolutionScale() const override;
    void SetSharedMaterialProperty(engine::Material* material) override { SetFontSharedMaterial(material); }
    void SetFontAssetProperty(engine::RichTextFontAsset* font) override { SetFont(font); }
    CustomRichTextHelper& Helper() override { return helper; }

    static void DescribeFields(engine::FieldList<CustomRichTextUI>& f) {
        f.Base<engine::RichTextUI>();
        f.Add("fontName", &CustomRichTextUI::fontName);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateGeometry() override;
    void OnPreGenerateMesh() override { helper.BeforeGenerateMesh(); }
    void OnPostGenerateMesh() override { helper.AfterGenerateMesh(textInfo()); }
    void OnWillWriteSpriteVertices(int characterIndex, engine::RichTextCharacterInfo& character) override {
        helper.WillWriteSpriteVertices(character, characterIndex);
    }

private:
    std::string fontName;
    CustomRichTextHelper helper;
};

namespace detail {
inline const engine::RegisterType<CustomRichTextUI, engine::RichTextUI> customRichTextUIRegistration{
    "vurn::CustomRichTextUI"};
} // namespace detail

} // namespace vurn
