// GradientSourceRemapping: composing mappings, walking chains and reading palettes.
#include "render/gradients/GradientSourceRemapping.h"

#include <array>

#include "engine/Log.h"
#include "engine/content/Json.h"

namespace vurn {

using Mapping = GradientSourceRemapping::GradientMapping;

namespace {
const engine::Color kZero(0, 0, 0, 0);
const GradientEffectColors kTransparentBlack{kZero, kZero, kZero, kZero};
// Longer chains are cut here; authored chains are a few links.
constexpr size_t kMaxChain = 32;
} // namespace

// The zero multipliers have no effect yet: multiplyColors stays false, so ColorMultipliers()
// returns white until SetColorMultipliers is called.
Mapping Mapping::DefaultForIndex(int index) {
    Mapping m;
    m.index = index;
    m.colorMultipliers = kTransparentBlack;
    return m;
}

// Not symmetric: the index comes from the other mapping, while multipliers and flips combine.
// Multipliers of 0.5 on both sides give 0.25. The result has multiplyColors set even when neither
// side had, with white as the multiplier then.
Mapping Mapping::Remapped(const Mapping& other) const {
    Mapping result = *this;
    result.index = other.index;
    result.SetColorMultipliers(other.ColorMultipliers() * ColorMultipliers());
    // Two flips cancel out: if both mappings flip horizontally, the result does not.
    if (other.flipHorizontal) result.flipHorizontal = !result.flipHorizontal;
    if (other.flipVertical) result.flipVertical = !result.flipVertical;
    return result;
}

void Mapping::DescribeFields(engine::FieldList<Mapping>& f) {
    f.Add("index", &Mapping::index);
    f.Add("multiplyColors", &Mapping::multiplyColors);
    f.Add("colorMultipliers", &Mapping::colorMultipliers);
    f.Add("flipHorizontal", &Mapping::flipHorizontal);
    f.Add("flipVertical", &Mapping::flipVertical);
}

// An index with its own mapping is redirected: if entry 2 of the mappings has index 5, index 2
// becomes 5. An index outside the list stays as it is and gets just the default modifications.
Mapping GradientSourceRemapping::GetCoreMapping(int index) const {
    Mapping start = defaultMappingModifications;
    start.index = index;
    if (index >= 0 && static_cast<size_t>(index) < mappings.size()) return start.Remapped(mappings[static_cast<size_t>(index)]);
    return start;
}

void GradientSourceRemapping::DescribeFields(engine::FieldList<GradientSourceRemapping>& f) {
    f.Add("defaultMappingModifications", &GradientSourceRemapping::defaultMappingModifications);
    f.Add("mappings", &GradientSourceRemapping::mappings);
}

Mapping GradientSourceRemappingExtensions::ApplyMapping(const GradientSourceRemapping* remapping, Mapping mapping) {
    // Fixed storage: evaluated per effect per frame, so the walk must not allocate.
    std::array<const GradientSourceRemapping*, kMaxChain> passed{};
    size_t count = 0;
    for (const GradientSourceRemapping* current = remapping; current;) {
        // Each link is looked up with the index the previous one produced. If the first link turns
        // 2 into 5, the second uses its mapping for 5, so the order of the chain matters.
        mapping = mapping.Remapped(current->GetCoreMapping(mapping.index));
        passed[count++] = current;
        const GradientSourceRemapping* next = current->sourceRemapping.Get();
        // A chain that closes on its starting remapping ends here without a warning; only a loop
        // back to a later link is reported below.
        if (!next || next == remapping) break;
        bool seen = false;
        for (size_t i = 0; i < count && !seen; ++i) seen = passed[i] == next;
        // Reaching the limit must end the walk, because the array of passed links is then full and
        // another write would fall outside it.
        if (seen || count == kMaxChain) {
            // The flag sits on the remapping the walk started from, so repeated evaluation logs
            // one warning per start and not one per frame.
            if (!remapping->m_reportedLoop) {
                remapping->m_reportedLoop = true;
                engine::Log::Warning("GradientSourceRemapping '" + remapping->GetName() +
                                     (seen ? "': its chain loops back to a remapping it already passed; stopped there"
                                           : "': its chain is too long; cut after 32 remappings"));
            }
            break;
        }
        current = next;
    }
    return mapping;
}

GradientEffectColors GradientSource::GetGradient(const Mapping& mapping) const {
    // Remappings can produce an index the palette lacks, negative ones included. The result is
    // then fully transparent, not an error.
    if (mapping.index < 0 || static_cast<size_t>(mapping.index) >= gradients.size()) return kTransparentBlack;
    GradientEffectColors colors = gradients[static_cast<size_t>(mapping.index)];
    // Flips come before the multipliers, so the multipliers act on the corners as shown. After a
    // horizontal flip, the left multiplier tints the colour stored on the right.
    if (mapping.flipHorizontal) colors = colors.FlipHorizontal();
    if (mapping.flipVertical) colors = colors.FlipVertical();
    return colors * mapping.ColorMultipliers();
}

void GradientSource::DescribeFields(engine::FieldList<GradientSource>& f) { f.Add("gradients", &GradientSource::gradients); }

} // namespace vurn
