#pragma once
// Text set at run time, laid out as one quad per glyph in the renderer's
// local x/y plane (one unit per `characterSize` × font pixels / 10), drawn
// with the font's material unless the renderer names its own.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/text/Font.h"

namespace engine {

// The right-hand anchors come last so that the first six keep their values.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    MiddleLeft,
    MiddleCenter,
    LowerLeft,
    LowerCenter,
    UpperRight,
    MiddleRight,
    LowerRight
};

// Where the anchor puts text across (0 left, 0.5 centre, 1 right) and up
// (0 top, 0.5 middle, 1 bottom).
constexpr float AnchorAcross(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 1.0f;
    default: return 0.0f;
    }
}
constexpr float AnchorDown(TextAnchor a) {
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 1.0f;
    default: return 0.0f;
    }
}

class TextMesh : public Renderer {
public:
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    Color color = Color::white;

    Font* font() const { return m_font.Get(); }
    void SetFont(Font* font);
    const std::string& text() const { return m_text; }
    void SetText(std::string text);

    Mesh* GetMesh() const override;

private:
    void Rebuild() const;

    Handle<Font> m_font;
    std::string m_text;
    mutable std::unique_ptr<Mesh> m_mesh;
    mutable bool m_dirty = true;
    mutable Color m_builtColor;
    mutable float m_builtSize = 0.0f;
};

} // namespace engine
