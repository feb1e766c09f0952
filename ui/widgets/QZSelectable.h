#pragma once
// The game's colouring beside a toolkit selectable on the same object: the
// selectable's five state colours and its text label, from a colour palette
// by index and tint, refreshed every frame so a palette switch recolours it.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Graphic;
class Selectable;
}

namespace vurn {

class ColorPalette;

class QZSelectable : public engine::MonoBehaviour,
                     public engine::ISelectHandler,
                     public engine::IDeselectHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
public:
    // A palette colour by index (below 0: none, white) times a tint.
    struct PaletteColoring {
        int colorIndex = 0;
        engine::Color colorTint = engine::Color::white;

        static PaletteColoring WithColorIndex(int colorIndex) { return {colorIndex, engine::Color::white}; }
        static PaletteColoring WithColorIndexAndTint(int colorIndex, engine::Color colorTint) {
            return {colorIndex, colorTint};
        }
        static void DescribeFields(engine::FieldList<PaletteColoring>& f);
    };

    bool selectObjectOnMouseOver = true;
    engine::Handle<ColorPalette> palette;
    // A text graphic coloured like the normal or selected state.
    engine::Handle<engine::Graphic> textLabel;
    engine::Event<> onSelect;
    engine::Handle<engine::Selectable> selectable;
    PaletteColoring normalColoring = PaletteColoring::WithColorIndex(1);
    PaletteColoring selectedColoring = PaletteColoring::WithColorIndex(2);
    PaletteColoring disabledColoring = PaletteColoring::WithColorIndexAndTint(1, {1.0f, 1.0f, 1.0f, 0.6f});
    PaletteColoring highlightedColoring = PaletteColoring::WithColorIndex(2);
    PaletteColoring pressedColoring = PaletteColoring::WithColorIndex(-1);

    // The current palette list's colour at the index (clamped into the list),
    // or white without an index, a palette or colours; times the tint.
    engine::Color GetPaletteColor(const PaletteColoring& coloring) const;
    // The event system's selection is this object or below it.
    bool IsSelected() const;
    void UpdateColoring();
    void UpdateTextLabel();

    void OnSelect(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    static void DescribeFields(engine::FieldList<QZSelectable>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // The selection step every selectable shares: the label, then onSelect.
    void BaseSelect();
};

namespace detail {
inline const engine::RegisterType<QZSelectable, engine::MonoBehaviour> qzSelectableRegistration{"vurn::QZSelectable"};
} // namespace detail

} // namespace vurn
