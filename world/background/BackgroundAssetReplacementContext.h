#pragma once
// Placed in a template: inside it, the authored pairs replace their originals for every
// behaviour activated below, over whatever chain is in force outside.

#include <memory>

#include "engine/content/TypeRegistry.h"
#include "world/background/BackgroundBehaviour.h"
#include "world/background/BackgroundReplacedBackgroundObjects.h"

namespace vurn {

class BackgroundAssetReplacementContext : public BackgroundBehaviour {
public:
    BackgroundReplacedBackgroundObjects replacements;

    // A new link over the inherited chain; the inherited chain itself for an empty set.
    std::shared_ptr<IActiveReplacements> FindActiveReplacements() override;

    static void DescribeFields(engine::FieldList<BackgroundAssetReplacementContext>& f) {
        f.Add("replacements", &BackgroundAssetReplacementContext::replacements);
    }
};

inline const engine::RegisterType<BackgroundAssetReplacementContext, BackgroundBehaviour>
    backgroundAssetReplacementContextType{"vurn::BackgroundAssetReplacementContext"};

} // namespace vurn
