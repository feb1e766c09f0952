// OtherPurchaseItemMenuManager: the tour scene's offer pop-ups.
#include "progression/offers/OtherPurchaseItemMenuManager.h"

#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "framework/bundles/AnalyticsFront.h"
#include "progression/TourData.h"
#include "progression/offers/ExtraRewardMenu.h"
#include "progression/offers/OtherPurchaseItemMenu.h"

namespace vurn {

// Hides the scene's offer pop-ups, initialises them and opens them on request. RegisterMenus is
// the shared set-up: Start runs it, and so does each method that shows a menu, so none is shown
// before its Init. The events of the temporary-health menu set TempMaxHpIgnored, which picks the
// interval between two such offers. AnyMenusOpen looks through the objects that the set-up
// collected.
OtherPurchaseItemMenuManager* OtherPurchaseItemMenuManager::Existing() {
    return engine::ProcessInstance<OtherPurchaseItemMenuManager>::Get();
}

void OtherPurchaseItemMenuManager::Start() { RegisterMenus(); }

void OtherPurchaseItemMenuManager::RegisterMenus() {
    // Without this, a menu opened before the first frame would be hidden again when Start runs,
    // and its object would be listed twice.
    if (_registered) return;
    _registered = true;
    // The list needs a single element type, so the extra reward menu is cast to its base; a null
    // pointer stays null and is skipped.
    for (OtherPurchaseItemMenu* menu : {tempMaxHpMenu.Get(), energy5.Get(),
                                        static_cast<OtherPurchaseItemMenu*>(extraRewardMenu.Get()),
                                        coinsRequiredMenu.Get()}) {
        if (!menu) continue;
        menuSceneObjects.emplace_back(menu->gameObject());
        menu->gameObject()->SetActive(false);
    }
    if (ExtraRewardMenu* menu = extraRewardMenu.Get()) menu->Init(nullptr);
    // The shop's goods configurations come with the shop; until then these
    // offers open and close, and their confirm buttons grant nothing.
    if (OtherPurchaseItemMenu* menu = energy5.Get()) menu->Init(nullptr);
    if (OtherPurchaseItemMenu* menu = coinsRequiredMenu.Get()) menu->Init(nullptr);
    if (OtherPurchaseItemMenu* menu = tempMaxHpMenu.Get()) {
        menu->Init(nullptr);
        const engine::Handle<OtherPurchaseItemMenuManager> self(this);
        // One showing ends in either OnConfirm or OnClose. Confirming clears the flag and gives an
        // interval of 2; closing sets it and gives 4.
        menu->OnConfirm.Subscribe([self] {
            if (OtherPurchaseItemMenuManager* manager = self.Get()) manager->TempMaxHpIgnored = false;
        });
        menu->OnClose.Subscribe([self] {
            if (OtherPurchaseItemMenuManager* manager = self.Get()) manager->TempMaxHpIgnored = true;
        });
    }
}

bool OtherPurchaseItemMenuManager::TryToDisplayExtraEnergyMenu() {
    RegisterMenus();
    TourData* store = TourData::Instance;
    // False tells the caller that no offer was opened, whether for want of a store or because the
    // battery is enough.
    if (!store || store->CheckBatteryIsEnough()) return false;
    OtherPurchaseItemMenu* menu = energy5.Get();
    if (!menu) return false;
    menu->ShowMenu(0.0f);
    // Reached only once the menu has been shown, so the log counts real openings.
    if (IAnalyticsFront* analytics = IAnalyticsFront::Instance())
        analytics->logPopupShow(IAnalyticsFront::PopupName::free_energy, IAnalyticsFront::PopupAction::show,
                                IAnalyticsFront::RevivalType::none, -1, nullptr);
    return true;
}

bool OtherPurchaseItemMenuManager::AnyMenusOpen() const {
    // A pop-up still waiting for its delay or still shrinking counts as open, since its object
    // stays active until the close has finished. Destroyed objects are skipped, and before the
    // set-up the list is empty, so the answer is false.
    for (const engine::Handle<engine::GameObject>& object : menuSceneObjects)
        if (const engine::GameObject* menu = object.Get(); menu && menu->activeInHierarchy()) return true;
    return false;
}

void OtherPurchaseItemMenuManager::ShowCoinsRequiredMenu() {
    OtherPurchaseItemMenuManager* offers = Existing();
    if (!offers) return;
    // The call may come before the manager's Start, and the pop-up needs its Init before it is
    // shown.
    offers->RegisterMenus();
    if (OtherPurchaseItemMenu* menu = offers->coinsRequiredMenu.Get()) menu->ShowMenu(0.0f);
}

void OtherPurchaseItemMenuManager::ShowTempMaxHpMenu(float delay) {
    RegisterMenus();
    if (OtherPurchaseItemMenu* menu = tempMaxHpMenu.Get()) menu->ShowMenu(delay);
}

void OtherPurchaseItemMenuManager::DescribeFields(engine::FieldList<OtherPurchaseItemMenuManager>& f) {
    f.Add("tempMaxHpMenu", &OtherPurchaseItemMenuManager::tempMaxHpMenu);
    f.Add("energy5", &OtherPurchaseItemMenuManager::energy5);
    f.Add("extraRewardMenu", &OtherPurchaseItemMenuManager::extraRewardMenu);
    f.Add("coinsRequiredMenu", &OtherPurchaseItemMenuManager::coinsRequiredMenu);
}

} // namespace vurn
