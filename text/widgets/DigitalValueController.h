#pragma once
// A stored counter shown as a row of digit-like cells ("¤" filled, "_" empty),
// changed in steps clamped to what the cells can show.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class RichTextUI;
}

namespace vurn {

class DigitalValueController : public engine::MonoBehaviour {
public:
    using ValueChanged = engine::Event<int>;

    static constexpr const char* FilledCell = "\xC2\xA4";
    static constexpr const char* EmptyCell = "_";

    std::vector<engine::Handle<engine::RichTextUI>> elements;
    ValueChanged onValueChanged;
    // The key of an int player value.
    std::string valueName;
    int valuePerElement = 1;

    // Adds that many cells' worth, clamped to 0 .. valuePerElement × cells; raises the
    // event with the stored value. Nothing without the player value.
    void IncreaseAmount(int changeAmount);
    // The first (value ÷ valuePerElement) cells filled; all empty without the value.
    void UpdateElements();

    static void DescribeFields(engine::FieldList<DigitalValueController>& f);

protected:
    void Update() override { UpdateElements(); }
};

namespace detail {
inline const engine::RegisterType<DigitalValueController, engine::MonoBehaviour> digitalValueControllerRegistration{
    "vurn::DigitalValueController"};
} // namespace detail

} // namespace vurn
