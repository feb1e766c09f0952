// LinkToWebsite: the tap that opens the address, and the graphic off without one.
#include "playerdata/behaviours/LinkToWebsite.h"

#include "engine/content/JsonTraits.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

void LinkToWebsite::Update() {
    engine::Graphic* graphic = clickableObject.Get();
    if (!disableIfLinkIsEmpty || !graphic) return;
    const bool clickable = !urlToLink.empty();
    if (graphic->enabled() != clickable) graphic->SetEnabled(clickable);
}

void LinkToWebsite::OnPointerClick(engine::PointerEventData&) {
    if (PlayerServiceManager* manager = PlayerServiceManager::Instance()) manager->OpenURL(urlToLink, preferExternal);
}

} // namespace vurn
