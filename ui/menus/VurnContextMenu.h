#pragma once
// A small pop-up menu built at run time from dropdown and toggle rows. It
// drops in from above, eases twice as fast as other menus, and closes when a
// click that began outside it is released outside it.

#include <functional>
#include <vector>

#include "chart/TranslationReference.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/EventData.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "ui/menus/VurnMenu.h"

namespace engine {
class Dropdown;
class Toggle;
}

namespace vurn {

class VurnContextMenu : public VurnMenu {
public:
    // Rows are made under it.
    engine::Handle<engine::Transform> contentParent;
    // One dropdown row and one toggle row; loading starts when the menu is made.
    SceneObjectAssetReference dropdownTemplate;
    SceneObjectAssetReference toggleTemplate;
    // A left-button press began outside the menu.
    bool trackingMouseDown = false;

    // Its resting position; it drops in from above.
    engine::Vector2 MenuTransitionAnchorOffset() const override { return {-100.0f, 50.0f}; }

    // A new row's dropdown showing the translated options at currentSelected;
    // the callback hears later changes only. Null while the template is not loaded.
    engine::Dropdown* AddTranslatedDropdown(int currentSelected, const TranslationReference& label,
                                            const std::vector<TranslationReference>& optionTranslations,
                                            std::function<void(int)> callback);
    // A new row's toggle, on or off; the callback hears later changes only.
    // Null while the template is not loaded.
    engine::Toggle* AddToggle(bool isToggled, const TranslationReference& label, std::function<void(bool)> callback);
    // The first row becomes the default selection; the up/down chain is rebuilt over all rows.
    void UpdateUiNavigation(engine::GameObject* selectable);
    // The interface ray at the mouse hits the menu or something below it.
    bool IsMouseOverMenu();

    void UpdateAnimateInOut() override;
    void UpdateInAmount() override;

    static void DescribeFields(engine::FieldList<VurnContextMenu>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    // A copy of the loaded template under contentParent; null, with a warning, while it is not loaded.
    engine::GameObject* MakeRow(SceneObjectAssetReference& rowTemplate);
    void FinishRow(engine::GameObject& row, const TranslationReference& label);

    std::vector<engine::RaycastResult> m_hits;
};

namespace detail {
inline const engine::RegisterType<VurnContextMenu, VurnMenu> vurnContextMenuRegistration{"vurn::VurnContextMenu"};
} // namespace detail

} // namespace vurn
