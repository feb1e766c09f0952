// OtherPurchaseItemMenu_TempHP: the temporary extra-health offer.
#include "progression/offers/OtherPurchaseItemMenu_TempHP.h"

#include <string>

#include "engine/content/JsonTraits.h"
#include "engine/ui/RichTextUI.h"
#include "framework/bundles/AnalyticsFront.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"

namespace vurn {

// Writes the maximum health for the player's level into the offer, opens it through the base and
// logs the showing. The number is set first, so it is in place when the base activates the object.
// If the label, TourData or level table is missing, the label is left alone and the offer still
// opens.
void OtherPurchaseItemMenu_TempHP::ShowMenu(float delay) {
    const TourData* store = TourData::Instance;
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    if (engine::RichTextUI* text = currentHp.Get(); text && store && table)
        text->SetText(std::to_string(table->GetCurrentMaxHpByLevel(PlayerValueHelper::GetValue(store->Level.get(), 0))));
    OtherPurchaseItemMenu::ShowMenu(delay);
    if (IAnalyticsFront* analytics = IAnalyticsFront::Instance())
        analytics->logPopupShow(IAnalyticsFront::PopupName::temporarily_HP, IAnalyticsFront::PopupAction::show,
                                IAnalyticsFront::RevivalType::none, -1, nullptr);
}

} // namespace vurn
