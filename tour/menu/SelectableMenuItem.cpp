// SelectableMenuItem: binding, the button relay to the disc and the label helpers.
#include "tour/menu/SelectableMenuItem.h"

#include "engine/Log.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextUI.h"
#include "text/components/TranslatedRichTextUI.h"

namespace vurn {

// Ties a menu row to its item and relays its clicks to the disc that holds it. Awake hooks up the
// select button through AddListener, and a click ends in PerformAction, which passes the bound
// item and the action to the parent BaseDiscMenu. SetItem swaps the item and shows or hides the
// row.
engine::RectTransform* SelectableMenuItem::rectTransform() {
    if (!m_lookedUpRectTransform) {
        // Set before the lookup and whatever it finds, so a null result is kept too and not looked
        // up again.
        m_lookedUpRectTransform = true;
        _rectTransform = engine::UIBehaviour::rectTransform();
    }
    return _rectTransform.Get();
}

void SelectableMenuItem::SetItem(const std::shared_ptr<SelectableItem>& value) {
    const bool shouldBeActive = value != nullptr;
    // Visibility is corrected before the equality check, so binding the same item again still
    // brings back a row that was hidden meanwhile.
    if (gameObject()->activeSelf() != shouldBeActive) gameObject()->SetActive(shouldBeActive);
    if (value == state.item) return;
    // Stored before the notification so that ItemChanged sees the new item, which may be null.
    state.item = value;
    ItemChanged();
}

void SelectableMenuItem::AddListener(engine::Button* button, ActionType action) {
    if (!button) return;
    engine::Handle<SelectableMenuItem> self(this);
    // Each call adds its own subscription, so adding a button twice performs its action twice per
    // click.
    m_clickHandlers.push_back(button->onClick.SubscribeScoped([self, action] {
        if (SelectableMenuItem* view = self.Get()) view->PerformAction(action);
    }));
}

void SelectableMenuItem::PerformAction(ActionType action) {
    // Looked up on each click, so the row acts on the disc that holds it at that moment.
    BaseDiscMenu* disc = GetComponentInParent<BaseDiscMenu>(true);
    if (!disc || !state.item) return;
    // Keeps the entry while the action runs, though the action may rebuild the list.
    std::shared_ptr<SelectableItem> item = state.item;
    if (engine::Status status = disc->PerformActionOnItem(item.get(), action); !status.Ok())
        engine::Log::Error("SelectableMenuItem: " + status.message);
}

void SelectableMenuItem::SetText(engine::RichTextUI* label, const std::string& text) {
    if (!label) return;
    // An empty text hides the label's whole object, and a later non-empty one brings it back.
    label->gameObject()->SetActive(!text.empty());
    label->SetText(text);
}

void SelectableMenuItem::SetValue(TranslatedRichTextUI* text, int value, bool enabled) {
    if (!text) return;
    text->gameObject()->SetActive(enabled);
    text->intParam1 = value;
}

void SelectableMenuItem::Awake() {
    AddListener(selectButton.Get(), ActionType::Select);
    // Pads missing alphas with full opacity so that each selected group has an entry: three groups
    // with one configured alpha of 0.5 end up with 0.5, 1 and 1. Surplus entries stay.
    while (selectedItemCanvasFullInAlpha.size() < selectedItemCanvasGroups.size())
        selectedItemCanvasFullInAlpha.push_back(1.0f);
}

void SelectableMenuItem::DescribeFields(engine::FieldList<SelectableMenuItem>& f) {
    f.Add("selectedTransformContainer", &SelectableMenuItem::selectedTransformContainer);
    f.Add("canvasGroup", &SelectableMenuItem::canvasGroup);
    f.Add("selectedItemCanvasGroups", &SelectableMenuItem::selectedItemCanvasGroups);
    f.Add("unselectedItemCanvasGroups", &SelectableMenuItem::unselectedItemCanvasGroups);
    f.Add("unselectedItemCanvasGroupsFadeRange", &SelectableMenuItem::unselectedItemCanvasGroupsFadeRange);
    f.Add("selectedItemCanvasFullInAlpha", &SelectableMenuItem::selectedItemCanvasFullInAlpha);
    f.Add("selectedExtraHeight", &SelectableMenuItem::selectedExtraHeight);
    f.Add("baseHeight", &SelectableMenuItem::baseHeight);
    f.Add("selectButton", &SelectableMenuItem::selectButton);
}

} // namespace vurn
