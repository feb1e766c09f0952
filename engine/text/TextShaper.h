#pragma once
// Shaping with HarfBuzz: a run of one face and one direction becomes glyphs
// with advances and offsets. One buffer is kept and reused, so shaping once
// warm allocates nothing. Main thread only.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class FontFace;

// Sizes in ems of the face. `cluster` is the index, in the text given, of the
// first character the glyph stands for.
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    int cluster = 0;
    float advance = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};

class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Shapes text[start, start + count) with the rest of `text` as context
    // (so Arabic letters join across a run's edge) into `out`, in visual order:
    // right to left runs come out last character first. Fixed-width runs are
    // shaped without kerning or ligatures.
    void Shape(FontFace& face, std::span<const char32_t> text, int start, int count, bool rightToLeft,
               bool fixedWidth, std::vector<ShapedGlyph>& out);

private:
    void* m_buffer = nullptr;
};

} // namespace engine
