#pragma once
// Plain interface text: a string in one font drawn in its rectangle.
#include <string>

#include "engine/text/TextMesh.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class Font;

class Text : public MaskableGraphic, public ILayoutElement {
public:
    const std::string& text() const { return m_text; }
    virtual void SetText(std::string value) {
        if (value == m_text) return;
        m_text = std::move(value);
        SetVerticesDirty();
        SetLayoutDirty();
    }
    Font* font() const { return m_font.Get(); }
    void SetFont(Font* value) {
        m_font = value;
        SetAllDirty();
    }
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int value) {
        m_fontSize = value;
        SetVerticesDirty();
        SetLayoutDirty();
    }
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor value) {
        m_alignment = value;
        SetVerticesDirty();
    }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override { return 0.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override { return 0.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

private:
    std::string m_text;
    Handle<Font> m_font;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
};

} // namespace engine
