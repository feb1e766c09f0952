// A template's replacement context: one link per activation over the chain outside it.
#include "world/background/BackgroundAssetReplacementContext.h"

namespace vurn {

std::shared_ptr<IActiveReplacements> BackgroundAssetReplacementContext::FindActiveReplacements() {
    std::shared_ptr<IActiveReplacements> inherited = BackgroundBehaviour::FindActiveReplacements();
    if (BackgroundReplacedBackgroundObjectHelper::IsNullOrEmpty(&replacements)) return inherited;
    // The set as it is now: a later change applies from the next activation.
    return std::make_shared<ActiveReplacements>(std::move(inherited),
                                                std::make_shared<BackgroundReplacedBackgroundObjects>(replacements));
}

} // namespace vurn
