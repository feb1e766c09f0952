// ParticleColorReplacements: choosing a system's gradient by its name.
#include "render/colors/ParticleColorReplacements.h"

#include "engine/content/Json.h"

namespace vurn {

// The reference points into this object, so it holds only while the overrides list is left
// unchanged.
const engine::Gradient& ParticleColorReplacements::GradientForName(std::string_view systemName) const {
    // List order decides, not the longest match: with "Spark" ahead of "SparkBlue", a system named
    // "SparkBlue 2" gets the "Spark" gradient. An entry with an empty nameMatch fits every name
    // and hides those after it.
    for (const Override& entry : overrides)
        if (systemName.starts_with(entry.nameMatch)) return entry.overrideGradient;
    return defaultGradient;
}

const ParticleColorReplacements::Override* ParticleColorReplacements::FindOverride(std::string_view name) const {
    for (const Override& entry : overrides)
        if (entry.nameMatch == name) return &entry;
    return nullptr;
}

void ParticleColorReplacements::Override::DescribeFields(engine::FieldList<Override>& f) {
    f.Add("nameMatch", &Override::nameMatch);
    f.Add("overrideGradient", &Override::overrideGradient);
}

void ParticleColorReplacements::DescribeFields(engine::FieldList<ParticleColorReplacements>& f) {
    f.Add("defaultGradient", &ParticleColorReplacements::defaultGradient);
    f.Add("overrides", &ParticleColorReplacements::overrides);
}

} // namespace vurn
