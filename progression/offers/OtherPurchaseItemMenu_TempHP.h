#pragma once
// The temporary extra-health offer: it shows the maximum health of the
// player's level beside the offer.

#include "progression/offers/OtherPurchaseItemMenu.h"

namespace vurn {

class OtherPurchaseItemMenu_TempHP final : public OtherPurchaseItemMenu {
public:
    engine::Handle<engine::RichTextUI> currentHp;

    void ShowMenu(float delay) override;

    static void DescribeFields(engine::FieldList<OtherPurchaseItemMenu_TempHP>& f) {
        f.Base<OtherPurchaseItemMenu>();
        f.Add("currentHp", &OtherPurchaseItemMenu_TempHP::currentHp);
    }
};

inline const engine::RegisterType<OtherPurchaseItemMenu_TempHP, OtherPurchaseItemMenu> otherPurchaseItemMenuTempHpType{
    "vurn::OtherPurchaseItemMenu_TempHP"};

} // namespace vurn
