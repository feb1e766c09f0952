// DigitalValueController: the cells of a stored counter and its clamped steps.
#include "text/widgets/DigitalValueController.h"

#include <algorithm>
#include <limits>

#include "engine/content/JsonTraits.h"
#include "engine/ui/RichTextUI.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"

namespace vurn {

namespace {

// Draws a stored int as a row of filled and empty cells. IncreaseAmount writes the clamped value,
// redraws the row and then raises the event. The inherited Update hook also redraws from storage,
// so a change made elsewhere appears without a call here.
PlayerValuePtr Stored(const std::string& key) {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (!manager || key.empty()) return nullptr;
    return manager->GetValue(key);
}

} // namespace

void DigitalValueController::UpdateElements() {
    const PlayerValuePtr value = Stored(valueName);
    // Keeps the divisor below at 1 or more.
    const int per = std::max(valuePerElement, 1);
    // Integer division drops a part-filled cell: a value of 7 at 3 per cell fills 2.
    const int filled = value ? PlayerValueHelper::GetValue(value, 0) / per : 0;
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (engine::RichTextUI* cell = elements[i].Get())
            cell->SetText(static_cast<int>(i) < filled ? FilledCell : EmptyCell);
}

void DigitalValueController::IncreaseAmount(int changeAmount) {
    const PlayerValuePtr value = Stored(valueName);
    if (!value) return;
    const long long top = static_cast<long long>(valuePerElement) * static_cast<long long>(elements.size());
    // Widened so the product and sum can't overflow int. With 4 cells of 5, a value of 18 and a
    // change of 1, 23 is clamped to 20.
    const long long next = static_cast<long long>(PlayerValueHelper::GetValue(value, 0)) +
                           static_cast<long long>(changeAmount) * valuePerElement;
    const long long clamped = std::clamp<long long>(next, 0, std::min<long long>(top, std::numeric_limits<int>::max()));
    PlayerValueHelper::SetValue(value, static_cast<int>(clamped));
    // Redrawn before the event, so listeners find the cells already showing the new value.
    UpdateElements();
    onValueChanged.Raise(static_cast<int>(clamped));
}

void DigitalValueController::DescribeFields(engine::FieldList<DigitalValueController>& f) {
    f.Add("elements", &DigitalValueController::elements);
    f.Add("valueName", &DigitalValueController::valueName);
    f.Add("valuePerElement", &DigitalValueController::valuePerElement);
}

} // namespace vurn
