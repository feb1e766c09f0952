// The translated dropdown: its options are the translations' texts.
#include "text/components/TranslatedUIText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace vurn {

void TranslatedRichTextDropdown::ChangeText() {
    if (!dropdown) dropdown = gameObject()->GetComponent<engine::Dropdown>();
    engine::Dropdown* target = dropdown.Get();
    if (!target) return;
    // A different count means the options are built anew. Afterwards both sizes agree, which the
    // indexing of options()[i] below relies on.
    if (target->options().size() != translations.size()) {
        std::vector<engine::Dropdown::OptionData> options(translations.size());
        for (std::size_t i = 0; i < translations.size(); ++i) options[i].text = translations[i].Translation();
        target->SetOptions(std::move(options));
    }
    bool optionsDiffer = false;
    for (std::size_t i = 0; i < translations.size(); ++i) {
        const std::string& shown = translations[i].Translation();
        // The caption is a separate text from the option it repeats, so it is compared and
        // corrected by itself, and only for the selected index.
        if (static_cast<int>(i) == target->value())
            if (engine::Text* caption = target->captionText.Get(); caption && caption->text() != shown) caption->SetText(shown);
        if (target->options()[i].text != shown) optionsDiffer = true;
    }
    if (!optionsDiffer) return;
    // The existing options are copied so that only their text changes. They are set once for the
    // whole list: with three options in a new language there is one SetOptions call, not three.
    std::vector<engine::Dropdown::OptionData> options = target->options();
    for (std::size_t i = 0; i < translations.size(); ++i) options[i].text = translations[i].Translation();
    target->SetOptions(std::move(options));
}

} // namespace vurn
