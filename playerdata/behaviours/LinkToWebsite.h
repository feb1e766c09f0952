#pragma once
// Opens a configured web address when its graphic is tapped; with no address
// the graphic can be made unclickable.
#include <string>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace vurn {

class LinkToWebsite : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    std::string urlToLink;
    bool preferExternal = false;
    engine::Handle<engine::Graphic> clickableObject;
    bool disableIfLinkIsEmpty = true;

    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void DescribeFields(engine::FieldList<LinkToWebsite>& f) {
        f.Add("urlToLink", &LinkToWebsite::urlToLink);
        f.Add("preferExternal", &LinkToWebsite::preferExternal);
        f.Add("clickableObject", &LinkToWebsite::clickableObject);
        f.Add("disableIfLinkIsEmpty", &LinkToWebsite::disableIfLinkIsEmpty);
    }

protected:
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<LinkToWebsite, engine::MonoBehaviour> linkToWebsiteRegistration{"vurn::LinkToWebsite"};
} // namespace detail

} // namespace vurn
