// QZSelectable: palette colours for a selectable's states and its label.
#include "ui/widgets/QZSelectable.h"

#include <algorithm>
#include <vector>

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/game/ColorPalette.h"
#include "ui/menus/MenuTextSeams.h"
#include "ui/widgets/QZInputField.h"

namespace vurn {

void QZSelectable::PaletteColoring::DescribeFields(engine::FieldList<PaletteColoring>& f) {
    f.Add("colorIndex", &PaletteColoring::colorIndex);
    f.Add("colorTint", &PaletteColoring::colorTint);
}

// The index is clamped at its upper end only: with five colours, index 7 reads entry 4. Index -1
// never reaches the list, so white times the tint leaves just the tint.
engine::Color QZSelectable::GetPaletteColor(const PaletteColoring& coloring) const {
    engine::Color color = engine::Color::white;
    const ColorPalette* source = palette.Get();
    // A null list stands for both a missing palette and a negative index, so the cast to size_t
    // below never sees a negative number.
    const std::vector<engine::Color>* colors = source && coloring.colorIndex >= 0 ? source->Colors() : nullptr;
    if (colors && !colors->empty())
        color = (*colors)[static_cast<std::size_t>(
            std::min(coloring.colorIndex, static_cast<int>(colors->size()) - 1))];
    return color * coloring.colorTint;
}

bool QZSelectable::IsSelected() const {
    const engine::EventSystem* system = engine::EventSystem::current();
    const engine::GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    return selected && selected->transform()->IsChildOf(transform());
}

// Works on a copy of the selectable's colour block, so whatever else the block holds keeps its
// value. Selectables that use another transition are left alone.
void QZSelectable::UpdateColoring() {
    engine::Selectable* target = selectable.Get();
    if (!target || !palette || target->transition() != engine::Selectable::Transition::ColorTint) return;
    engine::ColorBlock block = target->colors();
    block.normalColor = GetPaletteColor(normalColoring);
    block.highlightedColor = GetPaletteColor(highlightedColoring);
    block.pressedColor = GetPaletteColor(pressedColoring);
    block.selectedColor = GetPaletteColor(selectedColoring);
    block.disabledColor = GetPaletteColor(disabledColoring);
    // This runs every frame, so the block is written back only when a colour really differs.
    if (!(block == target->colors())) target->SetColors(block);
}

// The label follows only the normal and selected colourings; hover, press and the disabled
// colouring don't reach it.
void QZSelectable::UpdateTextLabel() {
    engine::Graphic* label = textLabel.Get();
    if (!label) return;
    engine::Color c = GetPaletteColor(IsSelected() ? selectedColoring : normalColoring);
    const engine::Selectable* target = selectable.Get();
    // A label that can't be used is dimmed by halving red, green and blue while alpha stays: (0.8,
    // 0.6, 1, 1) becomes (0.4, 0.3, 0.5, 1). The colour is taken afresh from the palette on each
    // call, so the halving doesn't build up over frames.
    if (target && !target->IsInteractable()) {
        c.r *= 0.5f;
        c.g *= 0.5f;
        c.b *= 0.5f;
    }
    if (label->color() != c) label->SetColor(c);
}

// The handle is filled before the first colouring. On an object without a selectable it stays
// empty, and then UpdateColoring returns at once and the label is never dimmed.
void QZSelectable::Awake() {
    selectable = GetComponent<engine::Selectable>();
    UpdateColoring();
}

void QZSelectable::OnEnable() { UpdateTextLabel(); }

void QZSelectable::Update() {
    UpdateColoring();
    UpdateTextLabel();
}

// The label is recoloured before the event is raised, so listeners already find it in its new
// state.
void QZSelectable::BaseSelect() {
    UpdateTextLabel();
    onSelect.Raise();
}

void QZSelectable::OnSelect(engine::BaseEventData&) { BaseSelect(); }

void QZSelectable::OnDeselect(engine::BaseEventData&) { UpdateTextLabel(); }

void QZSelectable::OnPointerEnter(engine::PointerEventData&) {
    if (selectObjectOnMouseOver) (void)IMenuTextServices::Current().SetSelectedSceneObject(gameObject(), nullptr);
}

void QZSelectable::OnPointerExit(engine::PointerEventData&) {
    // Leaving clears the selection whatever selectObjectOnMouseOver says, except while an input
    // field is active, which would otherwise lose the selection as the pointer moves away.
    if (!QZInputField::IsAnInputFieldActive()) (void)IMenuTextServices::Current().SetSelectedSceneObject(nullptr, nullptr);
}

// The selectable handle is left out because Awake finds it on the object itself.
void QZSelectable::DescribeFields(engine::FieldList<QZSelectable>& f) {
    f.Add("selectObjectOnMouseOver", &QZSelectable::selectObjectOnMouseOver);
    f.Add("palette", &QZSelectable::palette);
    f.Add("textLabel", &QZSelectable::textLabel);
    f.Add("normalColoring", &QZSelectable::normalColoring);
    f.Add("selectedColoring", &QZSelectable::selectedColoring);
    f.Add("disabledColoring", &QZSelectable::disabledColoring);
    f.Add("highlightedColoring", &QZSelectable::highlightedColoring);
    f.Add("pressedColoring", &QZSelectable::pressedColoring);
}

} // namespace vurn
