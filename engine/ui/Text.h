#pragma once
// Plain interface text: a string in one font laid out in its rectangle, on
// one line per line break or wrapped at its width, placed by its alignment.
// The font's glyphs are scaled from the font's pixel size to fontSize.
#include <string>
#include <vector>

#include "engine/text/TextMesh.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class Font;

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

class Text : public MaskableGraphic, public ILayoutElement {
public:
    static void DescribeFields(FieldList<Text>& f);
    const std::string& text() const { return m_text; }
    virtual void SetText(std::string value);
    Font* font() const { return m_font.Get(); }
    void SetFont(Font* value);
    int fontSize() const { return m_fontSize; }
    // Sizes below 1 are taken as 1.
    void SetFontSize(int value);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor value);
    // Times the font's line height.
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float value);
    // Wrap breaks lines (at spaces where it can) to fit the rectangle's width.
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode value);

    // The font's atlas; white without a font.
    Texture* mainTexture() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    // The widest line, unwrapped.
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    // The lines' height when wrapped at the rectangle's width.
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    struct Line {
        std::size_t first = 0;
        std::size_t end = 0;
        float width = 0.0f;
    };
    // Font pixels to canvas units.
    float Scale() const;
    float LineHeight() const;
    // Breaks the text into lines no wider than maxWidth (none when negative).
    void Measure(float maxWidth) const;
    const std::u32string& Characters() const;

    std::string m_text;
    Handle<Font> m_font;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1.0f;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    // Decoded once per text; the lines are kept so a rebuild allocates nothing once warm.
    mutable std::u32string m_chars;
    mutable bool m_charsValid = false;
    mutable std::vector<Line> m_lines;
};

namespace detail {
inline const RegisterType<Text, MaskableGraphic> textRegistration{"engine::Text"};
} // namespace detail

} // namespace engine
