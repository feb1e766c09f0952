// The global references' fallback album art.
#include "ui/disc/FallbackAlbumArt.h"

#include <memory>

#include "engine/ProcessInstance.h"
#include "framework/game/GlobalReferences.h"

namespace vurn {

// Serves the fallback album art through the process-wide IFallbackAlbumArt instance. Repeated
// installs pass the same static object, and each request looks up GlobalReferences again, so art
// loaded later is found without reinstalling.
void GlobalReferencesFallbackAlbumArt::InstallServices() {
    static const auto services = std::make_shared<GlobalReferencesFallbackAlbumArt>();
    engine::ProcessInstance<IFallbackAlbumArt>::Install(std::static_pointer_cast<IFallbackAlbumArt>(services));
}

engine::Sprite* GlobalReferencesFallbackAlbumArt::FallbackAlbumArt() {
    GlobalReferences* references = GlobalReferences::Instance();
    return references ? references->fallbackAlbumArt.asset() : nullptr;
}

} // namespace vurn
