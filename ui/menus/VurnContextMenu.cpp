// VurnContextMenu: rows made from templates, the drop-in, and closing on an outside click.
#include "ui/menus/VurnContextMenu.h"

#include "engine/Log.h"
#include "engine/application/Screen.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "ui/menus/MenuTextSeams.h"

namespace vurn {

void VurnContextMenu::Awake() {
    // The handle turns null if the base Awake destroys this menu; nothing of it may be touched
    // after that.
    engine::Handle<VurnContextMenu> self(this);
    VurnMenu::Awake();
    if (!self) return;
    // Each open forgets a press that began before it.
    onMenuOpen.Subscribe([this] { trackingMouseDown = false; });
    // Requested early because MakeRow does not wait: a row asked for before its template is loaded
    // is not added.
    dropdownTemplate.AttemptLoad();
    toggleTemplate.AttemptLoad();
}

engine::GameObject* VurnContextMenu::MakeRow(SceneObjectAssetReference& rowTemplate) {
    const engine::ObjectTemplate* loaded = rowTemplate.asset();
    if (!loaded) {
        engine::Log::Warning("Context menu " + name() + ": the row template \"" + rowTemplate.AssetName() +
                             "\" is not loaded, so no row was added");
        return nullptr;
    }
    // Rows go under contentParent when it is set, otherwise directly under the menu.
    return engine::Instantiate(loaded, contentParent ? contentParent.Get() : transform());
}

// Run last for each new row, once its control is set up. Inactive children are searched too, and a
// row without a selectable gets its label but leaves navigation as it was.
void VurnContextMenu::FinishRow(engine::GameObject& row, const TranslationReference& label) {
    IMenuTextServices::Current().SetRowLabel(row, label);
    if (auto* selectable = row.GetComponentInChildren<engine::Selectable>(true))
        UpdateUiNavigation(selectable->gameObject());
}

engine::Dropdown* VurnContextMenu::AddTranslatedDropdown(int currentSelected, const TranslationReference& label,
                                                         const std::vector<TranslationReference>& optionTranslations,
                                                         std::function<void(int)> callback) {
    engine::GameObject* row = MakeRow(dropdownTemplate);
    engine::Dropdown* dropdown = row ? row->GetComponentInChildren<engine::Dropdown>(true) : nullptr;
    if (dropdown) {
        // Options come before the value, because the value is an index into them.
        IMenuTextServices::Current().SetDropdownOptionTranslations(*dropdown, optionTranslations);
        dropdown->SetValue(currentSelected);
        // After the value is set, so the callback does not hear the initial value.
        if (callback) dropdown->onValueChanged.Subscribe(std::move(callback));
    }
    // A row whose template holds no dropdown still stays in the menu with its label, while the
    // caller gets null.
    if (row) FinishRow(*row, label);
    return dropdown;
}

engine::Toggle* VurnContextMenu::AddToggle(bool isToggled, const TranslationReference& label,
                                           std::function<void(bool)> callback) {
    engine::GameObject* row = MakeRow(toggleTemplate);
    engine::Toggle* toggle = row ? row->GetComponentInChildren<engine::Toggle>(true) : nullptr;
    if (toggle) {
        // Set before subscribing, so the callback hears only later changes and not the initial
        // state.
        toggle->SetIsOn(isToggled);
        if (callback) toggle->onValueChanged.Subscribe(std::move(callback));
    }
    if (row) FinishRow(*row, label);
    return toggle;
}

void VurnContextMenu::UpdateUiNavigation(engine::GameObject* selectable) {
    // The first row's selectable becomes the default selection unless one is already set; later
    // rows do not replace it.
    if (!defaultSelected) defaultSelected = selectable;
    // Runs again for each added row, so that the navigation takes in the new control.
    SetContentNavigation(nullptr, nullptr);
}

// Casts the pointer through the raycaster on this object or a parent and counts only hits that
// IsValidInputTransform accepts, so other graphics on the same canvas do not count as the menu.
// With no raycaster the pointer is always outside.
bool VurnContextMenu::IsMouseOverMenu() {
    const auto* raycaster = GetComponentInParent<engine::GraphicRaycaster>(true);
    if (!raycaster) return false;
    // The list is a member reused between calls, so hits of the last cast must go first.
    m_hits.clear();
    raycaster->Raycast(engine::Input::mousePosition(), m_hits);
    for (const engine::RaycastResult& hit : m_hits)
        if (IsValidInputTransform(hit.gameObject.Get())) return true;
    return false;
}

void VurnContextMenu::UpdateInAmount() { EaseInAmountTowards(ActualDesiredInAmount(), 2.0f); }

void VurnContextMenu::UpdateAnimateInOut() {
    engine::Handle<VurnContextMenu> self(this);
    SetActiveForInAmount();
    // Changing the active state can run code that destroys the menu.
    if (!self) return;
    if (engine::RectTransform* rect = rectT()) {
        // Distance above the rest position when fully out. A menu 400 high on a screen of 1080
        // starts 440 + 540 = 980 above, is 490 above at an in amount of 0.5 and reaches rest at 1.
        const float drop = rect->rect().height * 1.1f + static_cast<float>(engine::Screen::height()) * 0.5f;
        const engine::Vector2 rest = MenuTransitionAnchorOffset();
        rect->SetAnchoredPosition(engine::Vector2(rest.x, rest.y + (1.0f - InAmount()) * drop));
    }
}

// Closes the menu on a click that both starts and ends outside it. The press is only remembered;
// the decision falls on release.
void VurnContextMenu::Update() {
    engine::Handle<VurnContextMenu> self(this);
    VurnMenu::Update();
    // The base Update may destroy the menu, so self is tested before InputIsActive is called.
    if (!self || !InputIsActive()) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press on the menu starts no tracking, so dragging from inside to outside does not
        // close it.
        if (!IsMouseOverMenu()) trackingMouseDown = true;
        return;
    }
    if (!engine::Input::GetMouseButtonUp(0)) return;
    const engine::EventSystem* eventSystem = engine::EventSystem::current();
    const engine::GameObject* selected = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
    // A selection that belongs to the menu also keeps it open, even when the pointer is outside.
    const bool closes = trackingMouseDown && !IsMouseOverMenu() && !IsValidInputTransform(selected);
    // Cleared whatever the outcome, and before CloseMenu, so no member is touched after closing.
    trackingMouseDown = false;
    if (closes) CloseMenu(false);
}

void VurnContextMenu::DescribeFields(engine::FieldList<VurnContextMenu>& f) {
    f.Base<VurnMenu>();
    f.Add("contentParent", &VurnContextMenu::contentParent);
    f.Add("dropdownTemplate", &VurnContextMenu::dropdownTemplate);
    f.Add("toggleTemplate", &VurnContextMenu::toggleTemplate);
}

} // namespace vurn
