/*
 * Passes an engine text's life-cycle and mesh callbacks to one icon helper, which sets the font
 * and material back on the text through ICustomRichText. While a mesh is made, the helper first
 * clears its records, then sees the icon characters, then updates its references from them.
 */
#pragma once
// What the world and interface rich texts share over their engine base: the
// font name and the icon helper's hooks into the mesh and the component's
// life.
#include <string>

#include "engine/content/Fields.h"
#include "text/icons/CustomRichTextHelper.h"
#include "text/icons/ICustomRichText.h"

namespace vurn {

template <class TextBase>
class CustomRichTextOf : public TextBase, public ICustomRichText {
public:
    // The helper takes the same object as interface, text and behaviour. It just stores the
    // references while being built, as the object is not complete yet.
    CustomRichTextOf() : helper(*this, *this, *this) {}

    const std::string& FontName() const override { return fontName; }
    void SetFontName(const std::string& value) override {
        if (value == fontName) return;
        fontName = value;
        (void)helper.ApplyFont();
    }
    void SetSharedMaterialProperty(engine::Material* material) override { this->SetFontSharedMaterial(material); }
    void SetFontAssetProperty(engine::RichTextFontAsset* font) override { this->SetFont(font); }
    CustomRichTextHelper& Helper() override { return helper; }

protected:
    // Derived is the concrete class, so the shared fields land in that class's own list.
    template <class Derived>
    static void DescribeSharedFields(engine::FieldList<Derived>& f) {
        f.template Base<TextBase>();
        f.Add("fontName", &CustomRichTextOf::fontName);
    }

    void Awake() override {
        // The base wakes first, because the helper may set the font and material on it at once.
        TextBase::Awake();
        helper.Awake();
    }
    void OnEnable() override {
        TextBase::OnEnable();
        helper.UpdateReferences();
    }
    void OnDisable() override {
        TextBase::OnDisable();
        helper.UpdateReferences();
    }
    void OnPreGenerateMesh() override { helper.BeforeGenerateMesh(); }
    void OnPostGenerateMesh() override { helper.AfterGenerateMesh(this->textInfo()); }
    void OnWillWriteSpriteVertices(int characterIndex, engine::RichTextCharacterInfo& character) override {
        helper.WillWriteSpriteVertices(character, characterIndex);
    }

    std::string fontName;
    CustomRichTextHelper helper;
};

} // namespace vurn
