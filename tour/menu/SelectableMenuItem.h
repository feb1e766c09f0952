#pragma once
// The view of one disc entry: made from a template, pooled by its disc, bound
// each frame to the entry it shows and placed and faded by the disc. A view
// never moves or fades itself; it reacts to ItemChanged and OnItemSelected,
// and its buttons ask the disc above it to act on its entry.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/collections/FloatRange.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Event.h"
#include "engine/ui/UIBehaviour.h"
#include "tour/menu/disc/BaseDiscMenu.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class RichTextUI;
}

namespace vurn {

class TranslatedRichTextUI;

enum class SelectableMenuItemActionType : int { Play = 0, Select = 1, Upgrade = 2, RetryDownload = 3 };

class SelectableMenuItem : public engine::UIBehaviour {
public:
    using ActionType = SelectableMenuItemActionType;
    using SelectableItem = BaseDiscMenu::SelectableItem;

    struct State {
        // The frame the disc last drew the view on.
        int lastUsedOnFrame = -100;
        std::shared_ptr<SelectableItem> item;
        // The disc found the view without a canvas group and said so once.
        bool reportedMissingCanvasGroup = false;
    };

    // Set in the template.
    // Where the disc puts the selected entry's overlay view while this view is the selected one.
    engine::Handle<engine::RectTransform> selectedTransformContainer;
    // The disc writes the entry's fade here; every view needs one.
    engine::Handle<engine::CanvasGroup> canvasGroup;
    // Shown in proportion to the entry's SelectedAmount.
    std::vector<engine::Handle<engine::CanvasGroup>> selectedItemCanvasGroups;
    // Shown while the entry is not selected.
    std::vector<engine::Handle<engine::CanvasGroup>> unselectedItemCanvasGroups;
    // Range of (1 − SelectedAmount) over which the unselected parts fade in.
    FloatRange unselectedItemCanvasGroupsFadeRange{0.0f, 1.0f};
    // Full alpha of each selected group; padded with 1 when the view is created.
    std::vector<float> selectedItemCanvasFullInAlpha;
    // 0 in either turns the height animation off.
    float selectedExtraHeight = 0.0f;
    float baseHeight = 0.0f;
    engine::Handle<engine::Button> selectButton;
    State state;

    // The view's own rect transform, looked up once.
    engine::RectTransform* rectTransform();
    SelectableItem* Item() const { return state.item.get(); }
    const std::shared_ptr<SelectableItem>& ItemPtr() const { return state.item; }
    // Binding an entry activates the view, none deactivates it; ItemChanged
    // runs only when the entry differs.
    void SetItem(const std::shared_ptr<SelectableItem>& value);

    // The run-time type of entry this view shows; the disc pairs views with entries of exactly it.
    virtual std::type_index GetSelectableItemType() const = 0;
    // Once when this view's entry becomes the selected one (and on its overlay view).
    virtual void OnItemSelected() {}

    // A click asks the nearest disc above the view to act on its entry; nothing without either.
    void AddListener(engine::Button* button, ActionType action);
    // The label shows only a non-empty string.
    static void SetText(engine::RichTextUI* label, const std::string& text);
    static void SetValue(TranslatedRichTextUI* text, int value, bool enabled);

    static void DescribeFields(engine::FieldList<SelectableMenuItem>& f);

protected:
    virtual void ItemChanged() = 0;
    // Adds the select button's action and pads the full alphas.
    void Awake() override;
    void OnEnable() override {}

private:
    void PerformAction(ActionType action);

    engine::Handle<engine::RectTransform> _rectTransform;
    bool m_lookedUpRectTransform = false;
    std::vector<engine::EventSubscription> m_clickHandlers;
};

namespace detail {
inline const engine::RegisterType<SelectableMenuItem, engine::MonoBehaviour> selectableMenuItemRegistration{
    "vurn::SelectableMenuItem"};
} // namespace detail

} // namespace vurn
