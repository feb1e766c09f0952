// RichTextLink: the first link of a clicked text goes to the web service.
#include "ui/text/RichTextLink.h"

#include <string>

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RichTextUI.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

// Sends a click on a rich text to the web service with the text's first link. Awake looks for the
// text on the same object unless one was assigned, and OnPointerClick asks FirstLink for the id
// and does nothing when there is no text, link or service.
void RichTextLink::Awake() {
    if (!hyperlinkedText.Get()) hyperlinkedText = GetComponent<engine::RichTextUI>();
}

std::string_view RichTextLink::FirstLink(const engine::RichTextUI& text) {
    const engine::RichTextInfo& info = text.textInfo();
    // The parsed links and the current string must both show a link; either one alone gives an
    // empty result.
    if (info.linkInfo.empty() || text.text().find("<link") == std::string::npos) return {};
    return info.linkInfo.front().linkId;
}

void RichTextLink::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    engine::RichTextUI* text = hyperlinkedText.Get();
    if (!text) return;
    const std::string_view link = FirstLink(*text);
    if (link.empty()) return;
    // FirstLink returns a view that does not own its characters, so the id is copied into a string
    // for the call.
    if (PlayerServiceManager* services = PlayerServiceManager::Instance()) services->OpenURL(std::string(link), true);
}

void RichTextLink::DescribeFields(engine::FieldList<RichTextLink>& f) {
    f.Add("hyperlinkedText", &RichTextLink::hyperlinkedText);
}

} // namespace vurn
