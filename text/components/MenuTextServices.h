#pragma once
// The text layer's answers to the menus: context-menu rows and their dropdown
// options show translations, kept up to date by the translated components.

#include <vector>

#include "ui/menus/MenuTextSeams.h"

namespace vurn {

class MenuTextServices : public IMenuTextServices {
public:
    // Installed once for the process (the game's boot).
    static void InstallServices();

    // The dropdown's `TranslatedRichTextDropdown` (added when missing) takes
    // exactly these translations and rewrites the options now.
    void SetDropdownOptionTranslations(engine::Dropdown& dropdown,
                                       const std::vector<TranslationReference>& translations) override;
    // The row's first `TranslatedRichTextUI` takes the label; it shows from its next frame.
    void SetRowLabel(engine::GameObject& row, const TranslationReference& label) override;
};

} // namespace vurn
