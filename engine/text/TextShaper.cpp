// TextShaper: one reused HarfBuzz buffer.
#include "engine/text/TextShaper.h"

#include <hb.h>

#include "engine/text/FontFace.h"

namespace engine {
namespace {

// Turns a range of UTF-32 text into glyphs by loading one long-lived HarfBuzz buffer, shaping it
// in place and copying the result out in ems. The buffer lives as long as the shaper; Shape
// empties and refills it on each call, so no text carries over between runs. The class holds it as
// void*, which this cast undoes.
hb_buffer_t* Buffer(void* b) { return static_cast<hb_buffer_t*>(b); }

const hb_feature_t kFixedWidthFeatures[] = {
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

} // namespace

TextShaper::TextShaper() : m_buffer(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(Buffer(m_buffer)); }

void TextShaper::Shape(FontFace& face, std::span<const char32_t> text, int start, int count, bool rightToLeft,
                       bool fixedWidth, std::vector<ShapedGlyph>& out) {
    out.clear();
    // A rejected range leaves `out` empty, not holding the previous run's glyphs.
    if (count <= 0 || start < 0 || static_cast<std::size_t>(start + count) > text.size()) return;
    hb_buffer_t* buffer = Buffer(m_buffer);
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    static_assert(sizeof(char32_t) == sizeof(std::uint32_t));
    // Clusters count from the beginning of `text`, not from `start`: with start 5 the first shaped
    // character is cluster 5.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(start), count);
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, here script and language, so the direction has to be set
    // before it.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(static_cast<hb_font_t*>(face.hbFont()), buffer, fixedWidth ? kFixedWidthFeatures : nullptr,
             fixedWidth ? 3u : 0u);
    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &length);
    // Positions are read as 1/64 pixel: at a sampling size of 32, an advance of 1024 is 1024 /
    // 2048 = 0.5 em.
    const float toEm = 1.0f / (64.0f * static_cast<float>(face.samplingPixelSize()));
    for (unsigned i = 0; i < length; ++i) {
        ShapedGlyph g;
        g.glyph = infos[i].codepoint;
        g.cluster = static_cast<int>(infos[i].cluster);
        g.advance = static_cast<float>(positions[i].x_advance) * toEm;
        g.xOffset = static_cast<float>(positions[i].x_offset) * toEm;
        g.yOffset = static_cast<float>(positions[i].y_offset) * toEm;
        out.push_back(g);
    }
}

} // namespace engine
