#pragma once
// The game's world rich text: a font by name and icons from the shared icon
// texture (CustomRichTextHelper), at two texture pixels per local unit.
#include <string>

#include "engine/text/RichTextMesh.h"
#include "text/icons/CustomRichTextHelper.h"
#include "text/icons/ICustomRichText.h"

namespace vurn {

class CustomRichText : public engine::RichTextMesh, public ICustomRichText {
public:
    CustomRichText();

    const std::string& FontName() const override { return fontName; }
    void SetFontName(const std::string& value) override;
    float SpriteResolutionScale() const override { return 2.0f; }
    void SetSharedMaterialProperty(engine::Material* material) override { SetFontSharedMaterial(material); }
    void SetFontAssetProperty(engine::RichTextFontAsset* font) override { SetFont(font); }
    CustomRichTextHelper& Helper() override { return helper; }

    static void DescribeFields(engine::FieldList<CustomRichText>& f) {
        f.Base<engine::RichTextMesh>();
        f.Add("fontName", &CustomRichText::fontName);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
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
inline const engine::RegisterType<CustomRichText, engine::RichTextMesh> customRichTextRegistration{
    "vurn::CustomRichText"};
} // namespace detail

} // namespace vurn
