#pragma once
// Palettes of corner gradients and the remappings that re-read them: which
// entry, with which multipliers and flips, chained through further remappings.
#include <vector>

#include "engine/Object.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "render/colors/GradientEffectColors.h"

namespace vurn {

class GradientSourceRemapping : public engine::Asset {
public:
    // How one palette entry is read.
    struct GradientMapping {
        int index = 0;
        bool multiplyColors = false;
        GradientEffectColors colorMultipliers;
        bool flipHorizontal = false;
        bool flipVertical = false;

        // The multipliers in force: AllWhite unless multiplyColors is set.
        GradientEffectColors ColorMultipliers() const {
            return multiplyColors ? colorMultipliers : GradientEffectColors::AllWhite;
        }
        void SetColorMultipliers(const GradientEffectColors& value) {
            colorMultipliers = value;
            multiplyColors = true;
        }
        // That index, every other field zero or false.
        static GradientMapping DefaultForIndex(int index);
        // This mapping read through other: other's index, both multipliers, flips toggled by other's.
        GradientMapping Remapped(const GradientMapping& other) const;

        static void DescribeFields(engine::FieldList<GradientMapping>& f);
    };

    // The next remapping of the chain, or none.
    engine::Handle<GradientSourceRemapping> sourceRemapping;
    GradientMapping defaultMappingModifications;
    // One per palette index.
    std::vector<GradientMapping> mappings;

    // The default modifications for this index, composed with its own mapping when it has one.
    GradientMapping GetCoreMapping(int index) const;

    static void DescribeFields(engine::FieldList<GradientSourceRemapping>& f);

private:
    friend class GradientSourceRemappingExtensions;
    // A chain from here that loops elsewhere has been reported.
    mutable bool m_reportedLoop = false;
};

class GradientSourceRemappingExtensions {
public:
    // The mapping read through every remapping of the chain from `remapping`, each once:
    // the walk ends at a missing link, back at the start, or at any remapping already passed.
    static GradientSourceRemapping::GradientMapping ApplyMapping(const GradientSourceRemapping* remapping,
                                                                 GradientSourceRemapping::GradientMapping mapping);
    static GradientSourceRemapping::GradientMapping MappingForIndex(const GradientSourceRemapping* remapping, int index) {
        return ApplyMapping(remapping, GradientSourceRemapping::GradientMapping::DefaultForIndex(index));
    }
};

// A palette of corner gradients.
class GradientSource : public engine::Asset {
public:
    std::vector<GradientEffectColors> gradients;

    // The mapped entry, flipped and multiplied; transparent black for an entry that is not there.
    GradientEffectColors GetGradient(const GradientSourceRemapping::GradientMapping& mapping) const;

    static void DescribeFields(engine::FieldList<GradientSource>& f);
};

namespace detail {
inline const engine::RegisterType<GradientSourceRemapping, engine::Asset> gradientSourceRemappingType{
    "vurn::GradientSourceRemapping"};
inline const engine::RegisterType<GradientSource, engine::Asset> gradientSourceType{"vurn::GradientSource"};
} // namespace detail

} // namespace vurn
