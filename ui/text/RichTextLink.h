#pragma once
// Opens the web link of a rich text that is clicked.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RichTextUI;
}

namespace vurn {

class RichTextLink : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    engine::Handle<engine::RichTextUI> hyperlinkedText;

    // The first link's id of a text that has links; empty otherwise.
    static std::string_view FirstLink(const engine::RichTextUI& text);

    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void DescribeFields(engine::FieldList<RichTextLink>& f);

protected:
    void Awake() override;
};

namespace detail {
inline const engine::RegisterType<RichTextLink, engine::MonoBehaviour> richTextLinkRegistration{"vurn::RichTextLink"};
} // namespace detail

} // namespace vurn
