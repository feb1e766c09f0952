#pragma once
// Particle colours over lifetime: a default gradient and gradients for systems by name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/math/Gradient.h"

namespace vurn {

// The colour over lifetime of particle systems: the default gradient, or the
// gradient of the first override whose name begins the system's object name.
struct ParticleColorReplacements {
    struct Override {
        // A prefix of particle-system object names.
        std::string nameMatch;
        engine::Gradient overrideGradient;

        static void DescribeFields(engine::FieldList<Override>& f);
    };

    engine::Gradient defaultGradient;
    std::vector<Override> overrides;

    // The gradient for a system whose object has this name.
    const engine::Gradient& GradientForName(std::string_view systemName) const;
    // The first override named exactly `name`; null when none is.
    const Override* FindOverride(std::string_view name) const;

    static void DescribeFields(engine::FieldList<ParticleColorReplacements>& f);
};

} // namespace vurn
